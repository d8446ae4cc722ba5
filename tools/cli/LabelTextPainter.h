#pragma once

#include "panel/PanelTextPainter.h"

namespace tarnwick {

// The panel's texts in the practice table's 5 x 7 capital letters, for pictures made
// without a windowing system. The window draws the same texts with its own font.
class LabelTextPainter : public PanelTextPainter {
  public:
    void DrawText(PixelBuffer& target, const Rect& box, std::string_view text,
                  COLORREF colour) override;
};

}  // namespace tarnwick
