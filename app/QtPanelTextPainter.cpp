/*
 * Draws the panel's counter texts with Qt straight into a pixel buffer that the caller owns, so no
 * copy back is needed.
 */
#include "app/QtPanelTextPainter.h"

#include <QImage>
#include <QPainter>
#include <QString>

#include "panel/SkinLayout.h"

namespace tarnwick {

QFont ArialFont(int pixels, bool bold) {
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// FontPixelHeight gives a negative height, while setPixelSize needs a positive one, hence the
// minus sign.
QtPanelTextPainter::QtPanelTextPainter() : font(ArialFont(-FontPixelHeight(10), true)) {}

void QtPanelTextPainter::DrawText(PixelBuffer& target, const Rect& box, std::string_view text,
                                  COLORREF colour) {
    if (target.width <= 0 || target.height <= 0) {
        return;
    }
    // The image shares the buffer's rows: the text lands in the panel's own pixels.
    QImage image(target.bytes.data(), target.width, target.height, target.stride,
                 QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(QColor(RedOf(colour), GreenOf(colour), BlueOf(colour)));
    const QRect rect(box.left, box.top, box.right - box.left, box.bottom - box.top);
    // Qt does not cut text at the rectangle it is given, so without the clip a long text would run
    // over the pixels beside its box.
    painter.setClipRect(rect);
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace tarnwick
