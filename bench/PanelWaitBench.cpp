#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "assistant/CReruZidavodovBoard.h"
#include "panel/PanelSnapshot.h"
#include "platform/sim/SimDesktop.h"
#include "table/TableContent.h"

namespace tarnwick {
namespace {

// How long the window's thread waits to copy what the panel paints while the worker plays
// with strong hints as fast as it can: the wait is the part of a paint the user can see.
// Reported as the median, the 99th percentile and the longest wait, in milliseconds, over
// one snapshot every 2 ms.
void BM_PanelWaitDuringStrongAutoPlay(benchmark::State& state) {
    SimDesktop desktop{{1920, 1080}};
    TableSettings settings;
    settings.seed = 7;
    auto table = std::make_shared<TableContent>(desktop, settings, PageOptions{}, Point{0, 70});
    const WindowId game = desktop.AddWindow(
        {"Golf Solitaire - Pogo", "Chrome_WidgetWin_1", {60, 40, 960, 700}}, table);
    desktop.BringToFront(game);
    desktop.AdvanceTime(PracticeTable::SplashMs + PracticeTable::LoadingMs +
                        PracticeTable::FlightMs);

    CReruZidavodovBoard board(desktop);
    board.hintEngine = HintEngine::Strong;
    board.cycleTime = 30;
    board.playAgain = true;
    board.autoPlayActive = true;
    board.StartWorker();

    std::vector<double> waits;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(TakePanelSnapshot(board));
        waits.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                .count());
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    board.StopWorker(false);
    std::sort(waits.begin(), waits.end());
    const auto at = [&waits](double share) {
        return waits[std::min(waits.size() - 1, static_cast<std::size_t>(share * waits.size()))];
    };
    state.counters["p50_ms"] = at(0.50);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = waits.back();
    state.counters["worker_cycles"] = board.progressCounter.load();
}
BENCHMARK(BM_PanelWaitDuringStrongAutoPlay)->Iterations(2000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarnwick
