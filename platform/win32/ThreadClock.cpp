/*
 * Reports the CPU time the calling thread has used, kernel and user time added, in microseconds,
 * or 0 when the system gives no figures.
 */
#include "platform/ThreadClock.h"

#include <windows.h>

namespace tarnwick {

namespace {
// A FILETIME counts 100-nanosecond intervals.
std::int64_t Microseconds(const FILETIME& time) {
    const ULARGE_INTEGER value = {{time.dwLowDateTime, time.dwHighDateTime}};
    // Ten intervals make a microsecond and the rest is dropped: 25 intervals give 2.
    return static_cast<std::int64_t>(value.QuadPart / 10);
}
}  // namespace

std::int64_t ThreadCpuMicroseconds() {
    FILETIME created{};
    FILETIME exited{};
    FILETIME kernel{};
    FILETIME user{};
    if (!GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user)) {
        return 0;
    }
    return Microseconds(kernel) + Microseconds(user);
}

}  // namespace tarnwick
