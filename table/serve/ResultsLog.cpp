/*
 * Writes finished games to a file as JSON, one object a line. Open must succeed before Append;
 * Line builds the text without touching the file.
 */
#include "table/serve/ResultsLog.h"

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "table/TableLayout.h"

namespace tarnwick {

Expected<void> ResultsLog::Open(const std::filesystem::path& path) {
    // Appending keeps the games of earlier runs.
    file.open(path, std::ios::out | std::ios::app);
    if (!file.is_open()) {
        return Fail("can't open the results file " + path.string() + ": " + std::strerror(errno));
    }
    return {};
}

bool ResultsLog::Append(const GameRecord& record) {
    file << Line(record) << '\n';
    file.flush();
    // A failed stream stays failed, so after one false the later calls return false too.
    return file.good();
}

std::string ResultsLog::Line(const GameRecord& record) {
    const FinishedGame& game = record.game;
    // The ordered type keeps the keys in the order written here, and dump without an indent stays
    // on one line.
    return nlohmann::ordered_json{{"game", record.counters.gamesPlayed},
                                  {"seed", game.seed},
                                  {"layout", std::string(TableLayoutName(game.layout))},
                                  {"won", game.cleared},
                                  {"cardsCleared", game.cardsCleared},
                                  {"cardsDealt", game.cardsDealt},
                                  {"plays", game.actions},
                                  {"score", game.score},
                                  {"tokens", record.counters.ShownTokens()},
                                  {"best", record.counters.bestTokens}}
        .dump();
}

}  // namespace tarnwick
