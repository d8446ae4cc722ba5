#include "image/PageScale.h"

#include <cassert>
#include <cstring>

namespace tarnwick {

namespace {

std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor) {
    const std::int64_t quotient = value / divisor;
    return quotient * divisor > value ? quotient - 1 : quotient;
}

std::int64_t CeilDiv(std::int64_t value, std::int64_t divisor) {
    return -FloorDiv(-value, divisor);
}

std::int32_t Start(std::int64_t page, const PageScale& scale, std::int32_t phase) {
    return static_cast<std::int32_t>(
        FloorDiv(page * scale.numerator + phase, scale.denominator));
}

std::int32_t FirstPageFrom(std::int64_t screen, const PageScale& scale, std::int32_t phase) {
    return static_cast<std::int32_t>(
        CeilDiv(screen * scale.denominator - phase, scale.numerator));
}

// The first screen pixel of each page pixel from `first` to `first + count` (one more than
// the count, so that each block's end is there too).
std::vector<std::int32_t> Starts(std::int32_t first, std::int32_t count, const PageScale& scale,
                                 std::int32_t phase) {
    std::vector<std::int32_t> starts(static_cast<std::size_t>(count) + 1);
    for (std::int32_t k = 0; k <= count; ++k) {
        starts[static_cast<std::size_t>(k)] = Start(std::int64_t{first} + k, scale, phase);
    }
    return starts;
}

}  // namespace

std::int32_t PageScale::Percent() const {
    return static_cast<std::int32_t>((std::int64_t{200} * numerator + denominator) /
                                     (2 * std::int64_t{denominator}));
}

Point PageScale::ToScreen(Point page) const {
    return {Start(page.x, *this, phaseX), Start(page.y, *this, phaseY)};
}

Point PageScale::MiddleToScreen(Point page) const {
    const auto middle = [this](std::int64_t k, std::int32_t phase) {
        return static_cast<std::int32_t>(
            FloorDiv((2 * k + 1) * numerator + 2 * std::int64_t{phase}, 2 * std::int64_t{denominator}));
    };
    return {middle(page.x, phaseX), middle(page.y, phaseY)};
}

Rect PageScale::ToScreen(const Rect& page) const {
    const Point topLeft = ToScreen(page.TopLeft());
    const Point end = ToScreen(Point{page.right, page.bottom});
    return {topLeft.x, topLeft.y, end.x, end.y};
}

Rect PageScale::ToPage(const Rect& screen) const {
    return {FirstPageFrom(screen.left, *this, phaseX), FirstPageFrom(screen.top, *this, phaseY),
            FirstPageFrom(screen.right, *this, phaseX),
            FirstPageFrom(screen.bottom, *this, phaseY)};
}

PageScale PageScale::Shifted(Point origin) const {
    PageScale shifted = *this;
    shifted.phaseX = static_cast<std::int32_t>(phaseX - std::int64_t{origin.x} * denominator);
    shifted.phaseY = static_cast<std::int32_t>(phaseY - std::int64_t{origin.y} * denominator);
    return shifted;
}

PageScale PageScale::RelativeTo(Point page) const {
    const auto remainder = [this](std::int64_t k, std::int32_t phase) {
        const std::int64_t value = k * numerator + phase;
        return static_cast<std::int32_t>(value - FloorDiv(value, denominator) * denominator);
    };
    PageScale relative = *this;
    relative.phaseX = remainder(page.x, phaseX);
    relative.phaseY = remainder(page.y, phaseY);
    return relative;
}

std::vector<PageScale> PhasesOf(std::int32_t numerator, std::int32_t denominator) {
    assert(numerator > 0 && denominator > 0);
    std::vector<PageScale> phases;
    phases.reserve(static_cast<std::size_t>(numerator) * static_cast<std::size_t>(numerator));
    for (std::int32_t y = 0; y < numerator; ++y) {
        for (std::int32_t x = 0; x < numerator; ++x) {
            phases.push_back({numerator, denominator, x, y});
        }
    }
    return phases;
}

PixelBuffer SampleBack(const PixelBuffer& screen, const PageScale& scale, const Rect& page) {
    PixelBuffer out;
    out.Resize(page.Width(), page.Height());
    const std::vector<std::int32_t> columns = Starts(page.left, out.width, scale, scale.phaseX);
    const std::vector<std::int32_t> rows = Starts(page.top, out.height, scale, scale.phaseY);
    for (std::int32_t y = 0; y < out.height; ++y) {
        const std::int32_t sourceY = rows[static_cast<std::size_t>(y)];
        if (sourceY < 0 || sourceY >= screen.height) {
            continue;
        }
        const std::uint8_t* source = screen.Row(sourceY);
        std::uint8_t* target = out.Row(y);
        for (std::int32_t x = 0; x < out.width; ++x, target += 4) {
            const std::int32_t sourceX = columns[static_cast<std::size_t>(x)];
            if (sourceX >= 0 && sourceX < screen.width) {
                std::memcpy(target, source + 4 * std::size_t(sourceX), 4);
            }
        }
    }
    return out;
}

bool BlocksAreUniform(const PixelBuffer& screen, const PageScale& scale, const Rect& page) {
    if (page.IsEmpty()) {
        return false;
    }
    const std::vector<std::int32_t> columns = Starts(page.left, page.Width(), scale, scale.phaseX);
    const std::vector<std::int32_t> rows = Starts(page.top, page.Height(), scale, scale.phaseY);
    // Only the blocks wholly inside the picture are compared.
    std::size_t firstColumn = 0;
    while (firstColumn + 1 < columns.size() && columns[firstColumn] < 0) {
        ++firstColumn;
    }
    std::size_t endColumn = columns.size() - 1;
    while (endColumn > firstColumn && columns[endColumn] > screen.width) {
        --endColumn;
    }
    bool compared = false;
    for (std::size_t j = 0; j + 1 < rows.size(); ++j) {
        const std::int32_t top = rows[j];
        const std::int32_t bottom = rows[j + 1];
        if (top < 0 || bottom > screen.height || firstColumn >= endColumn) {
            continue;
        }
        compared = true;
        const std::uint8_t* first = screen.Row(top);
        for (std::int32_t y = top; y < bottom; ++y) {
            const std::uint8_t* row = screen.Row(y);
            for (std::size_t k = firstColumn; k < endColumn; ++k) {
                const std::uint8_t* colour = first + 4 * std::size_t(columns[k]);
                for (std::int32_t x = columns[k]; x < columns[k + 1]; ++x) {
                    if (std::memcmp(row + 4 * std::size_t(x), colour, 3) != 0) {
                        return false;
                    }
                }
            }
        }
    }
    return compared;
}

}  // namespace tarnwick
