/*
 * Fills a fresh set of hint-panel pictures from the bitmap resources, one load per field, and
 * returns the set by value; no result is checked here, so a picture that comes back empty is
 * passed on as it is.
 */
#include "panel/PanelPictures.h"

#include "look/BitmapIds.h"
#include "look/BitmapResources.h"

namespace tarnwick {

PanelPictures PanelPictures::Load() {
    PanelPictures pictures;
    pictures.skin = LoadBitmapResource(BitmapIds::PanelSkin);
    pictures.glyphsRed = LoadBitmapResource(BitmapIds::GlyphsRed);
    pictures.glyphsBlack = LoadBitmapResource(BitmapIds::GlyphsBlack);
    pictures.glyphsRedLocked = LoadBitmapResource(BitmapIds::GlyphsRedLocked);
    pictures.glyphsBlackLocked = LoadBitmapResource(BitmapIds::GlyphsBlackLocked);
    pictures.hintMarker = LoadBitmapResource(BitmapIds::HintMarker);
    pictures.undoIcon = LoadBitmapResource(BitmapIds::UndoIcon);
    pictures.okPicture = LoadBitmapResource(BitmapIds::OkPicture);
    return pictures;
}

}  // namespace tarnwick
