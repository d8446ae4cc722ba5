#pragma once

#include <cstdint>

namespace tarnwick {

// A point in whatever frame the caller states: screen, window or game-area coordinates.
struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;

    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    std::int32_t width = 0;
    std::int32_t height = 0;

    friend bool operator==(const Size&, const Size&) = default;
};

// A rectangle with an exclusive right and bottom edge, the way window rectangles are
// reported: (0, 0, 640, 480) is 640 x 480 pixels.
struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    std::int32_t Width() const { return right - left; }
    std::int32_t Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool Contains(Point p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    Point TopLeft() const { return {left, top}; }
    // The same rectangle moved by `by`.
    Rect Offset(Point by) const { return {left + by.x, top + by.y, right + by.x, bottom + by.y}; }

    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace tarnwick
