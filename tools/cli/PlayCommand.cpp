/*
 * Runs the assistant against the practice table for a number of games and reports how its own
 * count compares with the table's. The options fill one request, which is checked against the
 * chosen desktop before anything runs. The simulated run needs no desktop from here, while the
 * others open one, watch for Ctrl+C and play through a display target. Both ways give the same
 * kind of report, and the checks, the text or JSON output and the exit status are all derived from
 * it. Text lines appear as games end; JSON is written once, after the run.
 */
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
#include "tools/cli/CommandLine.h"
#include "tools/cli/DesktopChoice.h"
#include "tools/cli/GameOptions.h"
#include "tools/cli/LookOption.h"
#include "tools/cli/StrategyOption.h"
#include "tools/cli/SubCommand.h"
#include "tools/cli/TextColumns.h"
#include "tools/cli/WindowVerdicts.h"

namespace tarnwick {

namespace {

// The help texts in AddOptions repeat these limits as plain numbers, so a changed limit has to be
// changed there too.
constexpr std::int32_t MaxGames = 100000;
constexpr std::int32_t MinSpeedMs = 30;
constexpr std::int32_t MaxSpeedMs = 60000;
constexpr std::int32_t MaxJitter = 255;
constexpr std::int32_t MaxSearchSeconds = 3600;

const char* const Description =
    "Plays the practice table with the assistant, end to end through pixels and clicks.\n"
    "On the simulated desktop (sim, the default without a display) the table is a browser\n"
    "window beside other windows and the clock is virtual: the same options give the same\n"
    "output, but for the wall-clock figures (hint times and wall time). On the X display\n"
    "(x11, the default when DISPLAY is set) or the Windows desktop (win32, the default on\n"
    "Windows) the assistant finds the table's window (for example 'tarnwick-table') and\n"
    "plays it for real; --seed, --layout, --jitter and --skin are then the table's own.\n"
    "Prints a line per game and a summary.\n"
    "\n"
    "Ctrl+C stops the run between two clicks and prints the summary so far. A run that\n"
    "finds no game ends with \"no game window found\" and lists the display's windows with\n"
    "the rule that ruled each out, as 'tarnwick-cli windows' does.\n";

const char* const ClosingText =
    "Exit status 0 when every game was played and every check held, 1 when a check failed\n"
    "(no game found, stuck game, click outside the game, counters that differ from the\n"
    "table's), 2 for bad input, 130 when stopped with Ctrl+C.\n";

// The shell convention for a program ended by a signal: 128 plus 2, the number of SIGINT.
constexpr int ExitInterrupted = 130;

// The command line writes into these fields through references taken in AddOptions, so the request
// has to stay in place until parsing is over. Values set here are the defaults for options that
// are not given.
struct PlayRequest {
    AutoPlayOptions options;
    bool json = false;
    DesktopKind desktop = DefaultDesktopKind();
    std::filesystem::path lookFolder;
    // Stays empty unless the option is given, which is how CheckDesktopOptions notices it on the
    // simulated desktop.
    std::optional<std::string> tableResults;
    // Not a usable time by itself: 0 only means that nothing was given, and the default search
    // time stays in options.gameSearchMs.
    std::int32_t searchSeconds = 0;
};

void AddOptions(CommandLine& commandLine, PlayRequest& request) {
    AutoPlayOptions& options = request.options;
    AddDesktopOption(commandLine, request.desktop, "the desktop to play on: sim, x11 or win32");
    commandLine.AddNumber("--games", options.games, 1, MaxGames, "N",
                          "games to play, 1 to 100000 (default 5)");
    commandLine.AddNumberAtLeast("--seed", options.seed, std::uint64_t{0}, "S",
                                 "(sim) the first deal; game k deals S + k - 1 (default 1)");
    AddLayoutOption(commandLine, options.layout, "by the deal", "(sim) ");
    AddSkinOption(commandLine, options.skin, "(sim) ");
    commandLine.AddNumber("--speed", options.speedMs, MinSpeedMs, MaxSpeedMs, "MS",
                          "the play speed: three worker cycles, 30 to 60000 ms (default 500)");
    commandLine.AddNumber("--jitter", options.jitter, 0, MaxJitter, "N",
                          "(sim) colour noise of the table's picture, 0 to 255 (default 0)");
    AddStrategyOption(commandLine, options.strategy,
                      "the hint strategy: specified (default) or strong");
    commandLine.AddFlag(
        "--json", request.json,
        "print one JSON object with \"games\" and \"summary\" instead (and \"windows\" "
        "when no game was found)");
    commandLine.AddText(
        "--table-results", request.tableResults, "FILE",
        "(x11, win32) the table's results file (tarnwick-table --results): compare the "
        "assistant's scores and tokens with the table's records");
    commandLine.AddNumber(
        "--search-time", request.searchSeconds, 1, MaxSearchSeconds, "S",
        "how long to look for the game (a window that could hold it, then its board) "
        "before giving up, 1 to 3600 s (default 18)");
    AddLookOption(commandLine, request.lookFolder);
    commandLine.SetClosingText(ClosingText);
}

// The options that only one of the desktops takes; the refusal when the other one is asked.
Expected<void> CheckDesktopOptions(const CommandLine& commandLine, const PlayRequest& request) {
    // Asks whether the options were given and not what they hold, because their defaults look like
    // real values: --seed 1 equals the default and is still refused on a display.
    const bool simulatedOnly = commandLine.Given("--seed") || commandLine.Given("--layout") ||
                               commandLine.Given("--jitter") || commandLine.Given("--skin");
    if (request.desktop != DesktopKind::Simulated && simulatedOnly) {
        return Fail(
            "--seed, --layout, --jitter and --skin are the table's own on x11 and win32 (give "
            "them to tarnwick-table)");
    }
    if (request.desktop == DesktopKind::Simulated && request.tableResults) {
        return Fail(
            "--table-results is for --desktop x11 or win32; the simulated table is checked "
            "anyway");
    }
    return {};
}

Json GameToJson(const AutoPlayGame& game) {
    // Without a record from the table its seed, layout, score and card counts mean nothing, so the
    // object leaves those keys out instead of showing defaults.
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

// Decides both the "checks" text and, for a run that was not interrupted, the exit status. The
// number of games has to match twice, in the report's list and in the assistant's own counter:
// with 5 asked, 4 played games fail even if every score agrees.
bool ChecksHold(const AutoPlayReport& report, std::int32_t games) {
    // A table that was not recorded cannot disagree, so it passes. Otherwise the shown tokens and
    // the best total both have to be equal.
    const bool tableAgrees =
        !report.tableRecorded ||
        (report.assistantCounters.ShownTokens() == report.tableCounters.ShownTokens() &&
         report.assistantCounters.bestTokens == report.tableCounters.bestTokens);
    bool scoresAgree = true;
    for (const AutoPlayGame& game : report.games) {
        // One wrong score is enough to fail, and games without a table record are passed over.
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
    // The conditional covers the whole && test. A run stopped while it was still looking for the
    // game therefore shows the name of its own end and not "interrupted".
    return report.interrupted && report.end == RunEnd::None ? "interrupted"
                                                            : RunEndName(report.end);
}

// The table's tokens and best total are written even when the table was not recorded, so they have
// to be read together with tableRecorded.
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
        // Output to a pipe or file is buffered in blocks, so without the flush a long run would
        // show its games late and in bunches.
        std::fflush(stdout);
        return;
    }
    // Game k deals seed + k - 1, so the last deal sets the width: 5 games from seed 98 end at 102,
    // and 98 is padded to three columns.
    const std::string seed = PadNumber(game.table.seed, options.seed + games - 1);
    // The width of 9 fits "alternate", the longest layout name the option lists. The name is
    // copied into a string because printf needs a terminating zero, and that copy lives until the
    // call is over.
    std::printf(
        "game %s: seed %s %-9s %-4s cleared %2d/%2d  score %3d (table %3d)  "
        "plays %3d  hint %.2f ms\n",
        numbered.c_str(), seed.c_str(), std::string(TableLayoutName(game.table.layout)).c_str(),
        game.table.cleared ? "won" : "lost", game.table.cardsCleared, game.table.cardsDealt,
        game.assistantScore, game.table.score, game.table.actions, game.hintMsMean);
    std::fflush(stdout);
}

void PrintSummary(const AutoPlayReport& report, bool checks) {
    // Times are kept in milliseconds and divided here: 90000 virtual ms print as 1.5 min, 2500
    // wall ms as 2.5 s. PRId64 matches the 64-bit counts on every platform.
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

// Parses, checks, applies the look, plays and reports, in that order. Mistakes in the options are
// refused before a desktop is opened, and after the run the report alone decides between the exit
// statuses.
int RunPlayCommand(const std::vector<std::string>& args) {
    PlayRequest request;
    CommandLine commandLine("tarnwick-cli", "play", Description);
    AddOptions(commandLine, request);
    if (const std::optional<int> status = commandLine.Parse(args)) {
        return *status;
    }
    if (const Expected<void> checked = CheckDesktopOptions(commandLine, request); !checked) {
        return commandLine.Refuse(checked.ErrorText());
    }
    // Has to come before the run, because a look only counts for readers that are built after it
    // was put into use.
    if (const Expected<void> applied = ApplyLookOption(request.lookFolder, "play"); !applied) {
        return commandLine.Refuse(applied.ErrorText());
    }
    // Converted only when given, since the 0 in searchSeconds would otherwise replace the default.
    // The largest value, 3600 s, becomes 3600000 ms and fits easily in 32 bits.
    if (commandLine.Given("--search-time")) {
        request.options.gameSearchMs = static_cast<std::uint32_t>(request.searchSeconds) * 1000;
    }
    const AutoPlayOptions& options = request.options;
    const bool json = request.json;
    std::size_t played = 0;
    // Called for each game during the run. It counts in JSON mode too but prints nothing there, so
    // that stdout holds a single JSON object.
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
        // Declared before the target, which works on the desktop inside it, and so destroyed after
        // it. It also has to outlive the run for the failure text and the window list below.
        const Expected<std::unique_ptr<CommandDesktop>> display =
            CommandDesktop::Open(request.desktop);
        // A desktop that cannot be opened ends with ExitFailure and not with a refusal, as the
        // options themselves were in order.
        if (!display) {
            std::cerr << "tarnwick-cli: play: " << display.ErrorText() << '\n';
            return ExitFailure;
        }
        // Comes before the run so that a Ctrl+C is noticed from its start; the target learns of it
        // by calling the lambda.
        InterruptSignal::Install();
        DisplayTarget target((*display)->Get(), request.tableResults,
                             [] { return InterruptSignal::Requested(); });
        report = RunAutoPlayOn(target, options, onGame);
        InterruptSignal::Uninstall();
        // A lost desktop is only named here. The report of what was played so far is still
        // printed, and the exit status still comes from that report.
        if (const std::string failure = (*display)->Failure(); !failure.empty()) {
            std::cerr << "tarnwick-cli: play: " << failure << '\n';
        }
        // The list is taken now, after the search has ended, so it can differ from what the search
        // saw.
        if (report.end == RunEnd::NoGameFound) {
            windowsSeen = (*display)->Get().ListTopLevelWindows();
        }
    }
    // Measured against the number of games asked for, not the number played, so a run that ended
    // early does not pass.
    const bool checks = ChecksHold(report, options.games);
    if (json) {
        Json games = Json::array();
        for (const AutoPlayGame& game : report.games) {
            games.push_back(GameToJson(game));
        }
        Json out{{"games", games}, {"summary", SummaryToJson(report, checks)}};
        // The key exists only when a list was taken. A simulated run that found no game has no
        // "windows" and shows it by runEnd alone.
        if (windowsSeen) {
            out["windows"] = WindowVerdictsToJson(*windowsSeen);
        }
        std::cout << out.dump(1) << '\n';
    } else {
        if (windowsSeen) {
            // A stopped search did not use up its time, so naming the limit would be wrong for it.
            // Otherwise 18000 ms give "in 18 s".
            const std::string when =
                report.interrupted ? "before the run was stopped"
                                   : "in " + std::to_string(options.gameSearchMs / 1000) + " s";
            std::cout << "no game window found " << when
                      << "; the windows on the display, top first:\n";
            PrintWindowVerdicts(std::cout, *windowsSeen);
            const auto candidate = [](const WindowInfo& w) {
                return CheckCandidate(w) == CandidateCheck::Candidate;
            };
            // Told apart from the case where no window was a candidate at all, for which the
            // verdicts above already give the reasons.
            if (std::any_of(windowsSeen->begin(), windowsSeen->end(), candidate)) {
                std::cout << "the game's pictures were not seen in any candidate\n";
            }
        }
        if (report.end == RunEnd::NoGameFound && request.desktop == DesktopKind::Simulated) {
            // The table is always there; what failed is recognising it.
            std::cout << "the table's window is there but none of the game's pictures were seen "
                         "in it: a table drawn another way is read with its look (--look DIR)\n";
        }
        PrintSummary(report, checks);
    }
    // Tested first because ChecksHold is false for an interrupted run, which would otherwise
    // return the status of a failed check instead of 130.
    if (report.interrupted) {
        return ExitInterrupted;
    }
    return checks ? ExitOk : ExitFailure;
}

}  // namespace tarnwick
