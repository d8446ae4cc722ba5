#include "panel/BitmapButtonState.h"

namespace tarnwick {

ButtonPicture ChooseButtonPicture(bool pressed, bool hover, bool disabled) {
    if (pressed) {
        return ButtonPicture::Pressed;
    }
    if (hover) {
        return ButtonPicture::Hover;
    }
    return disabled ? ButtonPicture::Disabled : ButtonPicture::Normal;
}

ButtonReaction BitmapButtonState::OnPointerMove(const PointerMove& move) {
    ButtonReaction reaction;
    // A drag that began elsewhere does not light the button.
    if (move.primaryDown && !hover) {
        return reaction;
    }
    if (!move.buttonHoldsCapture && move.programActive) {
        hover = true;
        reaction.takeCapture = true;
        reaction.repaint = true;
        return reaction;
    }
    if (!move.pointerOnButton) {
        if (hover) {
            hover = false;
            reaction.repaint = true;
        }
        // While the button is held down the capture stays, so the release comes back here.
        reaction.releaseCapture = !move.primaryDown;
    }
    return reaction;
}

ButtonReaction BitmapButtonState::OnFocusLost() {
    hover = false;
    return {.repaint = true};
}

ButtonReaction BitmapButtonState::OnCaptureLost() {
    if (!hover) {
        return {};
    }
    return {.releaseCapture = true, .repaint = true};
}

ButtonReaction BitmapButtonState::OnNewPictures() {
    hover = false;
    return {.releaseCapture = true};
}

}  // namespace tarnwick
