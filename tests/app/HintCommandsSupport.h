#pragma once

#include <chrono>
#include <thread>

#include "app/AppIds.h"
#include "app/AutoPlayController.h"

namespace tarnwick::test {

// Waits for the hint commands the controller posted and takes their answers, as the
// window's answer timer does (up to 20 s of wall time).
inline void FinishHintCommands(AutoPlayController& controller) {
    for (int wait = 0; wait < 20000 && !controller.HintCommandsDone(); ++wait) {
        controller.OnTimer(AppTimers::HintAnswers);
        if (!controller.HintCommandsDone()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
}

}  // namespace tarnwick::test
