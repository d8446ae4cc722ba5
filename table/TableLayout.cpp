#include "table/TableLayout.h"

#include <algorithm>

#include "table/TableGeometry.h"

namespace tarnwick {

namespace {

using namespace TableGeometry;

// Cards of a pyramid level sit one card step apart; each level is shifted half a step, so a
// card lies on the two cards above it, 27 pixels to either side (within the side reach).
constexpr std::int32_t PyramidStep = 54;
constexpr std::int32_t PyramidHalfStep = PyramidStep / 2;

// A column of `count` cards at x, the lowest card at bottomY and each card above it `step`
// pixels higher; the top `faceDown` cards are dealt face down.
void AddColumn(std::vector<LayoutPlace>& places, std::int32_t x, std::int32_t bottomY,
               std::int32_t step, std::int32_t count, std::int32_t faceDown) {
    for (std::int32_t k = 0; k < count; ++k) {
        places.push_back({x, bottomY - step * k, k >= count - faceDown});
    }
}

// A pyramid of `levels` levels: the bottom level has `levels` cards from x0 on, each level
// above one card fewer, `step` pixels higher and half a card step to the right; the top
// `faceDownLevels` levels are dealt face down.
void AddPyramid(std::vector<LayoutPlace>& places, std::int32_t x0, std::int32_t bottomY,
                std::int32_t step, std::int32_t levels, std::int32_t faceDownLevels) {
    for (std::int32_t level = 0; level < levels; ++level) {
        for (std::int32_t i = 0; i < levels - level; ++i) {
            places.push_back({x0 + PyramidHalfStep * level + PyramidStep * i,
                              bottomY - step * level, level >= levels - faceDownLevels});
        }
    }
}

// Painting order: farther back (higher on the screen) first, then left to right.
std::vector<LayoutPlace> Sorted(std::vector<LayoutPlace> places) {
    std::sort(places.begin(), places.end(), [](const LayoutPlace& a, const LayoutPlace& b) {
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    });
    return places;
}

std::vector<LayoutPlace> MakeColumns() {
    // Seven columns of five, 20 pixels apart (every second scan line), the top two hidden.
    std::vector<LayoutPlace> places;
    for (std::int32_t i = 0; i < 7; ++i) {
        AddColumn(places, 113 + 57 * i, StandardLineY(0), 2 * StandardLineStep, 5, 2);
    }
    return Sorted(std::move(places));
}

std::vector<LayoutPlace> MakePyramid() {
    // Seven levels on every second scan line, the top four hidden.
    std::vector<LayoutPlace> places;
    AddPyramid(places, 124, StandardLineY(0), 2 * StandardLineStep, 7, 4);
    return Sorted(std::move(places));
}

std::vector<LayoutPlace> MakeMixed() {
    // A five-level pyramid on the odd scan lines between two columns stepped three lines.
    std::vector<LayoutPlace> places;
    AddColumn(places, 112, StandardLineY(0), 3 * StandardLineStep, 5, 2);
    AddColumn(places, 450, StandardLineY(0), 3 * StandardLineStep, 5, 2);
    AddPyramid(places, 173, StandardLineY(1), 2 * StandardLineStep, 5, 2);
    return Sorted(std::move(places));
}

std::vector<LayoutPlace> MakeAlternate() {
    // A four-level pyramid and two columns, 25 pixels a step, on interleaved alternate
    // lines; everything stays above the waste.
    std::vector<LayoutPlace> places;
    AddPyramid(places, 232, 245, 5 * AlternateLineStep, 4, 2);
    AddColumn(places, 172, 235, 5 * AlternateLineStep, 4, 2);
    AddColumn(places, 436, 235, 5 * AlternateLineStep, 4, 2);
    return Sorted(std::move(places));
}

}  // namespace

std::string_view TableLayoutName(TableLayout layout) {
    switch (layout) {
        case TableLayout::Columns:
            return "columns";
        case TableLayout::Pyramid:
            return "pyramid";
        case TableLayout::Mixed:
            return "mixed";
        case TableLayout::Alternate:
            return "alternate";
    }
    return "columns";
}

std::optional<TableLayout> TableLayoutFromName(std::string_view name) {
    for (TableLayout layout : AllTableLayouts) {
        if (TableLayoutName(layout) == name) {
            return layout;
        }
    }
    return std::nullopt;
}

TableLayout LayoutForSeed(std::uint64_t seed) {
    return AllTableLayouts[seed % AllTableLayouts.size()];
}

const std::vector<LayoutPlace>& LayoutPlaces(TableLayout layout) {
    static const std::vector<LayoutPlace> columns = MakeColumns();
    static const std::vector<LayoutPlace> pyramid = MakePyramid();
    static const std::vector<LayoutPlace> mixed = MakeMixed();
    static const std::vector<LayoutPlace> alternate = MakeAlternate();
    switch (layout) {
        case TableLayout::Columns:
            return columns;
        case TableLayout::Pyramid:
            return pyramid;
        case TableLayout::Mixed:
            return mixed;
        case TableLayout::Alternate:
            return alternate;
    }
    return columns;
}

}  // namespace tarnwick
