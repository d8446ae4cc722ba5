/*
 * Reads the thread's processor clock in whole microseconds, giving 0 if that fails.
 */
#include "platform/ThreadClock.h"

#include <time.h>

namespace tarnwick {

std::int64_t ThreadCpuMicroseconds() {
    timespec now{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) != 0) {
        return 0;
    }
    return std::int64_t{now.tv_sec} * 1'000'000 + now.tv_nsec / 1000;
}

}  // namespace tarnwick
