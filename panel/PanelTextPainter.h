#pragma once

#include <string_view>

#include "image/Colour.h"
#include "platform/Geometry.h"
#include "platform/PixelBuffer.h"

namespace tarnwick {

// Draws the panel's counter texts: one line, left and top aligned in `box`, clipped to it,
// the background left as it is. The window implements it with its font; tests and the
// command line with a fixed pixel font.
class PanelTextPainter {
  public:
    virtual ~PanelTextPainter() = default;
    virtual void DrawText(PixelBuffer& target, const Rect& box, std::string_view text,
                          COLORREF colour) = 0;
};

}  // namespace tarnwick
