#pragma once

namespace tarnwick {

// The practice table's web page: a canvas that shows the server's frames one canvas pixel
// per page pixel and posts the mouse's presses on it. Everything it needs is in it.
extern const char* const TablePageHtml;

}  // namespace tarnwick
