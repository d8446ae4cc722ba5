/*
 * Paints the main window's skin with the two status texts over it. The setters only store their
 * value and ask for a repaint; paintEvent then draws everything from the stored state.
 */
#include "app/SkinArea.h"

#include <QPainter>

#include "app/PixelImage.h"
#include "app/QtPanelTextPainter.h"
#include "look/BitmapIds.h"
#include "panel/SkinLayout.h"

namespace tarnwick {

SkinArea::SkinArea(QWidget* parent) : QWidget(parent), skin(ResourcePixmap(BitmapIds::PanelSkin)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize SkinArea::SkinSize() const {
    // If the skin bitmap did not load, a fixed size still gives the window usable dimensions.
    return skin.isNull() ? QSize(227, 328) : skin.size();
}

void SkinArea::SetExpanded(bool isExpanded) {
    expanded = isExpanded;
    update();
}

bool SkinArea::SetStatusText(int pane, const std::string& text) {
    if (pane != 0 && pane != 1) {
        return false;
    }
    statusTexts[static_cast<std::size_t>(pane)] = text;
    update();
    return true;
}

void SkinArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int sourceTop = SkinSourceTop(expanded, SkinLayout::CollapseOffset);
    // The -1 values take the rest of the pixmap from sourceTop to its right and bottom edges.
    painter.drawPixmap(0, 0, skin, 0, sourceTop, -1, -1);
    painter.setFont(ArialFont(-FontPixelHeight(SkinLayout::StatusFontPoints), false));
    const COLORREF colour = SkinLayout::StatusText;
    painter.setPen(QColor(RedOf(colour), GreenOf(colour), BlueOf(colour)));
    // The pane rectangles come from the widget's current size, so the status line follows when the
    // window is resized.
    const auto panes = StatusPaneRects({width(), height()});
    for (std::size_t pane = 0; pane < panes.size(); ++pane) {
        const Rect& r = panes[pane];
        const std::string& text = statusTexts[pane];
        painter.drawText(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }
}

}  // namespace tarnwick
