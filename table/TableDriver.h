#pragma once

#include <cstdint>
#include "base/Expected.h"
#include "game/ScreenKind.h"
#include "table/PracticeTable.h"

namespace tarnwick {

// Runs a practice table with the simple player on a clock of the driver's own, which starts
// at `start` (the table's own start): to show a chosen moment of a game (the render
// command, the round-trip tests) or to play whole games.
class TableDriver {
  public:
    TableDriver(PracticeTable& table, std::uint32_t start);

    PracticeTable& Table() { return table; }
    const PracticeTable& Table() const { return table; }
    std::uint32_t Now() const { return now; }

    void Wait(std::uint32_t ms);
    // A click now on game-area pixel `pixel`; true when the table reacted.
    bool Click(Point pixel);
    // A click now at the game's click point `clickPoint`; true when the table reacted.
    bool ClickAt(Point clickPoint);
    // Waits out the splash and the loading screen and the first card's flight.
    void SkipToBoard();
    // One click of the simple player, then `wait` for what it set moving (a flight, or the
    // stock that deals by itself). False when the game is not on the board.
    bool Step(std::uint32_t wait = PracticeTable::FlightMs);
    // Answers the dialog when it shows.
    void CloseDialog();

    // From a new table: the player makes `moves` clicks on the board (dialogs are answered
    // and not counted; the game may end first), then the table is brought to `screen`:
    // the board at rest, a card in flight ("moving"), the dialog, or a screen of the game's
    // end and the next start. Fails with a reason when this deal never shows it.
    Expected<void> DriveTo(ScreenKind screen, std::int32_t moves);

  private:
    // Plays on until the game is over (or the dialog shows, when `stopAtDialog`).
    bool PlayOut(bool stopAtDialog);

    PracticeTable& table;
    std::uint32_t now;
};

}  // namespace tarnwick
