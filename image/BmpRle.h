#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "base/Expected.h"
#include "image/BmpRowFormat.h"

namespace tarnwick {

// Expands run-length encoded BMP pixels (RLE8 when `bits` is 8, RLE4 when it is 4) into
// 24-bit rows: `rows` rows of `width` pixels, the first at `bottomRow` (the bottom row of
// the picture, as the encoding starts there) and each next one `stride` bytes further.
// Pixels the encoding skips (end of line, delta, end of bitmap) are left as they are.
// Runs that reach past a row's end are cut there. Fails with why when the data is damaged.
Expected<void> ExpandBmpRle(std::span<const std::uint8_t> data, std::uint32_t bits,
                            const BmpRowFormat::Palette& palette, std::int32_t width,
                            std::int32_t rows, std::uint8_t* bottomRow, std::size_t stride);

}  // namespace tarnwick
