/*
 * Shows the practice table as a widget and feeds it time and mouse input. The game itself lives in
 * the TableScreen: timer ticks, new games and presses go to it with the clock's time, and the
 * changes it reports come back through Apply as signals and a new picture. Pointer movement
 * affects the picture alone and bypasses Apply. Painting just draws the last picture taken, so a
 * change shows only after ShowPicture has run.
 */
#include "tools/table/TableWidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <cstring>

namespace tarnwick {

namespace {

// The pixel the pointer is on, not the nearest pixel corner.
Point PixelAt(QPointF position) {
    // A plain cast rounds towards zero, floor rounds down: 10.9 gives 10 either way, but -0.4
    // gives -1 here, so a point just outside the left edge does not count as column 0.
    return {static_cast<std::int32_t>(std::floor(position.x())),
            static_cast<std::int32_t>(std::floor(position.y()))};
}

}  // namespace

// The clock member is declared before screen and so is ready when screen needs its first time. The
// call goes through this->clock because the parameter of the same name has been moved from.
TableWidget::TableWidget(const TableSettings& settings, Clock clock,
                         std::filesystem::path truthFile, QWidget* parent)
    : QWidget(parent),
      clock(std::move(clock)),
      screen(settings, this->clock(), std::move(truthFile)) {
    setFixedSize(screen.PageSize().width, screen.PageSize().height);
    setMouseTracking(true);  // the play-again button shades under the pointer
    // Tells Qt not to clear the background first, which relies on paintEvent covering the whole
    // widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&frames, &QTimer::timeout, this, &TableWidget::Advance);
    frames.start(FrameMs);
    // Taken unconditionally, because Advance renews the picture only when a change is reported,
    // and the first paint needs one.
    ShowPicture();
    Advance();
}

TableWidget::~TableWidget() = default;

void TableWidget::Advance() {
    Apply(screen.Advance(clock()));
}

void TableWidget::NewGame() {
    Apply(screen.NewGame(clock()));
}

// Finished games are announced first, so a directly connected slot runs before the new picture is
// taken.
void TableWidget::Apply(const TableScreen::Changes& changes) {
    for (const GameRecord& record : changes.finished) {
        emit GameFinished(record);
    }
    if (changes.status) {
        emit StatusChanged();
    }
    if (changes.picture) {
        ShowPicture();
    }
}

void TableWidget::ShowPicture() {
    // The painter's pixels are blue, green, red, unused: Qt's 0xffRRGGBB words on a
    // little-endian machine once the unused byte says opaque.
    const PixelBuffer& painted = screen.Picture();
    picture = QImage(painted.width, painted.height, QImage::Format_RGB32);
    // Four bytes per pixel: a row 3 pixels wide has 12 bytes, and the loop below sets bytes 3, 7
    // and 11 to 0xFF. Going row by row lets the two buffers pad their rows differently.
    const auto rowBytes = static_cast<std::size_t>(painted.width) * 4;
    for (std::int32_t y = 0; y < painted.height; ++y) {
        std::uint8_t* target = picture.scanLine(y);
        std::memcpy(target, painted.Row(y), rowBytes);
        for (std::size_t x = 3; x < rowBytes; x += 4) {
            target[x] = 0xFF;
        }
    }
    // Only schedules a repaint, so several changes before the next paint cost one paintEvent.
    update();
}

void TableWidget::paintEvent(QPaintEvent* event) {
    (void)event;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), picture);
}

void TableWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // Reads the clock anew, so the press counts at its own time and not at that of the last frame.
    Apply(screen.Press(PixelAt(event->position()), clock()));
}

void TableWidget::mouseMoveEvent(QMouseEvent* event) {
    if (screen.PointerAt(PixelAt(event->position()))) {
        ShowPicture();
    }
}

void TableWidget::leaveEvent(QEvent* event) {
    (void)event;
    // No move event arrives once the pointer is outside, so without this a shaded button would
    // stay shaded.
    if (screen.PointerLeft()) {
        ShowPicture();
    }
}

}  // namespace tarnwick
