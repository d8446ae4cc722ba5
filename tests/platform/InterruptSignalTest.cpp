#include "platform/InterruptSignal.h"

#include <gtest/gtest.h>

#include <csignal>

namespace tarnwick {
namespace {

TEST(InterruptSignalTest, TheFirstSignalOnlyRaisesTheFlag) {
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        InterruptSignal::Install();
        EXPECT_FALSE(InterruptSignal::Requested());
        std::raise(signal);  // the test process goes on: the handler took it
        EXPECT_TRUE(InterruptSignal::Requested());
        InterruptSignal::Uninstall();
        EXPECT_FALSE(InterruptSignal::Requested());
    }
}

TEST(InterruptSignalDeathTest, ASecondSignalEndsTheProcess) {
#ifdef _WIN32
    // Windows' C runtime ends a process on a signal left to its default with status 3.
    const auto endedBySignal = testing::ExitedWithCode(3);
#else
    const auto endedBySignal = testing::KilledBySignal(SIGINT);
#endif
    EXPECT_EXIT(
        {
            InterruptSignal::Install();
            std::raise(SIGINT);
            std::raise(SIGINT);
        },
        endedBySignal, "");
}

}  // namespace
}  // namespace tarnwick
