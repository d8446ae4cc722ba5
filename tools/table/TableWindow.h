#pragma once

#include <QLabel>
#include <QMainWindow>

#include "table/serve/ResultsLog.h"
#include "tools/table/TableOptions.h"
#include "tools/table/TableWidget.h"

namespace tarnwick {

// The practice table's window: the page in the middle, the Game and Help menus in a bar
// above it and the counters in a line below it, so that neither covers the game.
class TableWindow final : public QMainWindow {
    Q_OBJECT

  public:
    // `results`, when open, receives a line per finished game.
    TableWindow(const TableOptions& options, TableWidget::Clock clock, ResultsLog results);

    TableWidget& Table() { return *table; }

  public slots:
    void ShowAbout();

  private:
    void RecordGame(const GameRecord& record);

    TableWidget* table;
    QLabel* statusLine;
    ResultsLog results;
    bool resultsFailed = false;
};

}  // namespace tarnwick
