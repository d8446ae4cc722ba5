#pragma once

#include <cstdint>
#include <span>

#include "platform/PixelBuffer.h"

namespace tarnwick {

// Every recognition template is cut from what the practice table paints, so that the
// table and the templates cannot disagree: glyphs from a card's corner at (x + 4, y + 3),
// signatures from their screens, digits from the score screen, the locator's pictures from
// the page around the game area.

// The ids of all templates, in the order the generator writes them.
std::span<const std::uint16_t> TemplateIds();

// The template with bitmap id `id` at its exact size; empty for an id that is not one.
PixelBuffer CutTemplate(std::uint16_t id);

}  // namespace tarnwick
