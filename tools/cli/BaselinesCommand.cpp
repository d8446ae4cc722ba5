#include "tools/cli/BaselinesCommand.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <limits>
#include <string_view>

#include "game/GameJson.h"
#include "practice/players/BaselineRun.h"
#include "tools/cli/SubCommand.h"

namespace tarnwick {

namespace {

constexpr std::int32_t MaxGames = 100'000;

const char* const Usage =
    "usage: tarnwick-cli baselines [--games N] [--seed S] [--layout NAME] [--node-budget B]\n"
    "                              [--strategy specified|strong] [--json]\n"
    "\n"
    "Plays the same seeded deals of the practice table's engine, without pixels, with:\n"
    "  clairvoyant solver           an exact whole-game search that sees the face-down cards\n"
    "                               and the stock: where it completes, no player can score\n"
    "                               more on the deal\n"
    "  Tarnwick (model, no pixels)  the assistant's specified choice of play (no probing)\n"
    "  Tarnwick strong (no pixels)  the assistant's strong strategy: sampled deals of the\n"
    "                               unseen cards, each solved exactly\n"
    "  greedy                       the best single play, else a useful star, else a deal\n"
    "  random                       any legal action, seeded by the deal\n"
    "and prints per layout the win rate (layouts cleared), the average score and the time\n"
    "per game. Everything but the time is the same for the same arguments.\n"
    "\n"
    "  --games N        deals per layout, seeds S to S + N - 1 (default 200)\n"
    "  --seed S         the first deal's seed (default 1)\n"
    "  --layout NAME    columns, pyramid, mixed or alternate (default: all four)\n"
    "  --node-budget B  positions each of the solver's two searches may expand per deal\n"
    "                   (default 1000000); where it runs out, its figure is the score of\n"
    "                   the best line it found and the count of deals not solved says how\n"
    "                   often\n"
    "  --strategy NAME  only this one of the assistant's strategies: specified (model)\n"
    "                   or strong (default: both)\n"
    "  --json           print one JSON object; the times are kept apart in 'msPerGame'\n"
    "  --help           show this text\n"
    "\n"
    "Progress goes to stderr. Bad input gives a one-line error on stderr and exit status 2.\n";

std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// All layouts added up, for the summary line of a run over several layouts.
LayoutFigures Total(const std::vector<LayoutFigures>& figures) {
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
        }
    }
    return total;
}

void PrintRows(std::string_view label, const LayoutFigures& figures) {
    for (std::size_t i = 0; i < ContenderCount; ++i) {
        const ContenderFigures& c = figures.contenders[i];
        if (c.games == 0) {
            continue;  // left out by --strategy
        }
        char line[160];
        std::snprintf(line, sizeof line, "%-10s %-28s %6d %6d %7s%% %10s  | %10s\n",
                      i == 0 ? std::string(label).c_str() : "",
                      std::string(ContenderName(AllContenders[i])).c_str(), c.games, c.wins,
                      Fixed(100 * c.WinRate(), 1).c_str(), Fixed(c.AverageScore(), 2).c_str(),
                      Fixed(c.MsPerGame(), 3).c_str());
        std::cout << line;
    }
    const std::int32_t deals = figures.contenders[0].games;
    std::cout << "           solved exactly " << deals - figures.boundsCut << " of " << deals
              << " deals (solver budget ran out on " << figures.boundsCut << ")\n";
}

void PrintText(const BaselineSettings& settings, const std::vector<LayoutFigures>& figures) {
    std::cout << "Baselines: " << settings.games << " deals per layout from seed " << settings.seed
              << ", solver budget " << settings.nodeBudget << " positions per search\n\n";
    char header[160];
    std::snprintf(header, sizeof header, "%-10s %-28s %6s %6s %8s %10s  | %10s\n", "layout",
                  "player", "games", "wins", "win rate", "avg score", "ms/game");
    std::cout << header;
    for (const LayoutFigures& layout : figures) {
        PrintRows(TableLayoutName(layout.layout), layout);
    }
    if (figures.size() > 1) {
        PrintRows("all", Total(figures));
    }
    std::cout
        << "\nWhere the solver's budget ran out, its score is that of the best line it found,\n"
           "and its wins are the clears it found.\n";
}

void PrintJson(const BaselineSettings& settings, const std::vector<LayoutFigures>& figures) {
    Json layouts = Json::array();
    Json times = Json::object();
    for (const LayoutFigures& layout : figures) {
        Json players = Json::array();
        Json layoutTimes = Json::object();
        for (std::size_t i = 0; i < ContenderCount; ++i) {
            const ContenderFigures& c = layout.contenders[i];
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
        }
        const std::string name(TableLayoutName(layout.layout));
        layouts.push_back(
            {{"layout", name}, {"boundsCut", layout.boundsCut}, {"players", players}});
        times[name] = layoutTimes;
    }
    const Json answer{{"games", settings.games},
                      {"seed", settings.seed},
                      {"nodeBudget", settings.nodeBudget},
                      {"layouts", layouts},
                      {"msPerGame", times}};
    std::cout << answer.dump(2) << '\n';
}

}  // namespace

int RunBaselinesCommand(const std::vector<std::string>& args) {
    BaselineSettings settings;
    bool asJson = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << Usage;
            return ExitOk;
        }
        if (arg == "--json") {
            asJson = true;
            continue;
        }
        const bool takesValue = arg == "--games" || arg == "--seed" || arg == "--layout" ||
                                arg == "--node-budget" || arg == "--strategy";
        if (!takesValue) {
            return ReportBadInput("baselines: unknown argument " + arg + " (try --help)");
        }
        if (i + 1 >= args.size()) {
            return ReportBadInput("baselines: " + arg + " needs a value");
        }
        const std::string& value = args[++i];
        if (arg == "--games") {
            std::int32_t games = 0;
            if (!ParseNumber<std::int32_t>(value, 1, MaxGames, games)) {
                return ReportBadInput("baselines: --games must be a whole number from 1 to " +
                                      std::to_string(MaxGames));
            }
            settings.games = games;
        } else if (arg == "--seed") {
            if (!ParseNumber<std::uint64_t>(value, 0, std::numeric_limits<std::uint64_t>::max(),
                                            settings.seed)) {
                return ReportBadInput("baselines: --seed must be a whole number of 0 or more");
            }
        } else if (arg == "--layout") {
            settings.layout = TableLayoutFromName(value);
            if (!settings.layout) {
                return ReportBadInput("baselines: unknown layout '" + value +
                                      "' (columns, pyramid, mixed or alternate)");
            }
        } else if (arg == "--strategy") {
            settings.strategy = HintEngineFromName(value);
            if (!settings.strategy) {
                return ReportBadInput("baselines: unknown strategy '" + value +
                                      "' (specified or strong)");
            }
        } else if (!ParseNumber<std::int64_t>(value, 1, std::numeric_limits<std::int64_t>::max(),
                                              settings.nodeBudget)) {
            return ReportBadInput("baselines: --node-budget must be a whole number of 1 or more");
        }
    }
    const std::vector<LayoutFigures> figures =
        RunBaselines(settings, [](std::int32_t done, std::int32_t total) {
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
