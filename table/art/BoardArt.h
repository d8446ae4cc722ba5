#pragma once

#include "table/TableView.h"
#include "table/art/Canvas.h"

namespace tarnwick {

// The playing board in game-area pixels: the felt with the title plate (and the
// alternate layout's sign), the layout cards in the view's order, the tray with the
// stock, the waste and the star pile, the buttons, and the flying card last with the
// landing glow around the waste while it flies.
void PaintBoard(Canvas& canvas, const TableView& view);

// The game's OK dialog, drawn over the board.
void PaintOkDialog(Canvas& canvas);

// Where the dialog's OK button lies; the hint panel's OK picture is that button.
inline constexpr Rect OkButtonArea = {292, 291, 328, 322};

}  // namespace tarnwick
