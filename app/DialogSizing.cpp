/*
 * Works out the window's pixel geometry: its scaled size, its button places and its collapsed
 * height, in plain arithmetic that needs no window.
 */
#include "app/DialogSizing.h"

#include "app/AppIds.h"
#include "panel/SkinLayout.h"

namespace tarnwick {

Size DialogSizeForDpi(Size skin, int dpi) {
    if (dpi <= 96) {
        return skin;
    }
    // 120 dpi still takes 1.18 and 144 still takes 1.21. A 227 by 328 skin at 120 dpi comes to
    // 233.81 by 387.04, cut to 233 by 387.
    const double heightFactor = dpi > 144 ? 1.39 : dpi > 120 ? 1.21 : 1.18;
    return {static_cast<std::int32_t>(skin.width * 1.03),
            static_cast<std::int32_t>(skin.height * heightFactor)};
}

Point ButtonPosition(int button, bool expanded) {
    const std::int32_t top = expanded ? 0 : -SkinLayout::CollapseOffset;
    switch (button) {
        case AppButtons::ShowHint:
            return {16, top + 236};
        case AppButtons::AutoPlay:
            return {120, top + 236};
        case AppButtons::PlayHint:
            return {16, top + 270};
        case AppButtons::Collapse:
            return {120, top + 270};
        default:
            return {0, 0};
    }
}

Size ClientSize(Size expandedClient, bool expanded) {
    return {expandedClient.width,
            expandedClient.height - (expanded ? 0 : SkinLayout::CollapseOffset)};
}

int MeanDpi(int dpiX, int dpiY) {
    // Integer division drops a half: 96 and 97 give 96.
    return (dpiX + dpiY) / 2;
}

}  // namespace tarnwick
