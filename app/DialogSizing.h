#pragma once

#include "platform/Geometry.h"

namespace tarnwick {

// The window's size on a screen of `dpi` logical dots per inch: at 96 or less the skin's own
// size; above it the skin stretched by fixed factors (the height more, for the larger
// status font), truncated to whole pixels.
Size DialogSizeForDpi(Size skin, int dpi);

// Where button `button` (one of AppButtons) sits in the client area: its place at 96 dpi
// while expanded; collapsed, the buttons move up with the skin by SkinLayout::CollapseOffset.
Point ButtonPosition(int button, bool expanded);

// The client area's size with the window expanded or collapsed, for an expanded `client`.
Size ClientSize(Size expandedClient, bool expanded);

// The screen's dpi as the mean of its horizontal and vertical values, in integers.
int MeanDpi(int dpiX, int dpiY);

}  // namespace tarnwick
