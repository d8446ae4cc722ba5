#include "table/TableContent.h"

#include <algorithm>
#include <cstring>

#include "table/TableGeometry.h"

namespace tarnwick {

namespace {

// What the window shows beyond the page: a light browser background.
constexpr std::uint8_t BeyondPage = 0xF4;

}  // namespace

TableContent::TableContent(const Desktop& clock, const TableSettings& settings,
                           const PageOptions& page, Point pageOrigin)
    : clock(clock), table(settings, clock.TickCount()), page(page), pageOrigin(pageOrigin) {}

Point TableContent::WindowToGameArea(Point window) const {
    return {window.x - pageOrigin.x - page.areaLeft, window.y - pageOrigin.y - page.areaTop};
}

Point TableContent::AnchorInWindow() const {
    return {pageOrigin.x + page.areaLeft + TableGeometry::AnchorX,
            pageOrigin.y + page.areaTop + TableGeometry::AnchorY};
}

void TableContent::Render(PixelBuffer& target) {
    table.Update(clock.TickCount());
    const PixelBuffer picture = TablePainter::PaintPage(table.View(), page);
    for (std::int32_t y = 0; y < target.height; ++y) {
        std::memset(target.Row(y), BeyondPage, static_cast<std::size_t>(target.width) * 4);
    }
    const std::int32_t left = std::max(pageOrigin.x, 0);
    const std::int32_t right = std::min(pageOrigin.x + picture.width, target.width);
    const std::int32_t top = std::max(pageOrigin.y, 0);
    const std::int32_t bottom = std::min(pageOrigin.y + picture.height, target.height);
    if (left >= right) {
        return;
    }
    for (std::int32_t y = top; y < bottom; ++y) {
        std::memcpy(target.Row(y) + 4 * left,
                    picture.Row(y - pageOrigin.y) + 4 * (left - pageOrigin.x),
                    static_cast<std::size_t>(right - left) * 4);
    }
}

void TableContent::OnMouse(const MouseInput& input) {
    if (input.action != MouseAction::ButtonDown || input.button != MouseButton::Left) {
        return;
    }
    table.ClickPixel(WindowToGameArea(input.position), clock.TickCount());
}

}  // namespace tarnwick
