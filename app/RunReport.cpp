/*
 * Turns the summary of an auto-play run into JSON or a readable line, and saves the JSON through a
 * temporary file.
 */
#include "app/RunReport.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

namespace tarnwick {

std::string RunReportJson(const RunSummary& summary) {
    const GameCounters& counters = summary.counters;
    // The ordered type keeps the keys as listed here; the plain json type would sort them by name.
    return nlohmann::ordered_json{
        {"end", summary.end == RunEnd::None ? "stopped" : RunEndName(summary.end)},
        {"elapsedMs", summary.elapsedMs},
        {"cycles", summary.cycles},
        {"games", counters.gamesPlayed},
        // The panel's Tokens: the last game's score is banked only when the next one starts.
        {"tokens", counters.ShownTokens()},
        {"best", counters.bestTokens}}
        .dump();
}

std::string RunSummaryLine(const RunSummary& summary) {
    const GameCounters& counters = summary.counters;
    return "Run ended (" +
           std::string(summary.end == RunEnd::None ? "stopped" : RunEndName(summary.end)) +
           ") after " + AutoPlayController::FormatElapsed(summary.elapsedMs) + ": " +
           std::to_string(counters.gamesPlayed) + " games, " +
           std::to_string(counters.ShownTokens()) + " tokens, best " +
           std::to_string(counters.bestTokens) + ".";
}

bool WriteRunReport(const std::filesystem::path& path, const RunSummary& summary) {
    std::filesystem::path temporary = path;
    // The temporary file lies in the same folder as the target, so the rename does not have to
    // cross file systems.
    temporary += ".part";
    {
        // The inner block closes the stream before the rename. A failed write returns early and
        // leaves the previous report in place.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << RunReportJson(summary) << '\n';
        if (!file.good()) {
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    return !error;
}

}  // namespace tarnwick
