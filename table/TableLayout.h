#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tarnwick {

// The arrangements the practice table deals. Columns overlap straight down (centre links),
// the pyramid overlaps half a card to each side (left and right links), the mixed layout has
// both, and the alternate layout lies on the alternate scan lines with black cards only.
enum class TableLayout { Columns, Pyramid, Mixed, Alternate };

inline constexpr std::array<TableLayout, 4> AllTableLayouts = {
    TableLayout::Columns, TableLayout::Pyramid, TableLayout::Mixed, TableLayout::Alternate};

std::string_view TableLayoutName(TableLayout layout);
std::optional<TableLayout> TableLayoutFromName(std::string_view name);
// Without a chosen layout, deal N uses layout N mod 4 in the order of AllTableLayouts.
TableLayout LayoutForSeed(std::uint64_t seed);

// One place of a layout: the top-left corner of the card's outline, and whether the card
// is dealt face down. Places are listed cards farther back first, so that listing order is
// painting order.
struct LayoutPlace {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool faceDown = false;
};

const std::vector<LayoutPlace>& LayoutPlaces(TableLayout layout);

}  // namespace tarnwick
