#include "tools/cli/PlayCommand.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <iostream>

#include "game/GameJson.h"
#include "locate/WindowFinder.h"
#include "platform/InterruptSignal.h"
#include "practice/AutoPlaySession.h"
#include "practice/DisplayTarget.h"
#include "tools/cli/DesktopChoice.h"
#include "tools/cli/SubCommand.h"
#include "tools/cli/TextColumns.h"
#include "tools/cli/WindowVerdicts.h"

namespace tarnwick {

namespace {

constexpr std::int32_t MaxGames = 100000;
constexpr std::int32_t MinSpeedMs = 30;
constexpr std::int32_t MaxSpeedMs = 60000;
constexpr std::int32_t MaxJitter = 255;
constexpr std::int32_t MaxSearchSeconds = 3600;

const char* const UsageHead =
    "usage: tarnwick-cli play [--desktop sim] [--games N] [--seed S] [--layout NAME]\n"
    "                         [--speed MS] [--jitter N] [--strategy NAME] [--json]\n"
    "       tarnwick-cli play --desktop x11 [--games N] [--speed MS] [--strategy NAME] [--json]\n"
    "                         [--table-results FILE] [--search-time S]\n"
    "\n"
    "Plays the practice table with the assistant, end to end through pixels and clicks.\n"
    "On the simulated desktop (sim, the default without a display) the table is a browser\n"
    "window beside other windows and the clock is virtual: the same options give the same\n"
    "output, but for the wall-clock figures (hint times and wall time). On the X display\n"
    "(x11, the default when DISPLAY is set) the assistant finds the table's window (for\n"
    "example 'tarnwick-table') and plays it for real. Prints a line per game and a summary.\n"
    "Ctrl+C stops the run between two clicks and prints the summary so far. A run that\n"
    "finds no game ends with \"no game window found\" and lists the display's windows with\n"
    "the rule that ruled each out, as 'tarnwick-cli windows' does.\n"
    "\n";

constexpr TextRow UsageOptions[] = {
    {"--desktop KIND", "the desktop to play on: sim or x11"},
    {"--games N", "games to play, 1 to 100000 (default 5)"},
    {"--seed S", "the first deal; game k deals S + k - 1 (default 1)"},
    {"--layout NAME", "columns, pyramid, mixed or alternate (default: by the deal)"},
    {"--speed MS", "the play speed: three worker cycles, 30 to 60000 ms (default 500)"},
    {"--jitter N", "colour noise of the table's picture, 0 to 255 (default 0)"},
    {"--strategy NAME", "the hint strategy: specified (default) or strong"},
    {"--json",
     "print one JSON object with \"games\" and \"summary\" instead (and \"windows\" when no "
     "game was found)"},
    {"--table-results FILE",
     "(x11) the table's results file (tarnwick-table --results): compare the assistant's "
     "scores and tokens with the table's records"},
    {"--search-time S",
     "how long to look for the game (a window that could hold it, then its board) before "
     "giving up, 1 to 3600 s (default 18)"},
    {"--help", "show this text"},
};

const char* const UsageTail =
    "\n"
    "Exit status 0 when every game was played and every check held, 1 when a check failed\n"
    "(no game found, stuck game, click outside the game, counters that differ from the\n"
    "table's), 2 for bad input, 130 when stopped with Ctrl+C.\n";

constexpr int ExitInterrupted = 130;

struct PlayRequest {
    AutoPlayOptions options;
    bool json = false;
    DesktopKind desktop = DefaultDesktopKind();
    std::optional<std::string> tableResults;
    bool simulatedOnlyOption = false;  // --seed, --layout or --jitter given
};

std::optional<std::string> Parse(const std::vector<std::string>& args, PlayRequest& request) {
    AutoPlayOptions& options = request.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--json") {
            request.json = true;
            continue;
        }
        if (arg == "--desktop") {
            if (auto error = ParseDesktopOption(args, i, "play", request.desktop)) {
                return error;
            }
            continue;
        }
        if (arg == "--table-results") {
            if (i + 1 >= args.size()) {
                return "play: --table-results needs a file";
            }
            request.tableResults = args[++i];
            continue;
        }
        request.simulatedOnlyOption = request.simulatedOnlyOption || arg == "--seed" ||
                                      arg == "--layout" || arg == "--jitter";
        const bool takesValue = arg == "--games" || arg == "--seed" || arg == "--layout" ||
                                arg == "--speed" || arg == "--jitter" || arg == "--strategy" ||
                                arg == "--search-time";
        if (!takesValue) {
            return "play: unknown argument " + arg + " (try --help)";
        }
        if (i + 1 >= args.size()) {
            return "play: " + arg + " needs a value";
        }
        const std::string& value = args[++i];
        if (arg == "--games" && !ParseNumber(value, 1, MaxGames, options.games)) {
            return "play: --games must be a whole number from 1 to " + std::to_string(MaxGames);
        }
        if (arg == "--seed" && !ParseNumber<std::uint64_t>(value, 0, UINT64_MAX, options.seed)) {
            return "play: --seed must be a number from 0 to 2^64 - 1";
        }
        if (arg == "--speed" && !ParseNumber(value, MinSpeedMs, MaxSpeedMs, options.speedMs)) {
            return "play: --speed must be a number of milliseconds from " +
                   std::to_string(MinSpeedMs) + " to " + std::to_string(MaxSpeedMs);
        }
        if (arg == "--jitter" && !ParseNumber(value, 0, MaxJitter, options.jitter)) {
            return "play: --jitter must be a whole number from 0 to 255";
        }
        if (arg == "--search-time") {
            std::int32_t seconds = 0;
            if (!ParseNumber(value, 1, MaxSearchSeconds, seconds)) {
                return "play: --search-time must be a whole number of seconds from 1 to " +
                       std::to_string(MaxSearchSeconds);
            }
            options.gameSearchMs = static_cast<std::uint32_t>(seconds) * 1000;
        }
        if (arg == "--strategy") {
            const std::optional<HintEngine> strategy = HintEngineFromName(value);
            if (!strategy) {
                return "play: --strategy must be specified or strong";
            }
            options.strategy = *strategy;
        }
        if (arg == "--layout") {
            options.layout = TableLayoutFromName(value);
            if (!options.layout) {
                return "play: --layout must be columns, pyramid, mixed or alternate";
            }
        }
    }
    if (request.desktop == DesktopKind::X11 && request.simulatedOnlyOption) {
        return "play: --seed, --layout and --jitter are the table's own on x11 (give them to "
               "tarnwick-table)";
    }
    if (request.desktop == DesktopKind::Simulated && request.tableResults) {
        return "play: --table-results is for --desktop x11; the simulated table is checked "
               "anyway";
    }
    return std::nullopt;
}

