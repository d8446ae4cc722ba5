#include "app/BitmapButton.h"

#include <QApplication>
#include <QPainter>

#include "app/PixelImage.h"
#include "panel/SkinLayout.h"

namespace tarnwick {

BitmapButton::BitmapButton(const QString& text, QWidget* parent) : QAbstractButton(parent) {
    setText(text);
    setFixedSize(SkinLayout::ButtonSize.width, SkinLayout::ButtonSize.height);
    setAttribute(Qt::WA_Hover);
}

void BitmapButton::SetBitmaps(const BitmapIds::ButtonSet& set) {
    pictures = {ResourcePixmap(set.normal), ResourcePixmap(set.hover), ResourcePixmap(set.pressed),
                ResourcePixmap(set.disabled)};
    React(state.OnNewPictures());
}

ButtonPicture BitmapButton::ShownPicture() const {
    return ChooseButtonPicture(isDown(), state.Hover(), !isEnabled());
}

QSize BitmapButton::sizeHint() const {
    return {SkinLayout::ButtonSize.width, SkinLayout::ButtonSize.height};
}

void BitmapButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPixmap& picture = pictures[static_cast<std::size_t>(ShownPicture())];
    if (picture.isNull()) {
        // Without its pictures the button still says what it does.
        painter.fillRect(rect(), palette().button());
        painter.drawText(rect(), Qt::AlignCenter, text());
        return;
    }
    painter.drawPixmap(0, 0, picture);
}

void BitmapButton::enterEvent(QEnterEvent* event) {
    // A drag that comes in with the primary button held, or a pointer passing over while
    // another program is active, leaves the button dark.
    React(state.OnPointerMove(
        {.primaryDown = QGuiApplication::mouseButtons().testFlag(Qt::LeftButton),
         .programActive = QApplication::activeWindow() != nullptr,
         .buttonHoldsCapture = false,
         .pointerOnButton = true}));
    QAbstractButton::enterEvent(event);
}

void BitmapButton::leaveEvent(QEvent* event) {
    React(state.OnPointerMove({.primaryDown = false,
                               .programActive = true,
                               .buttonHoldsCapture = true,
                               .pointerOnButton = false}));
    QAbstractButton::leaveEvent(event);
}

void BitmapButton::focusOutEvent(QFocusEvent* event) {
    React(state.OnFocusLost());
    QAbstractButton::focusOutEvent(event);
}

void BitmapButton::React(const ButtonReaction& reaction) {
    // Qt tells the button when the pointer leaves, so it needs no pointer capture.
    if (reaction.repaint) {
        update();
    }
}

}  // namespace tarnwick
