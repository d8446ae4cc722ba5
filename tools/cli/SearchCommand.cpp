#include "tools/cli/SearchCommand.h"

#include <iostream>

#include "game/GameJson.h"
#include "game/MoveSearch.h"
#include "tools/cli/SubCommand.h"

namespace tarnwick {

namespace {

constexpr int DefaultMaxDepth = 8;
// Nine plays is the deepest the hint search ever looks; deeper searches grow too quickly.
constexpr int DeepestMaxDepth = 8;

const char* const Usage =
    "usage: tarnwick-cli search [--max-depth D] [--engine fast|reference] POSITION.json\n"
    "\n"
    "Searches a position for the best line of exactly D + 1 plays and prints one JSON\n"
    "object: {\"result\": N, \"lineCount\": L, \"revealLineCount\": R, \"line\": [...]}.\n"
    "N is the number of first plays that lead to a full-length line (0: none exists),\n"
    "L the number of candidate lines compared and R those that turn a face-down card.\n"
    "\n"
    "  --max-depth D   search depth, 0 to 8 (default 8: lines of nine plays)\n"
    "  --engine E      fast (default) or reference: the plain search the fast one is\n"
    "                  checked against; both give the same answer\n"
    "  --text          print the line as readable text instead of JSON\n"
    "  --help          show this text\n"
    "\n"
    "Bad input gives a one-line error on stderr and exit status 2.\n";

std::string CardName(const Card& card) {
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
    if (move.isStarMove) {
        return "spend a star (click " + std::to_string(move.clickX) + ", " +
               std::to_string(move.clickY) + ")";
    }
    std::string text = "play the " + CardName(move.card) + " from row " + std::to_string(move.row) +
                       " (click " + std::to_string(move.clickX) + ", " +
                       std::to_string(move.clickY) + ")";
    if (move.cardsFreed > 0) {
        text += ", frees " + std::to_string(move.cardsFreed);
    }
    return text;
}

void PrintText(int result, const std::vector<Move>& line) {
    if (result == 0) {
        std::cout << "No line of the requested length exists.\n";
        return;
    }
    std::cout << "Best of " << result << " candidate first plays, " << line.size() << " plays:\n";
    for (size_t i = 0; i < line.size(); ++i) {
        std::cout << "  " << i + 1 << ". " << DescribeMove(line[i]) << '\n';
    }
    std::cout << "Hint: " << DescribeMove(line.front()) << '\n';
}

}  // namespace

int RunSearchCommand(const std::vector<std::string>& args) {
    int maxDepth = DefaultMaxDepth;
    bool asText = false;
    SearchOptions options;
    std::string positionPath;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << Usage;
            return ExitOk;
        }
        if (arg == "--max-depth") {
            if (i + 1 >= args.size()) {
                return ReportBadInput("search: --max-depth needs a value");
            }
            if (!ParseNumber(args[++i], 0, DeepestMaxDepth, maxDepth)) {
                return ReportBadInput("search: --max-depth must be a whole number from 0 to " +
                                      std::to_string(DeepestMaxDepth));
            }
        } else if (arg == "--engine") {
            if (i + 1 >= args.size()) {
                return ReportBadInput("search: --engine needs a value");
            }
            const std::string& name = args[++i];
            if (name == "fast") {
                options.engine = SearchEngine::Fast;
            } else if (name == "reference") {
                options.engine = SearchEngine::Reference;
            } else {
                return ReportBadInput("search: --engine must be fast or reference");
            }
        } else if (arg == "--text") {
            asText = true;
        } else if (arg.starts_with("-") && arg != "-") {
            return ReportBadInput("search: unknown option " + arg + " (try --help)");
        } else if (positionPath.empty()) {
            positionPath = arg;
        } else {
            return ReportBadInput("search: only one position file may be given");
        }
    }
    if (positionPath.empty()) {
        return ReportBadInput("search: no position file given (try --help)");
    }

    CardsData state;
    std::string error;
    if (!LoadPositionFile(positionPath, state, error)) {
        return ReportBadInput("search: " + error);
    }

    std::vector<Move> line;
    const SearchCounts counts = SearchLine(state, line, maxDepth, options);
    if (asText) {
        PrintText(counts.result, line);
        return ExitOk;
    }
    const Json answer{{"result", counts.result},
                      {"lineCount", counts.lineCount},
                      {"revealLineCount", counts.revealLineCount},
                      {"line", MovesToJson(line)}};
    std::cout << answer.dump() << '\n';
    return ExitOk;
}

}  // namespace tarnwick
