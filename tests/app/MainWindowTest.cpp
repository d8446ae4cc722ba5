/*
 * Drives a whole program window on a simulated practice desktop and checks its layout, hints,
 * auto-play, collapsing, closing and ticker. The fixture holds the window, which in turn holds the
 * desktop, so one pointer reaches the buttons, the board, the controller and the log of simulated
 * input. Many steps call the timer handler by hand and then FinishHintCommands, because a tick or
 * a hint button posts work whose answer has to be taken before the board and the buttons show it.
 * What was saved is checked by reading the settings file afresh, not by asking the window.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <QApplication>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>

#include "app/CReruZidavodovDlg.h"
#include "panel/PanelPainter.h"
#include "panel/PanelSnapshot.h"
#include "platform/sim/SimDesktop.h"
#include "settings/CConfig.h"
#include "settings/ProgramOptions.h"
#include "tests/app/HintCommandsSupport.h"
#include "tests/app/LocalHttpServer.h"

namespace tarnwick {
namespace {

// A window on the practice table, with a settings file of its own that shows hints only on
// request.
class MainWindowTest : public testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's folder;
        // tests within one process reuse the name, as TearDown removes the folder after each.
        folder = std::filesystem::temp_directory_path() /
                 ("tarnwick-app-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        iniPath = folder / "ReruZidavodov.ini";
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the window below is given the path.
        std::ofstream(iniPath) << "[OPTIONS]\nAlwaysHint=0\nAlwaysOnTop=0\n";
        dialog = std::make_unique<CReruZidavodovDlg>(MakePracticeDesktop(3), iniPath, 96);
    }
    void TearDown() override {
        // The window goes first, while the folder with its settings file still exists.
        dialog.reset();
        std::filesystem::remove_all(folder);
    }

    // Lets the buttons timer tick until the board sees the game, as it does after start-up.
    void SettleOnTheGame() {
        // Gives the game ten ticks at most and stops at the first that makes the board visible.
        // Each tick's hint commands are finished before the condition is looked at again, as their
        // answers are what can change it.
        for (int tick = 0; tick < 10 && !dialog->Board().State()->tracker.BoardVisible(); ++tick) {
            dialog->OnButtonsTimer();
            test::FinishHintCommands(dialog->Controller());
        }
        ASSERT_TRUE(dialog->Board().State()->tracker.BoardVisible())
            << dialog->Board().StatusText();
    }

    // The cast is unchecked: it holds as long as the window was built on a practice desktop. The
    // reference belongs to the present window, so take it again after `dialog` is replaced.
    SimDesktop& Sim() { return static_cast<SimDesktop&>(*dialog->Desktop().desktop); }

    std::filesystem::path folder;
    std::filesystem::path iniPath;
    std::unique_ptr<CReruZidavodovDlg> dialog;
};

TEST_F(MainWindowTest, LaysTheWindowOutOnTheSkin) {
    // The client area under the menu bar is the skin's size.
    EXPECT_EQ(dialog->Client().size(), QSize(227, 328));
    // The menu bar's height depends on the widget style and font, so it is asked for, not written
    // as a number.
    EXPECT_EQ(dialog->size(), QSize(227, 328 + dialog->MenuBar().height()));
    EXPECT_EQ(dialog->Client().pos(), QPoint(0, dialog->MenuBar().height()));
    EXPECT_EQ(dialog->windowTitle(), QString("Tarnwick 2.2 - Pogo Version"));
    EXPECT_EQ(dialog->Panel().geometry(), QRect(0, 0, 227, 232));
    // The buttons form two columns at x 16 and 120 and two rows at y 236 and 270. The lower row
    // ends at 270 + 28 = 298, which leaves 30 pixels of the 328 for the status line.
    EXPECT_EQ(dialog->ShowHintButton().geometry(), QRect(16, 236, 90, 28));
    EXPECT_EQ(dialog->AutoPlayButton().geometry(), QRect(120, 236, 90, 28));
    EXPECT_EQ(dialog->PlayHintButton().geometry(), QRect(16, 270, 90, 28));
    EXPECT_EQ(dialog->CollapseButton().geometry(), QRect(120, 270, 90, 28));
    // Nothing to press until the buttons timer has seen the game window.
    EXPECT_FALSE(dialog->ShowHintButton().isEnabled());
    EXPECT_FALSE(dialog->PlayHintButton().isEnabled());
    EXPECT_EQ(dialog->ShowHintButton().ShownPicture(), ButtonPicture::Disabled);
    // One tick with its answers taken is enough to enable the hint buttons.
    dialog->OnButtonsTimer();
    test::FinishHintCommands(dialog->Controller());
    EXPECT_TRUE(dialog->ShowHintButton().isEnabled());
    EXPECT_TRUE(dialog->PlayHintButton().isEnabled());
    EXPECT_EQ(dialog->StatusText(0), dialog->Board().StatusText());
    // A pane index of 2 is refused with false; the panes read in these tests are 0 and 1.
    EXPECT_FALSE(dialog->SetStatusText(2, "x"));
}

TEST_F(MainWindowTest, ShowHintMarksTheHintedPlayOnThePanel) {
    SettleOnTheGame();
    // Markers are switched off for the first picture, so that any difference in the second comes
    // from ShowHint turning them on.
    dialog->Board().showMarkers = false;
    dialog->Panel().Render();
    // Kept as an object of its own, since the panel is rendered again before the two are compared.
    const PixelBuffer before = dialog->Panel().Picture();
    dialog->ShowHint();
    test::FinishHintCommands(dialog->Controller());
    EXPECT_TRUE(dialog->Board().showMarkers);
    EXPECT_FALSE(dialog->Board().playMoves);
    const PanelSnapshot snapshot = TakePanelSnapshot(dialog->Board());
    ASSERT_FALSE(snapshot.hintPoints.empty());
    dialog->Panel().Render();
    const PixelBuffer& after = dialog->Panel().Picture();
    // The marker of the first play sits at its point; the panel changed there and only
    // within the markers' squares.
    const Point marker = {snapshot.hintPoints.front().x + PanelLayout::MarkerOffset.x,
                          snapshot.hintPoints.front().y + PanelLayout::MarkerOffset.y};
    // A pixel takes four bytes in its row; bytes 2, 1 and 0 make the colour and the fourth is left
    // out of the comparison.
    auto pixel = [](const PixelBuffer& b, int x, int y) {
        const std::uint8_t* p = b.Row(y) + 4 * x;
        return MakeColour(p[2], p[1], p[0]);
    };
    // Every changed pixel must lie in the 23 by 23 square of some hinted play, and those in the
    // first play's square are counted. The squares are half open: with left at 100, x runs from
    // 100 to 122.
    int changedNearFirst = 0;
    for (int y = 0; y < after.height; ++y) {
        for (int x = 0; x < after.width; ++x) {
            if (pixel(before, x, y) == pixel(after, x, y)) {
                continue;
            }
            bool inSomeMarker = false;
            for (const Point& point : snapshot.hintPoints) {
                const int left = point.x + PanelLayout::MarkerOffset.x;
                const int top = point.y + PanelLayout::MarkerOffset.y;
                inSomeMarker |= x >= left && x < left + 23 && y >= top && y < top + 23;
            }
            EXPECT_TRUE(inSomeMarker) << x << "," << y;
            // The condition is a bool and adds 0 or 1.
            changedNearFirst +=
                x >= marker.x && x < marker.x + 23 && y >= marker.y && y < marker.y + 23;
        }
    }
    // More than 20 of the square's 529 pixels must differ, so a few stray ones do not pass for a
    // marker.
    EXPECT_GT(changedNearFirst, 20);
}

TEST_F(MainWindowTest, PlayHintClicksThePlayOnTheGame) {
    SettleOnTheGame();
    // Drops what was logged while settling, so that the log read below holds the input of
    // PlayHint.
    Sim().ClearInputLog();
    dialog->PlayHint();
    test::FinishHintCommands(dialog->Controller());
    EXPECT_TRUE(dialog->Board().playMoves);
    const auto log = Sim().InputLog();
    int clicks = 0;
    for (const SimInputRecord& record : log) {
        // Gives null for a record of another kind of input, which is then skipped; moves and
        // releases are not counted either.
        const auto* mouse = std::get_if<MouseInput>(&record.input);
        if (mouse != nullptr && mouse->action == MouseAction::ButtonDown) {
            EXPECT_EQ(record.target, dialog->Desktop().tableWindow);
            ++clicks;
        }
    }
    EXPECT_GT(clicks, 0);
}

TEST_F(MainWindowTest, CollapseAndExpandMoveTheButtonsAndWriteTheSetting) {
    const QRect collapseButton = dialog->CollapseButton().geometry();
    dialog->OnButtonsTimer();
    dialog->CollapseExpand();
    EXPECT_FALSE(dialog->Expanded());
    // The client loses 234 pixels and the buttons move up by the same amount. The collapse button
    // goes from y 270 to 36 and ends at 64 of the remaining 94, so the 30 pixels below it are
    // kept.
    EXPECT_EQ(dialog->Client().size(), QSize(227, 328 - 234));
    EXPECT_EQ(dialog->height(), 328 - 234 + dialog->MenuBar().height());
    EXPECT_TRUE(dialog->Panel().isHidden());
    EXPECT_EQ(dialog->CollapseButton().geometry(), collapseButton.translated(0, -234));
    EXPECT_EQ(dialog->CollapseButton().text(), QString("Expand"));
    EXPECT_FALSE(dialog->ShowHintButton().isEnabled());
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(CConfig(iniPath).GetInt("WINDOW", "EXPANDED", -1), 0);

    dialog->CollapseExpand();
    EXPECT_TRUE(dialog->Expanded());
    EXPECT_EQ(dialog->Client().size(), QSize(227, 328));
    EXPECT_EQ(dialog->CollapseButton().geometry(), collapseButton);
    EXPECT_EQ(dialog->CollapseButton().text(), QString("Collapse"));
    EXPECT_EQ(CConfig(iniPath).GetInt("WINDOW", "EXPANDED", -1), 1);
    // The options were read, not rewritten.
    EXPECT_EQ(CConfig(iniPath).GetInt("OPTIONS", "AlwaysHint", -1), 0);
}

TEST_F(MainWindowTest, AutoPlayButtonStartsAndStopsARunWithItsTimers) {
    dialog->OnButtonsTimer();
    test::FinishHintCommands(dialog->Controller());
    ASSERT_TRUE(dialog->AutoPlayButton().isEnabled());
    // The same button starts and stops the run; its text tells which comes next.
    dialog->AutoPlayButton().click();
    EXPECT_TRUE(dialog->Controller().Running());
    EXPECT_EQ(dialog->AutoPlayButton().text(), QString("Stop"));
    // Timers 1000 and 2000 belong to the run: they are active after the start and gone after the
    // stop.
    EXPECT_TRUE(dialog->TimerActive(1000));
    EXPECT_TRUE(dialog->TimerActive(2000));
    EXPECT_FALSE(dialog->ShowHintButton().isEnabled());
    EXPECT_EQ(dialog->StatusText(1), "00:00:00");
    dialog->AutoPlayButton().click();
    EXPECT_FALSE(dialog->Controller().Running());
    EXPECT_EQ(dialog->AutoPlayButton().text(), QString("Start"));
    EXPECT_FALSE(dialog->TimerActive(1000));
    EXPECT_FALSE(dialog->TimerActive(2000));
    EXPECT_TRUE(dialog->TimerActive(4002));  // the window's own timers go on
    EXPECT_TRUE(dialog->TimerActive(5023));
    EXPECT_TRUE(dialog->ShowHintButton().isEnabled());
    EXPECT_EQ(dialog->StatusText(0), "Monitoring game");
}

TEST_F(MainWindowTest, ApplySettingsRaisesASlowPlaySpeedInMemoryOnly) {
    // Has to be in the file before the next window is built, since the fixture's first window was
    // built without it.
    CConfig(iniPath).WriteInt("OPTIONS", "PlaySpeed", 150);
    // The new window is complete before the assignment destroys the old one, so both exist for a
    // moment on the same settings file.
    dialog = std::make_unique<CReruZidavodovDlg>(MakePracticeDesktop(3), iniPath, 96);
    // The 150 from the file becomes 200 in the options, while the file keeps its 150.
    EXPECT_EQ(dialog->Options().PlaySpeed, 200);
    EXPECT_EQ(CConfig(iniPath).GetInt("OPTIONS", "PlaySpeed", -1), 150);
    EXPECT_FALSE(dialog->Board().showMarkers);
}

// Escape ends the program as the close box and the tray menu's Exit do, also with the
// focus on a control.
TEST_F(MainWindowTest, EscapeClosesTheWindowLikeTheCloseBoxAndExit) {
    // Escape is sent to the control with the focus, not to the window, so it has to find its way
    // up from the button.
    const std::pair<const char*, std::function<void(CReruZidavodovDlg&)>> ways[] = {
        {"close box", [](CReruZidavodovDlg& window) { window.close(); }},
        {"tray Exit", [](CReruZidavodovDlg& window) { window.RunCommand(MenuIds::Exit); }},
        {"Escape",
         [](CReruZidavodovDlg&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
    };
    for (const auto& [name, closeIt] : ways) {
        // Each way needs a window of its own, as the one before has been closed.
        dialog = std::make_unique<CReruZidavodovDlg>(MakePracticeDesktop(3), iniPath, 96);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get())) << name;
        SettleOnTheGame();
        // A disabled widget does not accept the focus, so the game must have been seen, and the
        // button enabled, before this.
        dialog->ShowHintButton().setFocus();
        ASSERT_EQ(QApplication::focusWidget(), &dialog->ShowHintButton()) << name;
        closeIt(*dialog);
        EXPECT_FALSE(dialog->isVisible()) << name;
    }
}

// Closing the window during a run ends the run as Stop does, so that its summary and report
// are not lost.
TEST_F(MainWindowTest, ClosingTheWindowDuringARunEndsItWithItsSummary) {
    std::vector<RunSummary> ended;
    // The callback writes to a local that is gone before TearDown destroys the window, so the run
    // has to end within the test body.
    dialog->Controller().onRunEnded = [&ended](const RunSummary& summary) {
        ended.push_back(summary);
    };
    dialog->show();
    dialog->OnButtonsTimer();
    test::FinishHintCommands(dialog->Controller());
    dialog->AutoPlayButton().click();
    ASSERT_TRUE(dialog->Controller().Running());
    dialog->close();
    EXPECT_FALSE(dialog->Controller().Running());
    EXPECT_FALSE(dialog->Board().WorkerRunning());
    // Exactly one summary: closing must neither lose it nor report it twice.
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended.front().end, RunEnd::None);
}

// The ticker sits at the status line's right end and reads its file from the site the
// settings name; with no site set it fetches nothing.
TEST_F(MainWindowTest, TickerRunsFromTheSiteInTheSettings) {
    dialog->StartTicker();
    ASSERT_NE(dialog->Ticker(), nullptr);
    // That is x 142 and y 308, leaving 2 pixels to the right of the ticker and 6 below it.
    EXPECT_EQ(dialog->Ticker()->geometry(), QRect(227 - 85, 328 - 20, 83, 14));
    EXPECT_FALSE(dialog->Ticker()->Running());

    test::LocalHttpServer server;
    ASSERT_TRUE(server.Listening());
    // The server matches the path exactly and answers others with 404, so this also fixes the path
    // the ticker adds to the site. The two dates span 2000 to 2099, so the text is current
    // whenever the test runs.
    server.Set("/tickertext/ticker.txt",
               test::LocalHttpServer::File(
                   "1/1/2000 12:00 AM\r\n12/31/2099 11:59 PM\r\n600\r\nCARD\r\nNews\r\n"));
    CConfig(iniPath).WriteString("OPTIONS", "TickerSite", server.Url("/").toStdString());
    dialog->StartTicker();
    // The server and the download share this thread's event loop, which qWaitFor keeps running; a
    // plain sleep would stop both.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->Ticker()->Text().isEmpty(); }, 5000))
        << dialog->Ticker()->LastError().toStdString();
    EXPECT_EQ(dialog->Ticker()->Text(), "News");
    EXPECT_EQ(server.Requests(), 1);
}

}  // namespace
}  // namespace tarnwick
