/*
 * Shows the practice table in a simulated window and feeds clicks back to it. Render brings the
 * table to the desktop's clock, paints the page at 100 % and copies or scales it onto the target.
 * OnMouse reads the same clock, so a click counts at its own time, not at that of the last
 * picture.
 */
#include "table/TableContent.h"

#include "platform/Raster.h"
#include "table/TableGeometry.h"

namespace tarnwick {

namespace {

// What the window shows beyond the page: a light browser background.
constexpr COLORREF BeyondPage = MakeColour(0xF4, 0xF4, 0xF4);

}  // namespace

TableContent::TableContent(const Desktop& clock, const TableSettings& settings,
                           const PageOptions& page, Point pageOrigin, const PageScale& scale)
    : clock(clock),
      table(settings, clock.TickCount()),
      page(page),
      pageOrigin(pageOrigin),
      scale(scale) {}

// Undoes the drawing: first the scale, then the page's origin and the area's offset, which are in
// unscaled pixels.
Point TableContent::WindowToGameArea(Point window) const {
    const Point unscaled = scale.BlockAt(window);
    return {unscaled.x - pageOrigin.x - page.areaLeft, unscaled.y - pageOrigin.y - page.areaTop};
}

Point TableContent::AnchorInWindow() const {
    return {pageOrigin.x + page.areaLeft + TableGeometry::AnchorX,
            pageOrigin.y + page.areaTop + TableGeometry::AnchorY};
}

void TableContent::Render(PixelBuffer& target) {
    // View shows the moment of the last Update, so this must come first.
    table.Update(clock.TickCount());
    TablePainter::PaintPage(table.View(), page, picture);
    FillRect(target, {0, 0, target.width, target.height}, BeyondPage);
    if (scale.IsUnit()) {
        CopyOpaque(target, pageOrigin.x, pageOrigin.y, picture,
                   {0, 0, picture.width, picture.height});
        return;
    }
    // The page's pixels at 100 % where the browser would put them, then drawn scaled.
    const Rect unscaled = scale.ToPage({0, 0, target.width, target.height});
    PixelBuffer window;
    // Sized by right and bottom alone, because the picture is placed from the window's origin.
    window.Resize(unscaled.right, unscaled.bottom);
    FillRect(window, {0, 0, window.width, window.height}, BeyondPage);
    CopyOpaque(window, pageOrigin.x, pageOrigin.y, picture, {0, 0, picture.width, picture.height});
    DrawScaled(window, scale, target);
}

void TableContent::OnMouse(const MouseInput& input) {
    if (input.action != MouseAction::ButtonDown || input.button != MouseButton::Left) {
        return;
    }
    table.ClickPixel(WindowToGameArea(input.position), clock.TickCount());
}

}  // namespace tarnwick
