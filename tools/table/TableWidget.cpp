#include "tools/table/TableWidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <cstring>

#include "table/TableGeometry.h"
#include "table/TableLayout.h"

namespace tarnwick {

TableWidget::TableWidget(const TableSettings& settings, Clock clock, QWidget* parent)
    : QWidget(parent), clock(std::move(clock)), session(settings, this->clock()) {
    setFixedSize(page.areaLeft + TableGeometry::GameAreaWidth + PageMarginRight,
                 page.areaTop + TableGeometry::GameAreaHeight + PageMarginBottom);
    setMouseTracking(true);  // the play-again button shades under the pointer
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&frames, &QTimer::timeout, this, &TableWidget::Advance);
    frames.start(FrameMs);
    Advance();
}

TableWidget::~TableWidget() = default;

QString TableWidget::StatusText() const {
    const PracticeTable& table = session.Table();
    const QString deal =
        table.Game() != nullptr
            ? QStringLiteral("Deal %1 (%2)")
                  .arg(table.GameSeed())
                  .arg(QString::fromUtf8(TableLayoutName(table.Game()->Layout()).data()))
            : QStringLiteral("Dealing %1").arg(session.NextSeed());
    return QStringLiteral("%1   Games %2   Tokens %3   Best %4")
        .arg(deal)
        .arg(session.Counters().gamesPlayed)
        .arg(session.Counters().ShownTokens())
        .arg(session.Counters().bestTokens);
}

void TableWidget::Advance() {
    for (const GameRecord& record : session.Advance(clock())) {
        emit GameFinished(record);
    }
    ReportStatus();
    Repaint();
}

void TableWidget::NewGame() {
    session.NewGame(clock());
    Advance();
}

void TableWidget::ReportStatus() {
    const QString now = StatusText();
    if (now != status) {
        status = now;
        emit StatusChanged();
    }
}

void TableWidget::Repaint() {
    PixelBuffer next = TablePainter::PaintPage(session.Table().View(), page);
    if (next.bytes == painted.bytes) {
        return;
    }
    painted = std::move(next);
    // The painter's pixels are blue, green, red, unused: Qt's 0xffRRGGBB words on a
    // little-endian machine once the unused byte says opaque.
    picture = QImage(painted.width, painted.height, QImage::Format_RGB32);
    const auto rowBytes = static_cast<std::size_t>(painted.width) * 4;
    for (std::int32_t y = 0; y < painted.height; ++y) {
        std::uint8_t* target = picture.scanLine(y);
        std::memcpy(target, painted.Row(y), rowBytes);
        for (std::size_t x = 3; x < rowBytes; x += 4) {
            target[x] = 0xFF;
        }
    }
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
    session.Press(GameAreaPixel(event->position()), clock());
    Advance();
}

void TableWidget::mouseMoveEvent(QMouseEvent* event) {
    SetHover(PracticeTable::PlayAgainArea().Contains(GameAreaPixel(event->position())));
}

void TableWidget::leaveEvent(QEvent* event) {
    (void)event;
    SetHover(false);
}

Point TableWidget::GameAreaPixel(QPointF position) const {
    // The pixel the pointer is on, not the nearest pixel corner.
    return {static_cast<std::int32_t>(std::floor(position.x())) - page.areaLeft,
            static_cast<std::int32_t>(std::floor(position.y())) - page.areaTop};
}

void TableWidget::SetHover(bool overPlayAgain) {
    if (page.playAgainShaded != overPlayAgain) {
        page.playAgainShaded = overPlayAgain;
        Repaint();
    }
}

}  // namespace tarnwick
