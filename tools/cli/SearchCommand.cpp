/*
 * Loads a position file, searches it once and prints the best line found as JSON or as numbered
 * text. Depth counts from zero, so a line has one play more than the depth: 8 asks for nine plays.
 * One SearchLine call gives both the counts and the moves, which then go to MovesToJson or, with
 * --text, to PrintText.
 */
#include "tools/cli/SearchCommand.h"

#include <iostream>
#include <optional>
#include <string_view>

#include "game/GameJson.h"
#include "game/MoveSearch.h"
#include "tools/cli/CommandLine.h"
#include "tools/cli/SubCommand.h"

namespace tarnwick {

namespace {

// Equal to the deepest depth allowed, so --max-depth can only make the search shallower.
constexpr int DefaultMaxDepth = 8;
// Nine plays is the deepest the hint search ever looks; deeper searches grow too quickly.
constexpr int DeepestMaxDepth = 8;

const char* const Description =
    "Searches a position for the best line of exactly D + 1 plays and prints one JSON\n"
    "object: {\"result\": N, \"lineCount\": L, \"revealLineCount\": R, \"line\": [...]}.\n"
    "N is the number of first plays that lead to a full-length line (0: none exists),\n"
    "L the number of candidate lines compared and R those that turn a face-down card.\n";

// Matches the exact lower-case names; other text, "Fast" included, gives nullopt, which marks it
// as no valid choice.
std::optional<SearchEngine> SearchEngineFromName(std::string_view name) {
    if (name == "fast") {
        return SearchEngine::Fast;
    }
    if (name == "reference") {
        return SearchEngine::Reference;
    }
    return std::nullopt;
}

std::string CardName(const Card& card) {
    // Special cards are marked by reserved values in the same field as the numbers, so they are
    // sorted out first. They are named without a colour; a red card of value 7 becomes "red 7".
    switch (card.value) {
        case StarCard:
            return "star card";
        case WildCard:
            return "wild card";
        case TopCard:
            return "top card";
        default:
            return std::string(card.IsRed() ? "red " : "black ") + std::to_string(card.value);
    }
}

std::string DescribeMove(const Move& move) {
    // Spending a star plays no card, so this returns before card, row and cardsFreed are used.
    if (move.isStarMove) {
        return "spend a star (click " + std::to_string(move.clickX) + ", " +
               std::to_string(move.clickY) + ")";
    }
    std::string text = "play the " + CardName(move.card) + " from row " + std::to_string(move.row) +
                       " (click " + std::to_string(move.clickX) + ", " +
                       std::to_string(move.clickY) + ")";
    // A play that frees nothing gets no ending; otherwise the text ends like "(click 120, 80),
    // frees 2".
    if (move.cardsFreed > 0) {
        text += ", frees " + std::to_string(move.cardsFreed);
    }
    return text;
}

void PrintText(int result, const std::vector<Move>& line) {
    // Returning here also protects line.front() below, which is undefined on an empty vector. For
    // other results the caller must pass a line with at least one move.
    if (result == 0) {
        std::cout << "No line of the requested length exists.\n";
        return;
    }
    std::cout << "Best of " << result << " candidate first plays, " << line.size() << " plays:\n";
    for (size_t i = 0; i < line.size(); ++i) {
        std::cout << "  " << i + 1 << ". " << DescribeMove(line[i]) << '\n';
    }
    // The hint is the first play of the line, the one to make now.
    std::cout << "Hint: " << DescribeMove(line.front()) << '\n';
}

}  // namespace

int RunSearchCommand(const std::vector<std::string>& args) {
    int maxDepth = DefaultMaxDepth;
    bool asText = false;
    SearchOptions options;
    std::filesystem::path positionPath;
    CommandLine commandLine("tarnwick-cli", "search", Description);
    commandLine.AddPositional("POSITION.json", positionPath,
                              "the position (the README's \"Position files\" has the format)");
    commandLine.AddNumber("--max-depth", maxDepth, 0, DeepestMaxDepth, "D",
                          "search depth, 0 to 8 (default 8: lines of nine plays)");
    // The name is converted by SearchEngineFromName; when the option is absent, options.engine
    // keeps the default set in SearchOptions.
    commandLine.AddChoice("--engine", options.engine, SearchEngineFromName, "fast or reference",
                          "E",
                          "fast (default) or reference: the plain search the fast one is checked "
                          "against; both give the same answer");
    commandLine.AddFlag("--text", asText, "print the line as readable text instead of JSON");
    commandLine.SetClosingText("Bad input gives a one-line error on stderr and exit status 2.");
    if (const std::optional<int> status = commandLine.Parse(args)) {
        return *status;
    }

    Expected<CardsData> loaded = LoadPositionFile(positionPath);
    if (!loaded) {
        return commandLine.Refuse(loaded.ErrorText());
    }
    // A reference into `loaded`, not a copy, so `loaded` must stay alive during the search.
    CardsData& state = *loaded;

    std::vector<Move> line;
    // `line` goes in empty and is filled by the search. A result of 0 is a valid answer, not an
    // error: both output forms still end with ExitOk.
    const SearchCounts counts = SearchLine(state, line, maxDepth, options);
    if (asText) {
        PrintText(counts.result, line);
        return ExitOk;
    }
    // The nested braces become an object because each inner list is a pair that starts with a
    // string; an entry of another form would turn the whole value into an array.
    const Json answer{{"result", counts.result},
                      {"lineCount", counts.lineCount},
                      {"revealLineCount", counts.revealLineCount},
                      {"line", MovesToJson(line)}};
    std::cout << answer.dump() << '\n';
    return ExitOk;
}

}  // namespace tarnwick
