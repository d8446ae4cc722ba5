/*
 * Tests the whole table window: the results file, the truth file, and the menus and keys. The
 * fixture opens a window on a hand-moved clock and plays it through real mouse clicks chosen by
 * the simple player. The tests then compare the files on disk with the state of the table inside
 * the window. Those files are read while the window is still open, so what it writes must reach
 * the disk as play goes on, not when it closes.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "table/SimplePlayer.h"
#include "tests/tools/CliTestSupport.h"
#include "tools/table/TableWindow.h"

namespace tarnwick {
namespace {

// A window on a clock the test moves by hand, with its results in the test's folder.
class TableWindowTest : public test::CliTest {
  protected:
    std::uint32_t now = 70000;
    std::filesystem::path resultsPath = dir / "games.jsonl";

    // The log is opened first and then moved into the window, which owns it from there on. The
    // window's clock refers to this fixture, so the window must not outlive the test.
    std::unique_ptr<TableWindow> OpenWindow(const TableOptions& options) {
        ResultsLog results;
        const Expected<void> opened = results.Open(resultsPath);
        EXPECT_TRUE(opened) << opened.ErrorText();
        auto window = std::make_unique<TableWindow>(
            options, [this] { return now; }, std::move(results));
        window->show();
        QApplication::setActiveWindow(window.get());
        return window;
    }

    // Clicks through the widget where the simple player would, 100 ms apart, until `done`.
    template <typename Done>
    void PlayUntil(TableWindow& window, Done done) {
        TableWidget& table = window.Table();
        // The condition is looked at before each step, so no click follows once it holds. The
        // bound is 20000 steps of 100 ms, about 33 minutes on the test's clock.
        for (int step = 0; step < 20000 && !done(); ++step) {
            if (const auto pixel = SimplePlayerPixel(table.Table())) {
                QTest::mouseClick(&table, Qt::LeftButton, {},
                                  table.GameAreaOrigin() + QPoint(pixel->x, pixel->y));
            }
            now += 100;
            table.Advance();
        }
        // A failed ASSERT here leaves this helper only; the calling test runs on.
        ASSERT_TRUE(done());
    }

    void PlayGames(TableWindow& window, int games) {
        // The handler writes to this local through a reference, so it must be disconnected before
        // the function returns, or a later game would write to a variable that is gone.
        int ended = 0;
        const auto connection = QObject::connect(&window.Table(), &TableWidget::GameFinished,
                                                 [&ended](const GameRecord&) { ++ended; });
        PlayUntil(window, [&ended, games] { return ended == games; });
        QObject::disconnect(connection);
    }

    std::vector<nlohmann::json> ResultLines() const {
        std::vector<nlohmann::json> lines;
        std::ifstream file(resultsPath);
        for (std::string line; std::getline(file, line);) {
            lines.push_back(nlohmann::json::parse(line));
        }
        return lines;
    }
};

TEST_F(TableWindowTest, AppendsALinePerFinishedGameWithCountersThatRunAcrossNewGames) {
    // The temporary stream is closed at the end of this statement, before the window opens the
    // same file.
    std::ofstream(resultsPath) << R"({"earlier":"run"})" << '\n';  // appended to, not replaced
    TableOptions options;
    // Deals count up from the seed: 41 and 42 are finished, 43 is abandoned and 44 is finished.
    options.settings = {41, TableLayout::Mixed};
    auto window = OpenWindow(options);
    PlayGames(*window, 2);
    // A copy, because the new game below starts a fresh table with its own list of finished games.
    const std::vector<FinishedGame> table = window->Table().Table().FinishedGames();
    ASSERT_EQ(table.size(), 2u);

    // Leave the third deal after a few clicks: it gets no line, and the next deal is 44.
    const PracticeTable& third = window->Table().Table();
    // Waiting for a score above 0 makes sure deal 43 is really under way when it is left.
    PlayUntil(*window, [&third] {
        return third.GameSeed() == 43 && third.Phase() == TablePhase::Playing &&
               third.Game()->Score() > 0;
    });
    window->Table().NewGame();
    PlayGames(*window, 1);
    // Index 0, as the fresh table has finished just this one game.
    const FinishedGame last = window->Table().Table().FinishedGames().at(0);
    EXPECT_EQ(last.seed, 44u);

    const std::vector<nlohmann::json> lines = ResultLines();
    // One earlier line and three finished games; deal 43 adds none.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["earlier"], "run");
    const FinishedGame games[] = {table[0], table[1], last};
    std::int32_t tokens = 0;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const nlohmann::json& line = lines[static_cast<std::size_t>(i) + 1];
        // The file's tokens add up over the whole run, even across the new game. Scores of 10, 20
        // and 5 would give 10, 30 and 35, with best the same on each line, while the fresh table
        // shows just the 5.
        tokens += games[i].score;
        EXPECT_GT(games[i].actions, 0);
        EXPECT_EQ(line, (nlohmann::json{{"game", i + 1},
                                        {"seed", games[i].seed},
                                        {"layout", "mixed"},
                                        {"won", games[i].cleared},
                                        {"cardsCleared", games[i].cardsCleared},
                                        {"cardsDealt", games[i].cardsDealt},
                                        {"plays", games[i].actions},
                                        {"score", games[i].score},
                                        {"tokens", tokens},
                                        {"best", tokens}}));
    }
    EXPECT_EQ(table[0].seed, 41u);
    EXPECT_EQ(table[1].seed, 42u);
    EXPECT_EQ(window->Table().Table().Counters().ShownTokens(),
              last.score);  // the fresh table's own count
}

// The truth file follows the picture: a new version with each change, the play-again screen
// recognised (the window shows its button), nothing half-written left beside it.
TEST_F(TableWindowTest, KeepsTheTruthOfEachPictureItShows) {
    TableOptions options;
    options.settings = {5, TableLayout::Pyramid};
    options.truthFile = dir / "truth.json";
    auto window = OpenWindow(options);
    // Reads the file anew at each call. A file that is missing or cut short makes parse throw,
    // which fails the test.
    const auto truth = [&options] {
        std::ifstream file(options.truthFile);
        return nlohmann::json::parse(file);
    };
    // The truth is there as soon as the window is shown, before the clock has moved.
    EXPECT_EQ(truth()["reading"]["screen"], "splash");
    const std::uint64_t first = truth()["version"];

    const PracticeTable& table = window->Table().Table();
    // Waits until no card is in flight, so that the picture being described is a settled board.
    PlayUntil(*window,
              [&table] { return table.Phase() == TablePhase::Playing && !table.IsFlying(); });
    EXPECT_EQ(truth()["reading"]["screen"], "board");
    EXPECT_GT(truth()["version"].get<std::uint64_t>(), first);
    PlayUntil(*window, [&table] { return table.Phase() == TablePhase::PlayAgain; });
    const nlohmann::json again = truth()["reading"];
    EXPECT_EQ(again["screen"], "playAgain");
    EXPECT_EQ(again["counters"]["lastScore"], table.FinishedGames().at(0).score);
    EXPECT_FALSE(std::filesystem::exists(dir / "truth.json.partial"));
}

TEST_F(TableWindowTest, MenusAndKeysLieOutsideTheGame) {
    auto window = OpenWindow(TableOptions{});
    EXPECT_EQ(window->windowTitle(), "Golf Solitaire - Practice Table");

    // The menu bar above the page and the status line below it leave the page uncovered.
    const QRect page(window->Table().mapTo(window.get(), QPoint(0, 0)), window->Table().size());
    // Both sides are in the window's coordinates: the bars' geometry is relative to their parent,
    // and mapTo brings the page's corner into the same system.
    EXPECT_LE(window->menuBar()->geometry().bottom(), page.top());
    EXPECT_GE(window->statusBar()->geometry().top(), page.bottom());

    // Every command sits in a menu and answers its key.
    std::vector<QString> menuEntries;
    // Each entry of the menu bar must itself open a menu, since its menu is followed without a
    // check. Separators are left out of the comparison.
    for (QAction* menu : window->menuBar()->actions()) {
        for (QAction* entry : menu->menu()->actions()) {
            if (!entry->isSeparator()) {
                menuEntries.push_back(entry->text() + " " + entry->shortcut().toString());
            }
        }
    }
    // Order, text and key must all match, including the & that marks the letter for keyboard
    // access.
    EXPECT_EQ(menuEntries, (std::vector<QString>{"&New Game F2", "&Quit Ctrl+Q", "&About F1"}));

    // Shortcuts reach the active window, so the key clicks have to wait for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // Ctrl+N starts a new game too, though the menu shows F2 as its key. The two presses take the
    // seed from 1 to 2 and then to 3.
    QTest::keyClick(window.get(), Qt::Key_N, Qt::ControlModifier);
    QTest::keyClick(window.get(), Qt::Key_F2);
    now += PracticeTable::SplashMs + PracticeTable::LoadingMs;
    window->Table().Advance();
    EXPECT_EQ(window->Table().Table().GameSeed(), 3u);  // two new games from deal 1

    QString aboutText;
    // Queued before F1 is pressed, because a modal dialog would hold up the key click until
    // someone closes it. The timer fires while the dialog is open, takes its text and accepts it.
    // If some other widget is up, the text stays empty and the check below fails.
    QTimer::singleShot(0, [&aboutText] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            aboutText = box->text();
            box->accept();
        }
    });
    QTest::keyClick(window.get(), Qt::Key_F1);
    EXPECT_TRUE(aboutText.contains("Golf Solitaire - Practice Table"));

    window->activateWindow();  // the offscreen platform leaves it to us after a dialog
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    QTest::keyClick(window.get(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(window->isVisible());
}

}  // namespace
}  // namespace tarnwick
