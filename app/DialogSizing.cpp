#include "app/DialogSizing.h"

namespace tarnwick {

Size DialogSizeForDpi(Size skin, int dpi) {
    if (dpi <= 96) {
        return skin;
    }
    const double heightFactor = dpi > 144 ? 1.39 : dpi > 120 ? 1.21 : 1.18;
    return {static_cast<std::int32_t>(skin.width * 1.03),
            static_cast<std::int32_t>(skin.height * heightFactor)};
}

int MeanDpi(int dpiX, int dpiY) {
    return (dpiX + dpiY) / 2;
}

}  // namespace tarnwick
