#pragma once

#include <chrono>
#include <thread>

namespace tarnwick::test {

// Waits in real time until `condition` holds (made true by another thread or another
// process, such as a window manager), looking every millisecond, for at most `limit`: a
// fault then fails a test instead of hanging it; nothing is measured by it. True when the
// condition held.
template <typename Condition>
bool WaitFor(Condition condition,
             std::chrono::milliseconds limit = std::chrono::milliseconds(20000)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace tarnwick::test
