#pragma once

#include "platform/PixelBuffer.h"

namespace tarnwick {

// The pictures the hint panel draws with, loaded once; a missing one stays empty and
// draws nothing.
struct PanelPictures {
    PixelBuffer skin;
    // Strips of 11 x 13 glyph cells (the strip's 14th row is not used): values 1 to 11,
    // the star, W, A.
    PixelBuffer glyphsRed;
    PixelBuffer glyphsBlack;
    PixelBuffer glyphsRedLocked;
    PixelBuffer glyphsBlackLocked;
    PixelBuffer hintMarker;
    PixelBuffer undoIcon;
    PixelBuffer okPicture;

    // All of them from the bitmap resources.
    static PanelPictures Load();
};

}  // namespace tarnwick
