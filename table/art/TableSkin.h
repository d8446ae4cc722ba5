#pragma once

#include <optional>
#include <string_view>

namespace tarnwick {

// How the practice table draws the pictures a reader compares against. The second skin has
// other glyph shapes (every sprite drawn with a ragged slant), another card back, other
// signatures and anchor marker, and the same geometry and colour rules as the practice
// skin, so a reader that has learnt its look reads it the same way.
enum class TableSkin { Practice, Second };

std::optional<TableSkin> TableSkinFromName(std::string_view name);
std::string_view TableSkinName(TableSkin skin);
// The names, for help texts: "practice or second".
inline constexpr std::string_view TableSkinNames = "practice or second";

}  // namespace tarnwick
