#pragma once

#include <cstdint>
#include <string_view>

#include "table/art/Canvas.h"

namespace tarnwick {

// Capital letters, digits and a few signs in a 5 x 7 pixel font, for the table's labels.
// Characters without a drawing leave a blank. Returns the width drawn.
std::int32_t DrawLabel(Canvas& canvas, std::int32_t x, std::int32_t y, std::string_view text,
                       COLORREF colour, std::int32_t scale = 1);
std::int32_t LabelWidth(std::string_view text, std::int32_t scale = 1);

}  // namespace tarnwick
