#include "practice/PressRecordingDesktop.h"

#include "capture/WindowFinder.h"

namespace tarnwick {

bool PressRecordingDesktop::SendMouse(const MouseInput& input) {
    if (input.action == MouseAction::ButtonDown && gameWindow) {
        const WindowId under = TopLevelOf(inner, inner.WindowFromPoint(inner.CursorPosition()));
        if (under != gameWindow()) {
            ++outside;
        }
    }
    return inner.SendMouse(input);
}

}  // namespace tarnwick
