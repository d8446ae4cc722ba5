#pragma once

#include <array>
#include <cstdint>

#include "platform/Geometry.h"
#include "platform/PixelBuffer.h"

namespace tarnwick {

// Which colours occur in an area of a picture, at 3 bits less than full precision per
// channel. It answers "could this small picture be found here at all?" in one pass over the
// area, however many scales and placements the search would then try.
class ColourPresence {
  public:
    // The colours of `area` (right and bottom excluded, clamped to the picture).
    ColourPresence(const PixelBuffer& picture, const Rect& area);

    // False only when no pixel of the area has blue, green and red each within `tolerance`
    // of the colour's (true may still be wrong by up to the precision dropped).
    bool MayHoldColourNear(const std::uint8_t* bgr, std::int32_t tolerance) const;
    // False only when some colour of `small` is missing from the area within `tolerance`,
    // so that no search of the area can find it.
    bool MayHoldEveryColourOf(const PixelBuffer& small, std::int32_t tolerance) const;

  private:
    static constexpr std::int32_t DroppedBits = 3;
    static constexpr std::int32_t Levels = 256 >> DroppedBits;

    std::array<std::uint64_t, Levels * Levels * Levels / 64> seen{};
};

}  // namespace tarnwick
