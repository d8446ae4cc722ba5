#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace tarnwick {

// Large scratch objects (search tables) lent to one user at a time and kept for the next, so
// that a search does not build its table anew, without a per-thread copy: objects that live
// in thread-local storage and need destroying are destroyed after that storage is freed by
// the Windows toolchain's runtime, so they are kept out of it.
template <typename T>
class ObjectPool {
  public:
    explicit ObjectPool(std::function<std::unique_ptr<T>()> make) : make(std::move(make)) {}

    // One object, the pool's own again when the lease ends.
    class Lease {
      public:
        Lease(ObjectPool& pool, std::unique_ptr<T> object)
            : pool(pool), object(std::move(object)) {}
        ~Lease() { pool.GiveBack(std::move(object)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        T& operator*() const { return *object; }
        T* operator->() const { return object.get(); }

      private:
        ObjectPool& pool;
        std::unique_ptr<T> object;
    };

    Lease Borrow() {
        {
            std::lock_guard lock(mutex);
            if (!idle.empty()) {
                std::unique_ptr<T> object = std::move(idle.back());
                idle.pop_back();
                return Lease(*this, std::move(object));
            }
        }
        return Lease(*this, make());
    }

  private:
    void GiveBack(std::unique_ptr<T> object) {
        std::lock_guard lock(mutex);
        idle.push_back(std::move(object));
    }

    std::function<std::unique_ptr<T>()> make;
    std::mutex mutex;
    std::vector<std::unique_ptr<T>> idle;
};

}  // namespace tarnwick
