/*
 * Plays a run of practice games with the assistant's own board code against a simulated desktop
 * and gathers the results. A session installs the desktop, the board's worker plays on it, and the
 * calling thread polls under locks. Each finished game is paired by index: the assistant's record
 * supplies score and hints, the table's record what really happened. The loop ends when enough
 * games are paired, the watch reports an end, the worker stops or a game takes too many cycles.
 * The totals are computed after the worker is told to stop.
 */
#include "table/AutoPlaySession.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "capture/GameScreen.h"
#include "capture/WindowFinder.h"
#include "game/CReruZidavodovBoard.h"
#include "platform/CurrentDesktop.h"
#include "table/PracticeScene.h"

namespace tarnwick {

namespace {

// Twenty attempts of 900 ms give the window search up to 18 seconds of virtual time.
constexpr std::uint32_t WindowSearchStepMs = 900;
constexpr int WindowSearchAttempts = 20;
// How often the controller looks at the run; the worker runs on the virtual clock.
constexpr auto PollInterval = std::chrono::microseconds(500);

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
    return values[index];
}

TableSettings SettingsOf(const AutoPlayOptions& options) {
    TableSettings settings;
    settings.seed = options.seed;
    settings.layout = options.layout;
    return settings;
}

PageOptions PageOf(const AutoPlayOptions& options) {
    PageOptions page;
    page.jitter = options.jitter;
    // Only the low 32 bits of the seed reach the jitter.
    page.jitterSeed = static_cast<std::uint32_t>(options.seed);
    return page;
}

// Member order matters: the scene is built before its desktop is installed and destroyed after it
// is uninstalled. The destructor body runs before either member goes, so the locator state is
// reset while the desktop is still in place.
struct Session {
    PracticeScene scene;
    ScopedDesktop installed{scene.desktop};

    explicit Session(const AutoPlayOptions& options) : scene(SettingsOf(options), PageOf(options)) {
        ResetLocatorState();
        OwnWindow = scene.assistant;
    }
    ~Session() { ResetLocatorState(); }
};

}  // namespace

AutoPlayReport RunAutoPlay(const AutoPlayOptions& options,
                           const std::function<void(const AutoPlayGame&)>& onGame) {
    const auto wallStart = std::chrono::steady_clock::now();
    Session session(options);
    SimDesktop& desktop = session.scene.desktop;
    const std::uint32_t start = desktop.TickCount();

    CReruZidavodovBoard board;
    board.playAgain = true;
    board.cycleTime = options.speedMs;
    // The worker is not running yet, so this loop itself must move virtual time forward between
    // attempts.
    for (int attempt = 0; attempt < WindowSearchAttempts && !board.EnsureGameWindow(); ++attempt) {
        desktop.AdvanceTime(WindowSearchStepMs);
    }

    AutoPlayReport report;
    RunWatch watch(board, desktop, 0);
    board.autoPlayActive = true;
    board.StartWorker();

    std::size_t reported = 0;
    std::int64_t cyclesAtLastGame = 0;
    while (reported < static_cast<std::size_t>(options.games)) {
        std::this_thread::sleep_for(PollInterval);
        report.end = watch.Tick();
        if (report.end == RunEnd::None) {
            report.end = watch.ClockTick();
        }
        if (report.end != RunEnd::None || !board.WorkerRunning()) {
            break;
        }
        std::vector<CReruZidavodovBoard::CountedGame> counted;
        std::vector<double> micros;
        {
            // Both lists are copied under one lock, so the hint totals in `counted` match the
            // timings in `micros`. The lock is released before the desktop's lock is taken below.
            std::lock_guard lock(board.stateLock);
            if (board.countedGames.size() > reported) {
                counted = board.countedGames;
                micros = board.hintMicros;
            }
        }
        std::vector<FinishedGame> finished;
        if (!counted.empty()) {
            desktop.WithLock([&] { finished = session.scene.table->Table().FinishedGames(); });
        }
        // A game waits for a later poll until both sides have recorded it.
        for (; reported < counted.size() && reported < finished.size() &&
               reported < static_cast<std::size_t>(options.games);
             ++reported) {
            AutoPlayGame game;
            game.table = finished[reported];
            game.assistantScore = counted[reported].score;
            // `hints` is a running total over the games. With totals of 40 and 95, the second game
            // owns timings 40 to 94, which is 55 hints.
            const std::size_t first = reported > 0 ? counted[reported - 1].hints : 0;
            game.hints = counted[reported].hints - first;
            double sum = 0.0;
            for (std::size_t i = first; i < counted[reported].hints; ++i) {
                sum += micros[i] / 1000.0;
            }
            game.hintMsMean = game.hints > 0 ? sum / static_cast<double>(game.hints) : 0.0;
            report.games.push_back(game);
            cyclesAtLastGame = watch.cycles;
            if (onGame) {
                onGame(game);
            }
        }
        if (watch.cycles - cyclesAtLastGame > options.maxCyclesPerGame) {
            report.stuck = true;
            break;
        }
    }
    board.StopWorker(true);
    board.autoPlayActive = false;

    std::vector<double> hintMs;
    {
        std::lock_guard lock(board.stateLock);
        // The worker may already be in the next game when it is stopped, so a normal run counts
        // hints only up to the last reported game. A stuck run, or one without games, keeps them
        // all.
        const std::size_t hints = report.games.empty() || report.stuck
                                      ? board.hintMicros.size()
                                      : board.countedGames[report.games.size() - 1].hints;
        for (std::size_t i = 0; i < hints; ++i) {
            hintMs.push_back(board.hintMicros[i] / 1000.0);
        }
        report.cycles = static_cast<std::int64_t>(hints);
        report.assistantGames = board.gamesPlayed;
        report.assistantTokens = board.tokens + board.lastScore;
        report.assistantBest = board.bestTokens;
        if (!report.games.empty()) {
            report.virtualMs = board.countedGames[report.games.size() - 1].tick - start;
        }
    }
    for (const AutoPlayGame& game : report.games) {
        report.wins += game.table.cleared ? 1 : 0;
        report.tableTokens += game.table.score;
        // This is the highest running total, not the best single game: scores of 100 and 50 give
        // 150.
        report.tableBest = std::max(report.tableBest, report.tableTokens);
    }
    for (const SimInputRecord& record : desktop.InputLog()) {
        const auto* mouse = std::get_if<MouseInput>(&record.input);
        if (mouse && mouse->action == MouseAction::ButtonDown &&
            record.target != session.scene.browser) {
            ++report.clicksOutside;
        }
    }
    report.hintP50Ms = Percentile(hintMs, 0.50);
    report.hintP99Ms = Percentile(hintMs, 0.99);
    report.wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart)
            .count();
    return report;
}

}  // namespace tarnwick
