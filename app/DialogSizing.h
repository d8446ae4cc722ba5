#pragma once

#include "platform/Geometry.h"

namespace tarnwick {

// The window's size on a screen of `dpi` logical dots per inch: at 96 or less the skin's own
// size; above it the skin stretched by fixed factors (the height more, for the larger
// status font), truncated to whole pixels.
Size DialogSizeForDpi(Size skin, int dpi);

// The screen's dpi as the mean of its horizontal and vertical values, in integers.
int MeanDpi(int dpiX, int dpiY);

}  // namespace tarnwick
