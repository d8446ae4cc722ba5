#pragma once

#include <array>
#include <cstdint>

#include "look/CExtBitmap.h"

namespace tarnwick {

// Reads the score screen's number from its digit templates (two drawings of each digit and
// a minus sign), loaded once.
class DigitReader {
  public:
    DigitReader();

    // The number whose digits start at or right of (x, y): up to 50 columns are tried.
    std::int32_t ReadNumber(const CExtBitmap& image, std::int32_t x, std::int32_t y) const;

  private:
    std::array<CExtBitmap, 10> digits;
    std::array<CExtBitmap, 10> digitsSecond;
    CExtBitmap minusSign;
};

}  // namespace tarnwick
