/*
 * Checks that a result holds either a value, which can be moved out even when it can't be copied,
 * or the text of its failure, and that this text survives a hand-over between results of different
 * types.
 */
#include "base/Expected.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tarnwick {
namespace {

Expected<std::unique_ptr<int>> Make(bool good) {
    if (!good) {
        return Fail("no value here");
    }
    return std::make_unique<int>(7);
}

Expected<void> PassOn(bool good) {
    Expected<std::unique_ptr<int>> made = Make(good);
    if (!made) {
        // The two result types differ, so the error is moved out of the one and starts the other.
        return std::move(made).TakeError();
    }
    return {};
}

TEST(Expected, HoldsAValueOrTheReasonThereIsNone) {
    Expected<std::unique_ptr<int>> good = Make(true);
    ASSERT_TRUE(good);
    EXPECT_EQ(**good, 7);
    std::unique_ptr<int> taken = std::move(good).Value();  // move-only values leave whole
    EXPECT_EQ(*taken, 7);

    const Expected<std::unique_ptr<int>> bad = Make(false);
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.ErrorText(), "no value here");
}

TEST(Expected, AFailureIsHandedOnUnchanged) {
    EXPECT_TRUE(PassOn(true));
    const Expected<void> failed = PassOn(false);
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.ErrorText(), "no value here");
}

}  // namespace
}  // namespace tarnwick
