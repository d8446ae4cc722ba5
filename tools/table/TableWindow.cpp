/*
 * Joins a TableWidget to a main window with menus and a line of counters. Menu actions call into
 * the table, and the table's signals come back here to refresh the counters and to hand each
 * finished game to the results log. Recording is optional and stops for good after the first
 * failed write, while play goes on.
 */
#include "tools/table/TableWindow.h"

#include <QAction>
#include <QKeySequence>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <iostream>

namespace tarnwick {

// The table and the label have this window as parent, so Qt deletes them with it. In the body
// `results` would mean the parameter, which has already been moved from, not the member.
TableWindow::TableWindow(const TableOptions& options, TableWidget::Clock clock, ResultsLog results)
    : table(new TableWidget(options.settings, std::move(clock), options.truthFile, this)),
      statusLine(new QLabel(this)),
      results(std::move(results)) {
    setWindowTitle(QString::fromStdString(options.title));
    setCentralWidget(table);
    statusBar()->addWidget(statusLine);
    statusBar()->setSizeGripEnabled(false);
    // The page is shown pixel for pixel, so the window has the one size that fits it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    QMenu* game = menuBar()->addMenu(tr("&Game"));
    QAction* newGame = game->addAction(tr("&New Game"), table, &TableWidget::NewGame);
    newGame->setShortcuts({QKeySequence(Qt::Key_F2), QKeySequence::New});
    game->addSeparator();
    QAction* quit = game->addAction(tr("&Quit"), this, &QWidget::close);
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    QMenu* help = menuBar()->addMenu(tr("&Help"));
    QAction* about = help->addAction(tr("&About"), this, &TableWindow::ShowAbout);
    about->setShortcut(QKeySequence(Qt::Key_F1));

    connect(table, &TableWidget::GameFinished, this, &TableWindow::RecordGame);
    connect(table, &TableWidget::StatusChanged, this,
            [this] { statusLine->setText(table->StatusText()); });
    // The connection above only passes on later changes, so the first text has to be set by hand
    // or the line would start blank.
    statusLine->setText(table->StatusText());
}

void TableWindow::ShowAbout() {
    QMessageBox::about(
        this, tr("About the practice table"),
        tr("<p><b>Golf Solitaire - Practice Table</b></p>"
           "<p>Clear the layout onto the waste: a free card plays when its value is one above "
           "or below the waste card's. Red plays grey the layout, a wild card or a star "
           "frees it again. Click the stock to deal its next card; Undo takes back one "
           "step.</p>"
           "<p>A play scores the length of the current run, a star 5, a cleared layout 20 "
           "and 5 for every card left in the stock.</p>"
           "<p>F2 or Ctrl+N deals the next game, Ctrl+Q quits.</p>"
           "<p>Part of Tarnwick, the Golf Solitaire assistant.</p>"));
}

void TableWindow::RecordGame(const GameRecord& record) {
    // Without an open log there is nothing to write, and after a failure no further append is
    // tried, so the message below appears once at most.
    if (!results.IsOpen() || resultsFailed) {
        return;
    }
    if (!results.Append(record)) {
        // Said once: the game goes on, but the file is no longer a full record.
        resultsFailed = true;
        std::cerr << "tarnwick-table: writing the results file failed; later games are not "
                     "recorded\n";
    }
}

}  // namespace tarnwick
