#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/CardNode.h"
#include "game/GameCounters.h"
#include "platform/Geometry.h"
#include "table/PracticeGame.h"
#include "table/TableLayout.h"
#include "table/TableView.h"
#include "table/art/TableSkin.h"

namespace tarnwick {

// Which part of its life the practice table is in. Every timed phase moves on by itself on
// the clock; the others wait for a click.
enum class TablePhase {
    Splash,       // before the first game (screen 1), timed
    Loading,      // after the splash (screen 3), timed
    Playing,      // the board: plays, deals, stars, Undo
    OkDialog,     // a dialog over the board, closed by its OK button
    GameOver,     // the finished board stays a moment, timed
    ScoreScreen,  // the score (screen 5), timed
    PlayAgain,    // the play-again button beside the game area, waits for its click
    Interlude,    // between games (screen 2), timed
};

// How one game on the table ended, for reports and for checking a player's counters.
struct FinishedGame {
    std::uint64_t seed = 0;
    TableLayout layout = TableLayout::Columns;
    bool cleared = false;
    std::int32_t cardsDealt = 0;    // layout cards at the start
    std::int32_t cardsCleared = 0;  // layout cards played or collected
    std::int32_t score = 0;
    std::int32_t actions = 0;  // clicks the board took: plays, deals, stars, Undo
    std::uint32_t endTick = 0;
};

struct TableSettings {
    std::uint64_t seed = 1;  // the first game deals this seed, the next one seed + 1, ...
    // The layout of every game; without one, each deal takes LayoutForSeed of its seed.
    std::optional<TableLayout> layout;
    // How the table is drawn; the games are the same in every skin.
    TableSkin skin = TableSkin::Practice;
};

// The practice table: games of Golf Solitaire one after another, with the screens between
// them, driven by a clock (milliseconds, wrapping like a tick count) and by clicks on
// game-area pixels. It produces a TableView of each moment for the painter.
//
// A play or a deal sends the card flying to the waste for FlightMs; clicks during a flight
// are ignored. The alternate layout gives the reader no motion signal, so there cards land
// at once. When the stock falls to LowStockWarning cards the OK dialog tells so, once a
// game. A game ends when the layout is cleared, when the stock button (shown in the
// standard layout once the stock is empty) is pressed, or when nothing can change the game
// any more. In the alternate layout the reader sees neither stock nor stock button, so there
// the stock takes no clicks and deals by itself when no play is left.
class PracticeTable {
  public:
    static constexpr std::uint32_t SplashMs = 2000;
    static constexpr std::uint32_t LoadingMs = 1200;
    static constexpr std::uint32_t FlightMs = 300;
    static constexpr std::uint32_t AutoDealMs = 600;
    static constexpr std::uint32_t GameOverMs = 1000;
    static constexpr std::uint32_t ScoreScreenMs = 2500;
    static constexpr std::uint32_t InterludeMs = 1200;
    static constexpr std::int32_t LowStockWarning = 5;

    PracticeTable(const TableSettings& settings, std::uint32_t now);
    ~PracticeTable();
    PracticeTable(const PracticeTable&) = delete;
    PracticeTable& operator=(const PracticeTable&) = delete;

    // Moves the timed phases and flights on to `now`. Time never runs backwards: a `now`
    // before the last one counts as no time passed.
    void Update(std::uint32_t now);
    // A click on game-area pixel `pixel` (the play-again button lies outside the area).
    // Returns whether the table reacted.
    bool ClickPixel(Point pixel, std::uint32_t now);
    // A click at the game's click point (x, y), which lands on pixel (x - 8, y - 6).
    bool ClickAt(Point clickPoint, std::uint32_t now);

    // The moment as of the last Update or click.
    TableView View() const;

    TablePhase Phase() const { return phase; }
    bool IsFlying() const { return flight.has_value(); }
    // The game on the board (the last one while the screens after it show); null before
    // the first deal.
    const PracticeGame* Game() const { return game.get(); }
    std::uint64_t GameSeed() const { return gameSeed; }

    // The table's own counters of its finished games; the last game's score is the one its
    // end screens show.
    const GameCounters& Counters() const { return counters; }
    const std::vector<FinishedGame>& FinishedGames() const { return finishedGames; }

    // Where the play-again button beside the game area takes clicks, in game-area pixels.
    static Rect PlayAgainArea();

  private:
    struct Flight {
        Card card;  // as it lay before it flew
        Card wasteBefore;
        std::uint32_t start = 0;
    };

    void Enter(TablePhase next, std::uint32_t at);
    void StartGame(std::uint32_t at);
    // One step of the board's own life; false when nothing more happens before `now`.
    bool AdvancePlaying(std::uint32_t now);
    void FinishGame(std::uint32_t at);
    void Launch(const Card& card, const Card& wasteBefore, std::uint32_t at);
    void Deal(std::uint32_t at);
    bool ClickBoard(Point pixel, std::uint32_t now);
    const CardNode* TopCardAt(Point pixel) const;
    bool StockButtonShown() const;

    TableSettings settings;
    TablePhase phase = TablePhase::Splash;
    std::uint32_t phaseStart = 0;
    std::uint32_t clock = 0;
    std::uint64_t gameSeed = 0;
    std::unique_ptr<PracticeGame> game;
    std::optional<Flight> flight;
    std::uint32_t restSince = 0;  // when the board last changed
    bool warningDue = false;
    bool warningShown = false;
    GameCounters counters;
    std::int32_t actions = 0;  // board clicks taken in the current game
    std::vector<FinishedGame> finishedGames;
};

}  // namespace tarnwick
