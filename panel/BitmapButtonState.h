#pragma once

namespace tarnwick {

// Which of a bitmap button's four pictures shows.
enum class ButtonPicture { Normal, Hover, Pressed, Disabled };

// Pressed wins over hover, hover over disabled: a button disabled under the pointer keeps
// its hover picture until the pointer leaves.
ButtonPicture ChooseButtonPicture(bool pressed, bool hover, bool disabled);

// What the window has to do after the button's state changed.
struct ButtonReaction {
    bool takeCapture = false;
    bool releaseCapture = false;
    bool repaint = false;
};

// What the window system says at a pointer move over or near the button.
struct PointerMove {
    bool primaryDown = false;    // the left button is held
    bool programActive = false;  // the program has an active window and the button a parent
    bool buttonHoldsCapture = false;
    bool pointerOnButton = true;  // the window under the pointer is the button
};

// The hover state of a bitmap button: it lights up when the pointer enters (taking the
// pointer capture, so that it hears when the pointer leaves) and goes dark when the pointer
// leaves, the button loses the focus or gets a new set of pictures. The window code turns
// the reactions into capture calls and repaints.
class BitmapButtonState {
  public:
    bool Hover() const { return hover; }

    // A default push button starts lit.
    void StartAsDefault() { hover = true; }
    ButtonReaction OnPointerMove(const PointerMove& move);
    ButtonReaction OnFocusLost();
    ButtonReaction OnCaptureLost();
    ButtonReaction OnNewPictures();

  private:
    bool hover = false;
};

}  // namespace tarnwick
