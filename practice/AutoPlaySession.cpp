#include "practice/AutoPlaySession.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "assistant/CReruZidavodovBoard.h"
#include "practice/PracticeScene.h"

namespace tarnwick {

namespace {

constexpr std::uint32_t WindowSearchStepMs = 900;
// How often the controller looks at the run; the worker runs on the virtual clock.
constexpr auto PollInterval = std::chrono::microseconds(500);

TableSettings SettingsOf(const AutoPlayOptions& options) {
    TableSettings settings;
    settings.seed = options.seed;
    settings.layout = options.layout;
    settings.skin = options.skin;
    return settings;
}

PageOptions PageOf(const AutoPlayOptions& options) {
    PageOptions page;
    page.jitter = options.jitter;
    page.jitterSeed = static_cast<std::uint32_t>(options.seed);
    page.skin = options.skin;
    return page;
}

// The simulated screen: the table's records are read from its content, and the desktop
// counts where the presses went.
class SceneTarget final : public AutoPlayTarget {
  public:
    explicit SceneTarget(const AutoPlayOptions& options)
        : scene(SettingsOf(options), PageOf(options), options.scale) {}

    Desktop& GetDesktop() override { return scene.desktop; }
    WindowId AssistantWindow() const override { return scene.assistant; }
    std::optional<std::vector<FinishedGame>> FinishedGames() override {
        std::vector<FinishedGame> finished;
        scene.desktop.WithLock([&] { finished = scene.table->Table().FinishedGames(); });
        return finished;
    }
    void WaitForWindow(std::uint32_t milliseconds) override {
        scene.desktop.AdvanceTime(milliseconds);
    }
    // The desktop knows the window every press reached; the table's is known from the start.
    void WatchGameWindow(std::function<WindowId()>) override {}
    std::int32_t ClicksOutside() const override {
        return static_cast<std::int32_t>(scene.desktop.ButtonPressesOutside(scene.browser));
    }
    bool StopRequested() const override { return false; }

