#pragma once

#include <string>
#include <vector>

#include "panel/PanelTextPainter.h"
#include "platform/Raster.h"

namespace tarnwick::test {

// Keeps every text the panel asks for and marks each character with one pixel at the top
// of its box, so that pictures stay deterministic without a font.
class RecordingTextPainter : public PanelTextPainter {
  public:
    struct Call {
        Rect box;
        std::string text;
        COLORREF colour;
    };

    void DrawText(PixelBuffer& target, const Rect& box, std::string_view text,
                  COLORREF colour) override {
        calls.push_back({box, std::string(text), colour});
        for (std::size_t i = 0; i < text.size(); ++i) {
            PlotPixel(target, box.left + 2 * static_cast<std::int32_t>(i), box.top, colour);
        }
    }

    std::vector<Call> calls;
};

}  // namespace tarnwick::test
