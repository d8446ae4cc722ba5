#include "tools/cli/LabelTextPainter.h"

#include <string>

#include "platform/Raster.h"
#include "table/art/Canvas.h"
#include "table/art/TextArt.h"

namespace tarnwick {

void LabelTextPainter::DrawText(PixelBuffer& target, const Rect& box, std::string_view text,
                                COLORREF colour) {
    std::string capitals(text);
    for (char& c : capitals) {
        c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    // Drawn on a piece of the box's size, then copied back, so the text stays in its box.
    PixelBuffer piece = CutPicture(target, box);
    Canvas canvas(piece, {0, 0});
    DrawLabel(canvas, 0, 0, capitals, colour);
    CopyOpaque(target, box.left, box.top, piece, {0, 0, piece.width, piece.height});
}

}  // namespace tarnwick