  private:
    PracticeScene scene;
};

}  // namespace

double HintMsAt(const std::vector<HintMs>& times, double share, double HintMs::*clock) {
    if (times.empty()) {
        return 0.0;
    }
    std::vector<double> values;
    for (const HintMs& time : times) {
        values.push_back(time.*clock);
    }
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}

AutoPlayReport RunAutoPlay(const AutoPlayOptions& options,
                           const std::function<void(const AutoPlayGame&)>& onGame) {
    SceneTarget target(options);
    return RunAutoPlayOn(target, options, onGame);
}

AutoPlayReport RunAutoPlayOn(AutoPlayTarget& target, const AutoPlayOptions& options,
                             const std::function<void(const AutoPlayGame&)>& onGame) {
    const auto wallStart = std::chrono::steady_clock::now();
    Desktop& desktop = target.GetDesktop();
    const std::uint32_t start = desktop.TickCount();

    CReruZidavodovBoard board(desktop);
    board.SetOwnWindow(target.AssistantWindow());
    // The lock comes one pass after the game was first found, and the board may click in
    // that first pass (a game found late, on the board, as after a zoom reset): until the
    // lock, the window where the locator found the game is the game's.
    target.WatchGameWindow([&board] {
        const WindowId locked = board.Screen().LockedWindow();
        return locked != NoWindow ? locked : board.Screen().Window();
    });
    board.playAgain = true;
    board.cycleTime = options.speedMs;
    board.hintEngine = options.strategy;
    const auto searchOver = [&] { return desktop.TickCount() - start >= options.gameSearchMs; };
    bool windowFound = board.EnsureGameWindow();
    while (!windowFound && !searchOver() && !target.StopRequested()) {
        target.WaitForWindow(WindowSearchStepMs);
        windowFound = board.EnsureGameWindow();
    }

    AutoPlayReport report;
    RunWatch watch(board, desktop, 0);
    if (windowFound) {
        board.autoPlayActive = true;
        board.StartWorker();
    } else {
        // Nothing to play: the worker is not started, and the status stays what the search
        // left ("Game Not Found").
        report.end = RunEnd::NoGameFound;
        report.interrupted = target.StopRequested();
    }

    std::size_t reported = 0;
    std::uint64_t lastHints = 0;  // hint computations before the end of the last game reported
    std::uint32_t lastTick = start;
    GameCounters lastCounters;  // the assistant's, when the last game reported was counted
    std::int64_t cyclesAtLastGame = 0;
    // A window was proposed, but the game counts as found only once its board was read.
    bool gameRead = false;
    while (windowFound && reported < static_cast<std::size_t>(options.games)) {
        std::this_thread::sleep_for(PollInterval);
        report.end = watch.Tick();
        if (report.end == RunEnd::None) {
            report.end = watch.ClockTick();
        }
        if (report.end != RunEnd::None || !board.WorkerRunning()) {
            break;
        }
        if (target.StopRequested()) {
            report.interrupted = true;
            if (!gameRead && board.State()->hintTimes.Total() == 0) {
                report.end = RunEnd::NoGameFound;  // stopped while still looking
            }
            break;
        }
        std::vector<BoardState::CountedGame> counted;
        std::vector<double> micros;  // of the hints made during those games
        std::uint64_t firstHint = 0;
        {
            const auto state = board.State();
            gameRead = gameRead || state->hintTimes.Total() > 0;
            const RecentLog<BoardState::CountedGame>& games = state->countedGames;
            for (std::uint64_t g = std::max<std::uint64_t>(reported, games.FirstKept());
                 g < games.Total(); ++g) {
                counted.push_back(games.At(g));
            }
            if (!counted.empty()) {
                firstHint = std::max(lastHints, state->hintTimes.FirstKept());
                for (std::uint64_t h = firstHint; h < counted.back().hints; ++h) {
                    micros.push_back(state->hintTimes.At(h).wallMicros);
                }
            }
        }
        if (!gameRead && searchOver()) {
            report.end = RunEnd::NoGameFound;
            break;
        }
        std::optional<std::vector<FinishedGame>> finished;
        if (!counted.empty()) {
            finished = target.FinishedGames();
            report.tableRecorded = finished.has_value();
        }
        for (const BoardState::CountedGame& next : counted) {
            if ((finished && reported >= finished->size()) ||
                reported >= static_cast<std::size_t>(options.games)) {
                break;
            }
            AutoPlayGame game;
            game.tableRecorded = finished.has_value();
            if (finished) {
                game.table = (*finished)[reported];
            }
            game.assistantScore = next.score;
            game.hints = static_cast<std::size_t>(next.hints - lastHints);
            double sum = 0.0;
            for (std::uint64_t h = std::max(lastHints, firstHint); h < next.hints; ++h) {
                sum += micros[h - firstHint] / 1000.0;
            }
            game.hintMsMean = game.hints > 0 ? sum / static_cast<double>(game.hints) : 0.0;
            report.games.push_back(game);
            lastHints = next.hints;
            lastTick = next.tick;
            lastCounters = next.counters;
            ++reported;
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

    std::vector<HintMs> hintMs;
    {
        const auto state = board.State();
        const std::uint64_t hints =
            report.games.empty() || report.stuck ? state->hintTimes.Total() : lastHints;
        for (std::uint64_t h = state->hintTimes.FirstKept(); h < hints; ++h) {
            const BoardState::HintTiming& timing = state->hintTimes.At(h);
            hintMs.push_back({timing.wallMicros / 1000.0, timing.cpuMicros / 1000.0});
        }
        // The worker may count a game past the last one reported before it stops.
        report.assistantCounters = report.games.empty() ? state->tracker.Counters() : lastCounters;
        report.cycles = static_cast<std::int64_t>(hints);
        if (!report.games.empty()) {
            report.virtualMs = lastTick - start;
        }
    }
    for (const AutoPlayGame& game : report.games) {
        report.wins += game.table.cleared ? 1 : 0;
        report.tableCounters.CountGame(game.table.score);
    }
    report.clicksOutside = target.ClicksOutside();
    report.hintP50Ms = HintMsAt(hintMs, 0.50);
    report.hintP99Ms = HintMsAt(hintMs, 0.99);
    report.hintMs = std::move(hintMs);
    report.wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart)
            .count();
    return report;
}

}  // namespace tarnwick
