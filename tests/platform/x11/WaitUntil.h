#pragma once

#include <chrono>
#include <thread>

namespace tarnwick::test {

// Polls a condition that another process (the window manager) makes true in its own time.
// The bound only keeps a broken run from hanging; nothing is measured by it.
template <typename Condition>
bool WaitUntil(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace tarnwick::test