Json GameToJson(const AutoPlayGame& game) {
    if (!game.tableRecorded) {
        return Json{{"assistantScore", game.assistantScore},
                    {"hints", game.hints},
                    {"hintMsMean", game.hintMsMean}};
    }
    return Json{{"seed", game.table.seed},
                {"layout", std::string(TableLayoutName(game.table.layout))},
                {"won", game.table.cleared},
                {"cardsCleared", game.table.cardsCleared},
                {"cardsDealt", game.table.cardsDealt},
                {"assistantScore", game.assistantScore},
                {"tableScore", game.table.score},
                {"plays", game.table.actions},
                {"hints", game.hints},
                {"hintMsMean", game.hintMsMean}};
}

bool ChecksHold(const AutoPlayReport& report, std::int32_t games) {
    const bool tableAgrees =
        !report.tableRecorded ||
        (report.assistantCounters.ShownTokens() == report.tableCounters.ShownTokens() &&
         report.assistantCounters.bestTokens == report.tableCounters.bestTokens);
    bool scoresAgree = true;
    for (const AutoPlayGame& game : report.games) {
        scoresAgree =
            scoresAgree && (!game.tableRecorded || game.assistantScore == game.table.score);
    }
    return !report.stuck && !report.interrupted && report.clicksOutside == 0 &&
           static_cast<std::int32_t>(report.games.size()) == games &&
           report.assistantCounters.gamesPlayed == games && tableAgrees && scoresAgree;
}

// Ctrl+C names the run's end unless the run had already ended for a reason of its own (no
// game found while it was still looking).
const char* RunEndText(const AutoPlayReport& report) {
    return report.interrupted && report.end == RunEnd::None ? "interrupted"
                                                            : RunEndName(report.end);
}

Json SummaryToJson(const AutoPlayReport& report, bool checks) {
    return Json{{"games", report.games.size()},
                {"wins", report.wins},
                {"assistantGames", report.assistantCounters.gamesPlayed},
                {"assistantTokens", report.assistantCounters.ShownTokens()},
                {"tableTokens", report.tableCounters.ShownTokens()},
                {"best", report.assistantCounters.bestTokens},
                {"tableBest", report.tableCounters.bestTokens},
                {"cycles", report.cycles},
                {"stuck", report.stuck},
                {"clicksOutside", report.clicksOutside},
                {"runEnd", RunEndText(report)},
                {"tableRecorded", report.tableRecorded},
                {"checksHold", checks},
                {"hintP50Ms", report.hintP50Ms},
                {"hintP99Ms", report.hintP99Ms},
                {"virtualMs", report.virtualMs},
                {"wallMs", report.wallMs}};
}

