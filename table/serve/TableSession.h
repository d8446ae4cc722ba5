#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/GameCounters.h"
#include "platform/Geometry.h"
#include "table/PracticeTable.h"
#include "table/serve/GameRecord.h"

namespace tarnwick {

// The practice table as one sitting at it sees it: the games on the table and the counters
// that run across them, also across new games started before the last one ended. The
// window and the served page both play through it, so they count games the same way.
class TableSession {
  public:
    TableSession(const TableSettings& settings, std::uint32_t now);
    ~TableSession();
    TableSession(const TableSession&) = delete;
    TableSession& operator=(const TableSession&) = delete;

    // Moves the table on to `now`; the games that ended since the last call, oldest first,
    // each with the counters after it.
    std::vector<GameRecord> Advance(std::uint32_t now);
    // A press of the primary button on game-area pixel `pixel`.
    void Press(Point pixel, std::uint32_t now);
    // Leaves the game on the table unfinished and deals the next seed on a fresh table, as
    // reloading the game's page would. The counters go on.
    void NewGame(std::uint32_t now);

    const PracticeTable& Table() const { return *table; }
    // The seed the next fresh table deals first.
    std::uint64_t NextSeed() const { return settings.seed; }
    const GameCounters& Counters() const { return counters; }

  private:
    TableSettings settings;
    std::unique_ptr<PracticeTable> table;
    std::size_t reportedGames = 0;  // of the current table's finished games
    GameCounters counters;
};

}  // namespace tarnwick
