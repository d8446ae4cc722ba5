/*
 * Plays one table at a time and keeps counters that outlive it. Advance turns newly finished games
 * into records, and NewGame swaps the table for a fresh one.
 */
#include "table/serve/TableSession.h"

namespace tarnwick {

TableSession::TableSession(const TableSettings& settings, std::uint32_t now)
    : settings(settings), table(std::make_unique<PracticeTable>(settings, now)) {}

TableSession::~TableSession() = default;

std::vector<GameRecord> TableSession::Advance(std::uint32_t now) {
    table->Update(now);
    std::vector<GameRecord> records;
    const std::vector<FinishedGame>& finished = table->FinishedGames();
    for (; reportedGames < finished.size(); ++reportedGames) {
        // Counting comes before the copy, so each record includes its own game.
        counters.CountGame(finished[reportedGames].score);
        records.push_back({finished[reportedGames], counters});
    }
    return records;
}

void TableSession::Press(Point pixel, std::uint32_t now) {
    table->ClickPixel(pixel, now);
}

void TableSession::NewGame(std::uint32_t now) {
    // Before the first deal the table's own seed is the one that was about to be dealt.
    settings.seed = (table->Game() != nullptr ? table->GameSeed() : settings.seed) + 1;
    table = std::make_unique<PracticeTable>(settings, now);
    // The fresh table's list starts again, and an old index would skip its first games.
    reportedGames = 0;
}

}  // namespace tarnwick
