/*
 * Draws the hint panel from a new board snapshot on each paint, into one pixel buffer that keeps
 * the panel's fixed size.
 */
#include "app/HintPanelWidget.h"

#include <QPainter>

#include "app/PixelImage.h"
#include "panel/PanelPainter.h"
#include "panel/PanelSnapshot.h"

namespace tarnwick {

HintPanelWidget::HintPanelWidget(const CReruZidavodovBoard& board, QWidget* parent)
    : QWidget(parent), board(board), pictures(PanelPictures::Load()) {
    // With these two attributes Qt does not clear the widget first, so a paint has to cover its
    // whole area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFixedSize(PanelLayout::PanelSize.width, PanelLayout::PanelSize.height);
    picture.Resize(PanelLayout::PanelSize.width, PanelLayout::PanelSize.height);
}

void HintPanelWidget::Render() {
    PaintPanel(picture, TakePanelSnapshot(board), pictures, text);
}

void HintPanelWidget::paintEvent(QPaintEvent*) {
    Render();
    QPainter painter(this);
    painter.drawImage(0, 0, ImageOver(picture));
}

}  // namespace tarnwick
