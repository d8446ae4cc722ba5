#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "assistant/ReadingJson.h"
#include "look/CExtBitmap.h"
#include "table/PracticeTable.h"
#include "table/TableDriver.h"
#include "table/TablePainter.h"
#include "table/TableTruth.h"

namespace {

using namespace tarnwick;

// Every board at rest of four games per layout (a few hundred positions).
const std::vector<TableView>& Positions() {
    static const std::vector<TableView> positions = [] {
        std::vector<TableView> views;
        for (TableLayout layout : AllTableLayouts) {
            for (std::uint64_t seed = 200; seed < 204; ++seed) {
                TableSettings settings;
                settings.seed = seed;
                settings.layout = layout;
                PracticeTable table(settings, 0);
                TableDriver driver(table, 0);
                driver.SkipToBoard();
                while (table.Phase() != TablePhase::GameOver) {
                    driver.CloseDialog();
                    views.push_back(table.View());
                    if (!driver.Step()) {
                        break;
                    }
                }
            }
        }
        return views;
    }();
    return positions;
}

// Paints every position with colour noise of +-N per channel, reads it with a fresh board
// and counts the readings equal to the table's truth: the share read exactly at that
// noise ("exact"), and the time of one paint and read.
void BM_RoundTripAtJitter(benchmark::State& state) {
    const auto jitter = static_cast<std::int32_t>(state.range(0));
    const std::vector<TableView>& views = Positions();
    std::int64_t exact = 0;
    std::int64_t total = 0;
    for (auto _ : state) {
        const TableView& view = views[static_cast<std::size_t>(total) % views.size()];
        CExtBitmap image;
        image.Attach(TablePainter::PaintGameArea(view, jitter, static_cast<std::uint32_t>(total)));
        exact += ReadCaptureToJson(image) == TableTruth(view, false) ? 1 : 0;
        ++total;
    }
    state.counters["exact"] = static_cast<double>(exact) / static_cast<double>(total);
    state.counters["positions"] = static_cast<double>(total);
}
BENCHMARK(BM_RoundTripAtJitter)
    ->Arg(0)
    ->Arg(4)
    ->Arg(8)
    ->Arg(11)
    ->Arg(12)
    ->Arg(16)
    ->Arg(24)
    ->Arg(32)
    ->Iterations(600);

// One whole game of the table's engine by the simple player, without pictures.
void BM_PracticeGame(benchmark::State& state) {
    std::uint64_t seed = 1;
    for (auto _ : state) {
        TableSettings settings;
        settings.seed = seed++;
        PracticeTable table(settings, 0);
        TableDriver driver(table, 0);
        driver.SkipToBoard();
        while (table.Phase() != TablePhase::GameOver) {
            driver.CloseDialog();
            if (!driver.Step()) {
                break;
            }
        }
        benchmark::DoNotOptimize(table.Counters().lastScore);
    }
}
BENCHMARK(BM_PracticeGame);

}  // namespace
