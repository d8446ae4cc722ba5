#pragma once

#include "platform/Input.h"
#include "platform/PixelBuffer.h"

namespace tarnwick {

// What a simulated top-level window shows and how it reacts to input. The simulated
// desktop calls it with its lock held, from whichever thread captures or sends input.
class SimWindowContent {
  public:
    virtual ~SimWindowContent() = default;

    // Draws the whole window. `target` is already sized to the window rectangle, frame
    // included, with top-down rows, and filled with black.
    virtual void Render(PixelBuffer& target) = 0;

    // A button event on this window: `position` is the cursor in window coordinates and
    // `button` is the logical button (the physical one after the user's swap).
    virtual void OnMouse(const MouseInput& input) { (void)input; }
    // A key event while this window is in the foreground.
    virtual void OnKey(const KeyInput& input) { (void)input; }

    // True when the picture changes only as the clock moves or input arrives, so that the
    // desktop may reuse the last picture for captures at the same time.
    virtual bool ChangesOnlyWithTimeAndInput() const { return false; }
};

}  // namespace tarnwick
