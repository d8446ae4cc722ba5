/*
 * Turns a table's results file into the games finished since this run began. The constructor notes
 * how many lines the file already holds. Each FinishedGames call rereads it, drops that many from
 * the front and parses the rest; without a file it answers nullopt.
 */
#include "practice/DisplayTarget.h"

#include <fstream>
#include <string>

#include "game/GameJson.h"
#include "table/TableLayout.h"

namespace tarnwick {

namespace {

// A file that does not exist or cannot be opened gives no lines, the same as an empty one.
std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

std::vector<FinishedGame> ParseTableResults(const std::vector<std::string>& lines) {
    std::vector<FinishedGame> games;
    for (const std::string& line : lines) {
        const Json record = Json::parse(line, nullptr, false);
        // With exceptions off, parse returns a discarded value for broken JSON. Stopping here
        // instead of skipping the line keeps the result an unbroken run of games from the oldest.
        if (record.is_discarded() || !record.is_object()) {
            break;
        }
        try {
            FinishedGame game;
            game.seed = record.at("seed").get<std::uint64_t>();
            const std::optional<TableLayout> layout =
                TableLayoutFromName(record.at("layout").get<std::string>());
            if (!layout) {
                break;
            }
            game.layout = *layout;
            game.cleared = record.at("won").get<bool>();
            game.cardsCleared = record.at("cardsCleared").get<std::int32_t>();
            // An absent cardsDealt or plays reads as 0, while one of the wrong type still throws
            // and ends the reading.
            game.cardsDealt = record.value("cardsDealt", 0);
            game.actions = record.value("plays", 0);
            game.score = record.at("score").get<std::int32_t>();
            games.push_back(game);
        } catch (const Json::exception&) {
            break;  // a field missing or of the wrong type: not a record this reader knows
        }
    }
    return games;
}

DisplayTarget::DisplayTarget(Desktop& display, std::optional<std::filesystem::path> results,
                             std::function<bool()> stop)
    : desktop(display), tableResults(std::move(results)), stopRequested(std::move(stop)) {
    if (tableResults) {
        linesBefore = ReadLines(*tableResults).size();
    }
}

std::optional<std::vector<FinishedGame>> DisplayTarget::FinishedGames() {
    if (!tableResults) {
        return std::nullopt;
    }
    std::vector<std::string> lines = ReadLines(*tableResults);
    // With 12 lines before and 15 now, the last 3 remain; min keeps the erase in range if the file
    // has become shorter.
    lines.erase(lines.begin(),
                lines.begin() + static_cast<std::ptrdiff_t>(std::min(linesBefore, lines.size())));
    return ParseTableResults(lines);
}

}  // namespace tarnwick
