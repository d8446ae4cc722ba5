/*
 * Turns skins into names and back; the lookup compares with TableSkinName itself, so the two
 * directions cannot drift apart.
 */
#include "table/art/TableSkin.h"

namespace tarnwick {

std::optional<TableSkin> TableSkinFromName(std::string_view name) {
    for (const TableSkin skin : {TableSkin::Practice, TableSkin::Second}) {
        if (name == TableSkinName(skin)) {
            return skin;
        }
    }
    return std::nullopt;
}

std::string_view TableSkinName(TableSkin skin) {
    return skin == TableSkin::Second ? "second" : "practice";
}

}  // namespace tarnwick
