/*
 * Plays the same seeded deals through several players and reports how each one fared, as a text
 * table or as one JSON object. RunBaselinesCommand reads the options into a BaselineSettings and
 * hands it to RunBaselines, which returns one LayoutFigures per layout; PrintText or PrintJson
 * then writes them to stdout. Progress and refusals go to stderr, so stdout can be piped. The
 * contenders of a LayoutFigures line up by index with AllContenders, and a contender with no games
 * was left out of the run and is skipped in both outputs.
 */
#include "tools/cli/BaselinesCommand.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string_view>

#include "game/GameJson.h"
#include "practice/players/BaselineRun.h"
#include "tools/cli/CommandLine.h"
#include "tools/cli/GameOptions.h"
#include "tools/cli/StrategyOption.h"
#include "tools/cli/SubCommand.h"
#include "tools/cli/TextColumns.h"

namespace tarnwick {

namespace {

// Upper limit for --games. It counts deals per layout, so a run over several layouts plays a
// multiple of it.
constexpr std::int32_t MaxGames = 100'000;

// Feeds only the help text. The result rows take their names from ContenderName and ContenderKey,
// so a change to the contenders has to be repeated here by hand.
constexpr TextRow Players[] = {
    {"clairvoyant solver",
     "an exact whole-game search that sees the face-down cards and the stock: where it "
     "completes, no player can score more on the deal"},
    {"Tarnwick (model, no pixels)", "the assistant's specified choice of play (no probing)"},
    {"specified (screen)",
     "the assistant itself with the specified strategy, through pixels and clicks on the "
     "simulated desktop, as 'play' runs it"},
    {"Tarnwick strong (no pixels)",
     "the assistant's strong strategy: sampled deals of the unseen cards, each solved exactly"},
    {"strong (screen)", "the assistant itself with the strong strategy, through the screen"},
    {"greedy", "the best single play, else a useful star, else a deal"},
    {"random", "any legal action, seeded by the deal"},
};

// A function and not a constant, because the table of players is laid out in columns at run time.
std::string Description() {
    return "Plays seeded deals of the practice table's engine, without pixels, with:\n" +
           FormatColumns(Players) +
           "and prints per layout the win rate (layouts cleared), the average score and the "
           "time per game, and for the screen players the hint time (p50 and p99 on the wall "
           "clock, and the p99 of the processor time the hint's thread used). Everything "
           "but the times is the same for the same arguments.\n";
}

// Formats with a fixed number of decimals, so Fixed(66.666, 1) gives "66.7". The text is cut at 31
// characters if it would be longer.
std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// All layouts added up, for the summary line of a run over several layouts.
LayoutFigures Total(const std::vector<LayoutFigures>& figures) {
    // The layout field keeps its default here and means nothing in a total; PrintRows gets its
    // label separately for that reason.
    LayoutFigures total;
    for (const LayoutFigures& layout : figures) {
        total.boundsCut += layout.boundsCut;
        for (std::size_t i = 0; i < ContenderCount; ++i) {
            ContenderFigures& sum = total.contenders[i];
            const ContenderFigures& part = layout.contenders[i];
            sum.games += part.games;
            sum.wins += part.wins;
            sum.totalScore += part.totalScore;
            sum.seconds += part.seconds;
            // The single hint times are pooled, not their percentiles: the p99 of all layouts
            // together can't be worked out from the p99 of each.
            sum.hintMs.insert(sum.hintMs.end(), part.hintMs.begin(), part.hintMs.end());
        }
    }
    return total;
}

// Prints one row per contender that played, then the solver's summary. Only the row at index 0
// carries the label, so the rows below it read as one group.
void PrintRows(std::string_view label, const LayoutFigures& figures) {
    for (std::size_t i = 0; i < ContenderCount; ++i) {
        const ContenderFigures& c = figures.contenders[i];
        if (c.games == 0) {
            continue;  // left out by --strategy
        }
        // Only players that go through the screen have hint times; for the others the last column
        // stays blank.
        const std::string hints = OnScreen(AllContenders[i])
                                      ? Fixed(c.HintMsAt(0.50), 1) + " / " +
                                            Fixed(c.HintMsAt(0.99), 1) + " / " +
                                            Fixed(c.HintMsAt(0.99, &HintMs::cpu), 1)
                                      : "";
        char line[200];
        // The names are copied into strings because %s needs a terminating zero, which a
        // string_view doesn't promise; the temporaries live until the call returns. The widths
        // must match the header in PrintText, where "%8s" covers "%7s" plus the percent sign here.
        // Longer rows are cut to the buffer.
        std::snprintf(line, sizeof line, "%-10s %-28s %6d %6d %7s%% %10s  | %10s %22s\n",
                      i == 0 ? std::string(label).c_str() : "",
                      std::string(ContenderName(AllContenders[i])).c_str(), c.games, c.wins,
                      Fixed(100 * c.WinRate(), 1).c_str(), Fixed(c.AverageScore(), 2).c_str(),
                      Fixed(c.MsPerGame(), 3).c_str(), hints.c_str());
        std::cout << line;
    }
    // The games of the contender at index 0 serve as the number of deals. With 200 deals and
    // boundsCut 3, the line says 197 of 200 were solved exactly.
    const std::int32_t deals = figures.contenders[0].games;
    std::cout << "           solved exactly " << deals - figures.boundsCut << " of " << deals
              << " deals (solver budget ran out on " << figures.boundsCut << ")\n";
}

void PrintText(const BaselineSettings& settings, const std::vector<LayoutFigures>& figures) {
    std::cout << "Baselines: " << settings.games << " deals per layout from seed " << settings.seed
              << ", solver budget " << settings.nodeBudget << " positions per search\n\n";
    char header[200];
    std::snprintf(header, sizeof header, "%-10s %-28s %6s %6s %8s %10s  | %10s %22s\n", "layout",
                  "player", "games", "wins", "win rate", "avg score", "ms/game",
                  "hint p50/p99/cpu p99");
    std::cout << header;
    for (const LayoutFigures& layout : figures) {
        PrintRows(TableLayoutName(layout.layout), layout);
    }
    // With a single layout the total would only repeat the rows just printed.
    if (figures.size() > 1) {
        PrintRows("all", Total(figures));
    }
    std::cout
        << "\nWhere the solver's budget ran out, its score is that of the best line it found,\n"
           "and its wins are the clears it found.\n";
}

// Builds three parallel structures: the results as an array of layouts, and two objects of times
// keyed by layout name and then by player key. With the times kept apart, the rest of the output
// can be compared between two runs with the same arguments.
void PrintJson(const BaselineSettings& settings, const std::vector<LayoutFigures>& figures) {
    Json layouts = Json::array();
    Json times = Json::object();
    Json hintTimes = Json::object();
    for (const LayoutFigures& layout : figures) {
        Json players = Json::array();
        Json layoutTimes = Json::object();
        Json layoutHints = Json::object();
        for (std::size_t i = 0; i < ContenderCount; ++i) {
            const ContenderFigures& c = layout.contenders[i];
            // A contender left out is absent from the JSON, not listed with zeros.
            if (c.games == 0) {
                continue;
            }
            const std::string key(ContenderKey(AllContenders[i]));
            players.push_back({{"player", key},
                               {"games", c.games},
                               {"wins", c.wins},
                               {"winRate", c.WinRate()},
                               {"totalScore", c.totalScore},
                               {"averageScore", c.AverageScore()}});
            layoutTimes[key] = c.MsPerGame();
            // If no screen player ran, the layout still gets an entry in hintMs, which is then an
            // empty object.
            if (OnScreen(AllContenders[i])) {
                layoutHints[key] = {{"p50", c.HintMsAt(0.50)},
                                    {"p99", c.HintMsAt(0.99)},
                                    {"cpuP99", c.HintMsAt(0.99, &HintMs::cpu)}};
            }
        }
        const std::string name(TableLayoutName(layout.layout));
        layouts.push_back(
            {{"layout", name}, {"boundsCut", layout.boundsCut}, {"players", players}});
        times[name] = layoutTimes;
        hintTimes[name] = layoutHints;
    }
    const Json answer{
        {"games", settings.games}, {"seed", settings.seed}, {"nodeBudget", settings.nodeBudget},
        {"layouts", layouts},      {"msPerGame", times},    {"hintMs", hintTimes}};
    std::cout << answer.dump(2) << '\n';
}

}  // namespace

int RunBaselinesCommand(const std::vector<std::string>& args) {
    // The settings start with the defaults of BaselineSettings, and options not given leave them
    // alone. The help texts below state those defaults by hand, so both must change together.
    BaselineSettings settings;
    bool asJson = false;
    CommandLine commandLine("tarnwick-cli", "baselines", Description());
    commandLine.AddNumber("--games", settings.games, 1, MaxGames, "N",
                          "deals per layout, seeds S to S + N - 1 (default 200)");
    // The minimum is written with its exact type because AddNumberAtLeast deduces one Number type
    // from both the variable and the minimum; a plain 0 would not compile.
    commandLine.AddNumberAtLeast("--seed", settings.seed, std::uint64_t{0}, "S",
                                 "the first deal's seed (default 1)");
    AddLayoutOption(commandLine, settings.layout, "all four");
    commandLine.AddNumberAtLeast(
        "--node-budget", settings.nodeBudget, std::int64_t{1}, "B",
        "positions each of the solver's two searches may expand per deal (default "
        "1000000); where it runs out, its figure is the score of the best line it "
        "found and the count of deals not solved says how often");
    AddStrategyOption(commandLine, settings.strategy,
                      "only this one of the assistant's strategies: specified (model) or strong "
                      "(default: both)");
    commandLine.AddFlag("--json", asJson,
                        "print one JSON object; the times are kept apart in 'msPerGame' and "
                        "'hintMs'");
    commandLine.SetClosingText(
        "Progress goes to stderr. Bad input gives a one-line error on stderr and exit status 2.");
    // A status means the help was printed or the arguments were refused, and nothing is to be
    // played.
    if (const std::optional<int> status = commandLine.Parse(args)) {
        return *status;
    }
    const std::vector<LayoutFigures> figures =
        RunBaselines(settings, [](std::int32_t done, std::int32_t total) {
            // Reports about every hundredth of the run, and its end. For 800 deals the step is 8;
            // for 50 deals 50 / 100 is 0, which max raises to 1 so that the remainder is never
            // taken by zero.
            if (done == total || done % std::max(1, total / 100) == 0) {
                std::cerr << "baselines: " << done << " of " << total << " deals\n";
            }
        });
    if (asJson) {
        PrintJson(settings, figures);
    } else {
        PrintText(settings, figures);
    }
    return ExitOk;
}

}  // namespace tarnwick
