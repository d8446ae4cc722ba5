#pragma once

#include <chrono>
#include <thread>

#include "app/AppIds.h"
#include "app/AutoPlayController.h"
#include "tests/support/WaitFor.h"

namespace tarnwick::test {

// Waits for the hint commands the controller posted and takes their answers, as the
// window's answer timer does (up to 20 s of wall time).
inline void FinishHintCommands(AutoPlayController& controller) {
    WaitFor([&controller] {
        controller.OnTimer(AppTimers::HintAnswers);
        return controller.HintCommandsDone();
    });
}

}  // namespace tarnwick::test
