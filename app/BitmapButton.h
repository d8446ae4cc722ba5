#pragma once

#include <QAbstractButton>
#include <QPixmap>
#include <array>

#include "look/BitmapIds.h"
#include "panel/BitmapButtonState.h"

namespace tarnwick {

// A push button drawn with four pictures (normal, hover, pressed, disabled) that lights up
// while the pointer is over it.
class BitmapButton final : public QAbstractButton {
    Q_OBJECT

  public:
    BitmapButton(const QString& text, QWidget* parent);

    void SetBitmaps(const BitmapIds::ButtonSet& set);
    ButtonPicture ShownPicture() const;
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void React(const ButtonReaction& reaction);

    BitmapButtonState state;
    std::array<QPixmap, 4> pictures;
};

}  // namespace tarnwick
