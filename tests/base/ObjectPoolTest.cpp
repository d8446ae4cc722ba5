#include "base/ObjectPool.h"

#include <gtest/gtest.h>

#include <thread>

namespace tarnwick {
namespace {

TEST(ObjectPoolTest, LendsEachObjectToOneUserAtATimeAndKeepsItForTheNext) {
    int made = 0;
    ObjectPool<int> pool([&made] { return std::make_unique<int>(++made); });
    const int* first = nullptr;
    {
        const ObjectPool<int>::Lease a = pool.Borrow();
        const ObjectPool<int>::Lease b = pool.Borrow();
        EXPECT_NE(&*a, &*b);  // two users at once never share
        first = &*a;
    }
    EXPECT_EQ(made, 2);
    // Given back, the objects serve later users, also on other threads, without new ones.
    std::thread other([&pool] { *pool.Borrow() += 10; });
    other.join();
    const ObjectPool<int>::Lease again = pool.Borrow();
    const ObjectPool<int>::Lease another = pool.Borrow();
    EXPECT_EQ(made, 2);
    EXPECT_TRUE(&*again == first || &*another == first);
}

}  // namespace
}  // namespace tarnwick
