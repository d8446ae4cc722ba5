#pragma once

#include <memory>

#include "platform/sim/SimDesktop.h"
#include "table/TableContent.h"

namespace tarnwick {

// The simulated screen the practice table is played on: the table in a browser-like
// window, a mail client and a terminal beside it, and the assistant's own small window on
// top; the browser has the focus and the cursor rests in a corner. A browser that draws
// at another device scale than 1 fills most of the screen, as it needs to on a laptop.
struct PracticeScene {
    static constexpr Rect BrowserRect = {60, 40, 60 + 1100, 40 + 780};
    static constexpr Rect ScaledBrowserRect = {0, 0, 1900, 1060};
    static constexpr Point PageOriginInBrowser = {0, 88};  // below the tabs and toolbar

    PracticeScene(const TableSettings& settings, const PageOptions& page,
                  const PageScale& scale = {});

    SimDesktop desktop;
    std::shared_ptr<TableContent> table;
    WindowId browser = NoWindow;
    WindowId assistant = NoWindow;
};

}  // namespace tarnwick
