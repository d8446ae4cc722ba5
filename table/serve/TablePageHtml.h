#pragma once

#include <string>

namespace tarnwick {

// How the browser scales the page's canvas to a display whose device scale is not 1:
// pixelated (each canvas pixel a block of whole screen pixels) or smoothed (the browser's
// default filtering, which blends neighbouring pixels).
enum class CanvasScaling { Pixelated, Smoothed };

// The practice table's web page: a canvas that shows the server's frames one canvas pixel
// per page pixel and posts the mouse's presses on it. Everything it needs is in it.
std::string TablePageHtml(CanvasScaling scaling);

}  // namespace tarnwick
