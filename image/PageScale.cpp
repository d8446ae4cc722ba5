#include "image/PageScale.h"

#include <algorithm>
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

// One axis of a placement: the block edges lie at (2 k n + t) / (2 d), a pixel's centre at
// d (2 X + 1) / (2 d).
struct Axis {
    std::int64_t n;
    std::int64_t d;
    std::int64_t t;

    std::int32_t First(std::int64_t page) const {
        return static_cast<std::int32_t>(CeilDiv(2 * page * n + t - d, 2 * d));
    }
    std::int32_t Middle(std::int64_t page) const {
        return static_cast<std::int32_t>(FloorDiv((2 * page + 1) * n + t, 2 * d));
    }
    // The first page pixel whose middle pixel is `screen` or lies beyond it.
    std::int32_t PageFrom(std::int64_t screen) const {
        return static_cast<std::int32_t>(CeilDiv(2 * d * screen - t - n, 2 * n));
    }
    // The page pixel whose block holds screen pixel X, and whether X's centre lies on the
    // edge between it and the page pixel before.
    std::int64_t BlockOf(std::int64_t screen, bool& onEdge) const {
        const std::int64_t offset = d * (2 * screen + 1) - t;
        onEdge = offset % (2 * n) == 0;
        return FloorDiv(offset, 2 * n);
    }
    // The same, a pixel on an edge counted to the page pixel before.
    std::int64_t RoundedDownBlockOf(std::int64_t screen) const {
        return CeilDiv(d * (2 * screen + 1) - t, 2 * n) - 1;
    }
};

Axis AxisX(const PageScale& scale) {
    return {scale.numerator, scale.denominator, scale.placementX};
}

Axis AxisY(const PageScale& scale) {
    return {scale.numerator, scale.denominator, scale.placementY};
}

// For each screen pixel of the page range's blocks inside [0, limit): the screen pixel of
// the middle of its block and, on the edge of two blocks, of the block before; -1 where
// there is none, or where the pixel is not to be compared at all (its block's middle lies
// outside, or the block before lies outside the range).
struct Samples {
    std::int32_t from = 0;  // the first screen pixel
    std::vector<std::int32_t> own;
    std::vector<std::int32_t> before;
};

Samples SamplesOf(const Axis& axis, std::int32_t pageFrom, std::int32_t pageTo,
                  std::int32_t limit) {
    Samples samples;
    samples.from = std::max(axis.First(pageFrom), 0);
    const std::int32_t to = std::min(axis.First(pageTo), limit);
    const auto inside = [limit](std::int32_t screen) {
        return screen >= 0 && screen < limit ? screen : -1;
    };
    for (std::int32_t screen = samples.from; screen < to; ++screen) {
        bool onEdge = false;
        const std::int64_t block = axis.BlockOf(screen, onEdge);
        std::int32_t own = inside(axis.Middle(block));
        std::int32_t before = -1;
        if (onEdge) {
            before = block > pageFrom ? inside(axis.Middle(block - 1)) : -1;
            own = before < 0 ? -1 : own;
        }
        samples.own.push_back(own);
        samples.before.push_back(before);
    }
    return samples;
}

bool SameColour(const std::uint8_t* pixel, const PixelBuffer& screen, std::int32_t x,
                std::int32_t y) {
    return x >= 0 && y >= 0 && std::memcmp(pixel, screen.Row(y) + 4 * std::size_t(x), 3) == 0;
}

}  // namespace

std::int32_t PageScale::Percent() const {
    return static_cast<std::int32_t>((std::int64_t{200} * numerator + denominator) /
                                     (2 * std::int64_t{denominator}));
}

Point PageScale::ToScreen(Point page) const {
    return {AxisX(*this).First(page.x), AxisY(*this).First(page.y)};
}

Point PageScale::MiddleToScreen(Point page) const {
    return {AxisX(*this).Middle(page.x), AxisY(*this).Middle(page.y)};
}

Rect PageScale::ToScreen(const Rect& page) const {
    const Point topLeft = ToScreen(page.TopLeft());
    const Point end = ToScreen(Point{page.right, page.bottom});
    return {topLeft.x, topLeft.y, end.x, end.y};
}

Rect PageScale::ToPage(const Rect& screen) const {
    const Axis x = AxisX(*this);
    const Axis y = AxisY(*this);
    return {x.PageFrom(screen.left), y.PageFrom(screen.top), x.PageFrom(screen.right),
            y.PageFrom(screen.bottom)};
}

Point PageScale::BlockAt(Point screen) const {
    return {static_cast<std::int32_t>(AxisX(*this).RoundedDownBlockOf(screen.x)),
            static_cast<std::int32_t>(AxisY(*this).RoundedDownBlockOf(screen.y))};
}

PageScale PageScale::Shifted(Point origin) const {
    PageScale shifted = *this;
    shifted.placementX -= 2 * denominator * origin.x;
    shifted.placementY -= 2 * denominator * origin.y;
    return shifted;
}

PageScale PageScale::RelativeTo(Point page) const {
    const Point first = ToScreen(page);
    PageScale relative = *this;
    relative.placementX += 2 * numerator * page.x - 2 * denominator * first.x;
    relative.placementY += 2 * numerator * page.y - 2 * denominator * first.y;
    return relative;
}

