#pragma once

#include "platform/Input.h"
#include "platform/x11/X11Connection.h"

namespace tarnwick {

// Synthetic input through the XTEST extension, and the pointer's state. Buttons are sent
// as physical buttons, so the display applies the user's pointer mapping to them exactly
// as it does to a real mouse; keys are found by their symbol in the keyboard map of the
// moment, so the same key is pressed whatever the layout.
class X11Input {
  public:
    explicit X11Input(X11Connection& connection);

    bool SendMouse(const MouseInput& input);
    bool SendKey(const KeyInput& input);
    Point CursorPosition() const;
    bool IsPrimaryButtonHeld() const;
    bool AreButtonsSwapped() const;

  private:
    bool Fake(std::uint8_t type, std::uint8_t detail, Point at);

    X11Connection& x;
    bool haveXTest = false;
};

}  // namespace tarnwick