// The game's number in the width of the run's last one, and on the simulated desktop its
// seed in the width of the run's last deal, so that the lines keep their columns (the
// table on a display deals its own seeds; those are padded as far as the same width).
void PrintGameLine(const AutoPlayOptions& options, std::size_t number, const AutoPlayGame& game) {
    const auto games = static_cast<std::size_t>(options.games);
    const std::string numbered = PadNumber(number, games);
    if (!game.tableRecorded) {
        std::printf("game %s: score %3d (table not recorded)  hint %.2f ms\n", numbered.c_str(),
                    game.assistantScore, game.hintMsMean);
        std::fflush(stdout);
        return;
    }
    const std::string seed = PadNumber(game.table.seed, options.seed + games - 1);
    std::printf(
        "game %s: seed %s %-9s %-4s cleared %2d/%2d  score %3d (table %3d)  "
        "plays %3d  hint %.2f ms\n",
        numbered.c_str(), seed.c_str(), std::string(TableLayoutName(game.table.layout)).c_str(),
        game.table.cleared ? "won" : "lost", game.table.cardsCleared, game.table.cardsDealt,
        game.assistantScore, game.table.score, game.table.actions, game.hintMsMean);
    std::fflush(stdout);
}

void PrintSummary(const AutoPlayReport& report, bool checks) {
    std::printf("summary: %zu games, %d won; tokens %" PRId64 " (table %" PRId64
                "), best %d (table %d); %" PRId64
                " cycles; stuck %s; clicks outside %d; hint p50 %.2f ms, p99 %.2f ms; "
                "virtual %.1f min, wall %.1f s; run end: %s; checks %s\n",
                report.games.size(), report.wins, report.assistantCounters.ShownTokens(),
                report.tableCounters.ShownTokens(), report.assistantCounters.bestTokens,
                report.tableCounters.bestTokens, report.cycles, report.stuck ? "yes" : "no",
                report.clicksOutside, report.hintP50Ms, report.hintP99Ms,
                report.virtualMs / 60000.0, report.wallMs / 1000.0, RunEndText(report),
                checks ? "hold" : "FAILED");
}

}  // namespace

int RunPlayCommand(const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") {
            std::cout << UsageHead << FormatColumns(UsageOptions) << UsageTail;
            return ExitOk;
        }
    }
    PlayRequest request;
    if (const auto fault = Parse(args, request)) {
        return ReportBadInput(*fault);
    }
    const AutoPlayOptions& options = request.options;
    const bool json = request.json;
    std::size_t played = 0;
    const auto onGame = [&](const AutoPlayGame& game) {
        ++played;
        if (!json) {
            PrintGameLine(options, played, game);
        }
    };
    AutoPlayReport report;
    std::optional<std::vector<WindowInfo>> windowsSeen;  // when no game was found
    if (request.desktop == DesktopKind::Simulated) {
        report = RunAutoPlay(options, onGame);
    } else {
        std::string error;
        const std::unique_ptr<CommandDesktop> display =
            CommandDesktop::Open(request.desktop, error);
        if (!display) {
            std::cerr << "tarnwick-cli: play: " << error << '\n';
            return ExitFailure;
        }
        InterruptSignal::Install();
        DisplayTarget target(display->Get(), request.tableResults,
                             [] { return InterruptSignal::Requested(); });
        report = RunAutoPlayOn(target, options, onGame);
        InterruptSignal::Uninstall();
        if (const std::string failure = display->Failure(); !failure.empty()) {
            std::cerr << "tarnwick-cli: play: " << failure << '\n';
        }
        if (report.end == RunEnd::NoGameFound) {
            windowsSeen = display->Get().ListTopLevelWindows();
        }
    }
    const bool checks = ChecksHold(report, options.games);
    if (json) {
        Json games = Json::array();
        for (const AutoPlayGame& game : report.games) {
            games.push_back(GameToJson(game));
        }
        Json out{{"games", games}, {"summary", SummaryToJson(report, checks)}};
        if (windowsSeen) {
            out["windows"] = WindowVerdictsToJson(*windowsSeen);
        }
        std::cout << out.dump(1) << '\n';
    } else {
        if (windowsSeen) {
            const std::string when =
                report.interrupted ? "before the run was stopped"
                                   : "in " + std::to_string(options.gameSearchMs / 1000) + " s";
            std::cout << "no game window found " << when
                      << "; the windows on the display, top first:\n";
            PrintWindowVerdicts(std::cout, *windowsSeen);
            const auto candidate = [](const WindowInfo& w) {
                return CheckCandidate(w) == CandidateCheck::Candidate;
            };
            if (std::any_of(windowsSeen->begin(), windowsSeen->end(), candidate)) {
                std::cout << "the game's pictures were not seen in any candidate\n";
            }
        }
        PrintSummary(report, checks);
    }
    if (report.interrupted) {
        return ExitInterrupted;
    }
    return checks ? ExitOk : ExitFailure;
}

}  // namespace tarnwick
