#pragma once

#include <cstdint>
#include <span>

#include "platform/PixelBuffer.h"

namespace tarnwick {

// The assistant's own pictures, drawn in the practice table's look: the window's skin, the
// four glyph strips of the hint panel's card miniatures, the hint marker, the Undo icon and
// the pictures of the window's four buttons. Unlike the templates they are not cut from the
// table; nothing reads them back.

// The ids of all panel pictures, in the order the generator writes them.
std::span<const std::uint16_t> PanelPictureIds();

// The picture with bitmap id `id`; empty for an id that is not one.
PixelBuffer PaintPanelPicture(std::uint16_t id);

}  // namespace tarnwick
