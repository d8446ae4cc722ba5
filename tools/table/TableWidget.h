#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <filesystem>
#include <functional>

#include "table/PracticeTable.h"
#include "table/TablePainter.h"
#include "table/serve/GameRecord.h"
#include "table/serve/TableScreen.h"

namespace tarnwick {

// The practice table's page, one widget pixel per page pixel, played with the mouse: a
// press of the primary button is a click on the game at the pixel under the pointer, and
// the table's timed screens and flights run on `clock`.
class TableWidget final : public QWidget {
    Q_OBJECT

  public:
    // Milliseconds, wrapping like a tick count; the window passes the real clock, tests a
    // clock of their own.
    using Clock = std::function<std::uint32_t()>;

    // How often the picture is brought up to date while nothing else happens.
    static constexpr int FrameMs = 15;

    // `truthFile`: where to keep what a reading of the picture must give (empty: nowhere).
    TableWidget(const TableSettings& settings, Clock clock, std::filesystem::path truthFile = {},
                QWidget* parent = nullptr);
    ~TableWidget() override;

    const PracticeTable& Table() const { return screen.Session().Table(); }
    const PageOptions& Page() const { return screen.Page(); }
    // Where game-area pixel (0, 0) lies in the widget.
    QPoint GameAreaOrigin() const { return {screen.GameAreaOrigin().x, screen.GameAreaOrigin().y}; }
    // What the status line says: the deal on the table and the counters.
    QString StatusText() const { return QString::fromStdString(screen.StatusText()); }

  public slots:
    // Moves the table on to the clock's time, reports games that ended and repaints when
    // the picture changed.
    void Advance();
    // Leaves the game on the table unfinished and deals the next seed on a fresh table,
    // as reloading the game's page would. The counters go on.
    void NewGame();

  signals:
    void GameFinished(const tarnwick::GameRecord& record);
    void StatusChanged();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    void Apply(const TableScreen::Changes& changes);
    // Takes the screen's picture into the image the widget paints.
    void ShowPicture();

    Clock clock;
    TableScreen screen;
    QImage picture;
    QTimer frames;
};

}  // namespace tarnwick
