#include "image/Colour.h"

#include <cmath>

namespace tarnwick {

namespace {
// Three channels of at most 255 each.
constexpr std::int32_t LargestSquaredDistance = 3 * 255 * 255;

double Distance(std::int32_t squared) {
    return std::sqrt(static_cast<double>(squared));
}
}  // namespace

bool ColoursSimilar(COLORREF a, COLORREF b, double tolerance) {
    const double red = static_cast<double>(RedOf(a)) - RedOf(b);
    const double green = static_cast<double>(GreenOf(a)) - GreenOf(b);
    const double blue = static_cast<double>(BlueOf(a)) - BlueOf(b);
    return std::sqrt(red * red + green * green + blue * blue) <= tolerance;
}

std::int32_t SquaredToleranceLimit(double tolerance) {
    // Negative and NaN tolerances accept nothing, exactly as `distance <= tolerance` would.
    if (!(tolerance >= 0.0)) {
        return -1;
    }
    if (tolerance >= Distance(LargestSquaredDistance)) {
        return LargestSquaredDistance;
    }
    // Start from the rounded square and step to the exact boundary of the floating-point test.
    auto limit = static_cast<std::int32_t>(tolerance * tolerance);
    while (limit < LargestSquaredDistance && Distance(limit + 1) <= tolerance) {
        ++limit;
    }
    while (limit >= 0 && Distance(limit) > tolerance) {
        --limit;
    }
    return limit;
}

}  // namespace tarnwick
