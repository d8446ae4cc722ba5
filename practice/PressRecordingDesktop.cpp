#include "practice/PressRecordingDesktop.h"

#include "locate/WindowFinder.h"

namespace tarnwick {

bool PressRecordingDesktop::SendMouse(const MouseInput& input) {
    if (input.action == MouseAction::ButtonDown && gameWindow) {
        // Between two locks the board holds no window; the game's is still the last one.
        if (const WindowId game = gameWindow(); game != NoWindow) {
            lastGameWindow = game;
        }
        const WindowId under = TopLevelOf(inner, inner.WindowFromPoint(inner.CursorPosition()));
        if (under != lastGameWindow) {
            ++outside;
        }
    }
    return inner.SendMouse(input);
}

}  // namespace tarnwick
