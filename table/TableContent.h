#pragma once

#include <cstdint>

#include "image/PageScale.h"
#include "platform/Desktop.h"
#include "platform/Geometry.h"
#include "platform/sim/SimWindowContent.h"
#include "table/PracticeTable.h"
#include "table/TablePainter.h"

namespace tarnwick {

// The practice table as the page of a window on the simulated desktop: every capture draws
// the table's moment on the desktop's clock, and a press of the primary button is a click
// on the game at the pixel under the cursor.
class TableContent final : public SimWindowContent {
  public:
    // `clock` gives the time (its TickCount); `pageOrigin` is where the page's top-left
    // corner lies in window coordinates at 100 %, below the browser's frame and bars. At
    // another `scale` the window shows everything drawn at that scale (from window
    // coordinates at 100 % to the window's pixels), as a browser at that device scale.
    TableContent(const Desktop& clock, const TableSettings& settings, const PageOptions& page,
                 Point pageOrigin, const PageScale& scale = {});

    // The game-area pixel under a window point.
    Point WindowToGameArea(Point window) const;
    // Where the anchor marker's centre lies in window coordinates at 100 %.
    Point AnchorInWindow() const;

    PracticeTable& Table() { return table; }
    const PracticeTable& Table() const { return table; }

    void Render(PixelBuffer& target) override;
    void OnMouse(const MouseInput& input) override;
    bool ChangesOnlyWithTimeAndInput() const override { return true; }

  private:
    const Desktop& clock;
    PracticeTable table;
    PageOptions page;
    Point pageOrigin;
    PageScale scale;
    PixelBuffer picture;  // the page as last painted, its storage reused
};

}  // namespace tarnwick