std::vector<std::vector<PageScale>> PlacementsOf(std::int32_t numerator, std::int32_t denominator) {
    assert(numerator > 0 && denominator > 0);
    // Placements from 0 up to one block's width, grouped by the middles they give to the
    // page pixels of one period of the pattern.
    std::vector<std::vector<std::int32_t>> groups;
    std::vector<std::int32_t> lastMiddles;
    for (std::int32_t t = 0; t < 2 * numerator; ++t) {
        const Axis axis{numerator, denominator, t};
        std::vector<std::int32_t> middles;
        for (std::int32_t k = 0; k < denominator; ++k) {
            middles.push_back(axis.Middle(k));
        }
        if (groups.empty() || middles != lastMiddles) {
            groups.emplace_back();
        }
        groups.back().push_back(t);
        lastMiddles = std::move(middles);
    }
    std::vector<std::vector<PageScale>> placements;
    for (const std::vector<std::int32_t>& rows : groups) {
        for (const std::vector<std::int32_t>& columns : groups) {
            std::vector<PageScale>& group = placements.emplace_back();
            for (const std::int32_t y : rows) {
                for (const std::int32_t x : columns) {
                    group.push_back({numerator, denominator, x, y});
                }
            }
        }
    }
    return placements;
}

PixelBuffer SampleBack(const PixelBuffer& screen, const PageScale& scale, const Rect& page) {
    PixelBuffer out;
    out.Resize(page.Width(), page.Height());
    const Axis axisX = AxisX(scale);
    const Axis axisY = AxisY(scale);
    std::vector<std::int32_t> columns(static_cast<std::size_t>(out.width));
    for (std::int32_t x = 0; x < out.width; ++x) {
        columns[static_cast<std::size_t>(x)] = axisX.Middle(std::int64_t{page.left} + x);
    }
    for (std::int32_t y = 0; y < out.height; ++y) {
        const std::int32_t sourceY = axisY.Middle(std::int64_t{page.top} + y);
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

void DrawScaled(const PixelBuffer& page, const PageScale& scale, PixelBuffer& screen) {
    // The page pixel each screen column and row shows, -1 where it shows none.
    const auto blocks = [](const Axis& axis, std::int32_t pageSize, std::int32_t screenSize) {
        std::vector<std::int32_t> shown(static_cast<std::size_t>(screenSize));
        for (std::int32_t i = 0; i < screenSize; ++i) {
            const std::int64_t block = axis.RoundedDownBlockOf(i);
            shown[static_cast<std::size_t>(i)] =
                block >= 0 && block < pageSize ? static_cast<std::int32_t>(block) : -1;
        }
        return shown;
    };
    const std::vector<std::int32_t> columns = blocks(AxisX(scale), page.width, screen.width);
    const std::vector<std::int32_t> rows = blocks(AxisY(scale), page.height, screen.height);
    for (std::int32_t y = 0; y < screen.height; ++y) {
        const std::int32_t row = rows[static_cast<std::size_t>(y)];
        if (row < 0) {
            continue;
        }
        const std::uint8_t* source = page.Row(row);
        std::uint8_t* target = screen.Row(y);
        for (const std::int32_t column : columns) {
            if (column >= 0) {
                std::memcpy(target, source + 4 * std::size_t(column), 4);
            }
            target += 4;
        }
    }
}

bool ShowsPageAt(const PixelBuffer& screen, const PageScale& scale, const Rect& page) {
    if (page.IsEmpty()) {
        return false;
    }
    const Samples columns = SamplesOf(AxisX(scale), page.left, page.right, screen.width);
    const Samples rows = SamplesOf(AxisY(scale), page.top, page.bottom, screen.height);
    bool compared = false;
    for (std::size_t j = 0; j < rows.own.size(); ++j) {
        const std::int32_t rowOwn = rows.own[j];
        const std::int32_t rowBefore = rows.before[j];
        if (rowOwn < 0) {
            continue;
        }
        const std::uint8_t* pixel =
            screen.Row(rows.from + static_cast<std::int32_t>(j)) + 4 * std::size_t(columns.from);
        const std::uint8_t* ownRow = screen.Row(rowOwn);
        for (std::size_t i = 0; i < columns.own.size(); ++i, pixel += 4) {
            const std::int32_t columnOwn = columns.own[i];
            const std::int32_t columnBefore = columns.before[i];
            if (columnOwn < 0) {
                continue;
            }
            compared = true;
            // Most pixels show their own block's colour: that is tested first, inline.
            const std::uint8_t* own = ownRow + 4 * std::size_t(columnOwn);
            if (pixel[0] == own[0] && pixel[1] == own[1] && pixel[2] == own[2]) {
                continue;
            }
            if (!SameColour(pixel, screen, columnBefore, rowOwn) &&
                !SameColour(pixel, screen, columnOwn, rowBefore) &&
                !SameColour(pixel, screen, columnBefore, rowBefore)) {
                return false;
            }
        }
    }
    return compared;
}

}  // namespace tarnwick
