#pragma once

#include <QWidget>

#include "app/QtPanelTextPainter.h"
#include "panel/PanelPictures.h"
#include "platform/PixelBuffer.h"

namespace tarnwick {

class CReruZidavodovBoard;

// The hint panel: each paint draws the board's snapshot into a pixel buffer and copies the
// buffer to the screen in one transfer, with no background erase in between, so it never
// flickers.
class HintPanelWidget final : public QWidget {
    Q_OBJECT

  public:
    HintPanelWidget(const CReruZidavodovBoard& board, QWidget* parent);

    // The picture of the last paint, for tests.
    const PixelBuffer& Picture() const { return picture; }
    // Draws the board's state into the picture without showing it.
    void Render();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const CReruZidavodovBoard& board;
    PanelPictures pictures;
    QtPanelTextPainter text;
    PixelBuffer picture;
};

}  // namespace tarnwick
