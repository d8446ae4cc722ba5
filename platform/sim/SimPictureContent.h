#pragma once

#include <cstdint>
#include <vector>

#include "platform/Geometry.h"
#include "platform/PixelBuffer.h"
#include "platform/PixelColour.h"
#include "platform/sim/SimWindowContent.h"

namespace tarnwick {

// A window that shows still pictures on a plain colour and remembers the input it got:
// enough to stand in for a browser page in the finder's and locator's tests and benchmarks.
class SimPictureContent final : public SimWindowContent {
  public:
    explicit SimPictureContent(COLORREF background = 0x00FFFFFF);

    // Draws `picture` with its top-left at `at` (window coordinates), over earlier ones.
    void AddPicture(const PixelBuffer& picture, Point at);
    // Moves every picture by the same amount, as a scrolled page does.
    void Scroll(Point by);
    void RemovePictures();

    const std::vector<MouseInput>& MouseEvents() const { return mouseEvents; }
    const std::vector<KeyInput>& KeyEvents() const { return keyEvents; }

    void Render(PixelBuffer& target) override;
    void OnMouse(const MouseInput& input) override;
    void OnKey(const KeyInput& input) override;

  private:
    struct Placed {
        PixelBuffer picture;
        Point at;
    };

    COLORREF background;
    std::vector<Placed> pictures;
    std::vector<MouseInput> mouseEvents;
    std::vector<KeyInput> keyEvents;
};

}  // namespace tarnwick
