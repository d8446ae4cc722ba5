/*
 * Times painting a whole page and the game area alone, both from one fixed board, and cutting the
 * templates that TemplateIds lists. The board is built before the timed loops, so building it
 * costs the results nothing.
 */
#include <benchmark/benchmark.h>

#include "table/TablePainter.h"
#include "tools/artgen/TemplateCutter.h"

namespace tarnwick {
namespace {

// A full board: seven columns of five cards, every pile, both buttons, a card in flight.
TableView FullBoard() {
    TableView view;
    for (std::int32_t row = 0; row < 5; ++row) {
        for (std::int32_t column = 0; column < 7; ++column) {
            // Values stay within 1 to 14 and wrap after two rows: row 2, column 0 gives 1 + 14 %
            // 14 = 1.
            const std::int32_t value = 1 + (row * 7 + column) % 14;
            // Rows lie 20 apart, from y 147 for row 0 to 227 for row 4, the one row whose last
            // flag is false.
            view.layout.push_back({value, column % 2 ? RedSuit : BlackSuit, 120 + 56 * column,
                                   187 - 20 * (4 - row) + 40, 0, 0, row < 4});
        }
    }
    view.waste = {9, RedSuit, 0, 0, 0, 0, false};
    view.stockLeft = 12;
    view.starCount = 3;
    view.stockButtonVisible = true;
    view.undoVisible = true;
    view.flying = TableView::FlyingCard{{4, BlackSuit, 0, 0, 0, 0, false}, 330, 200};
    return view;
}

void BM_PaintPage(benchmark::State& state) {
    const TableView view = FullBoard();
    PageOptions options;
    options.jitter = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(TablePainter::PaintPage(view, options));
    }
}
BENCHMARK(BM_PaintPage)->Arg(0)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_PaintGameArea(benchmark::State& state) {
    const TableView view = FullBoard();
    for (auto _ : state) {
        benchmark::DoNotOptimize(TablePainter::PaintGameArea(view));
    }
}
BENCHMARK(BM_PaintGameArea)->Unit(benchmark::kMillisecond);

void BM_CutEveryTemplate(benchmark::State& state) {
    for (auto _ : state) {
        // One iteration cuts the whole set, so the reported time is not per template.
        for (const std::uint16_t id : TemplateIds()) {
            benchmark::DoNotOptimize(CutTemplate(id));
        }
    }
}
BENCHMARK(BM_CutEveryTemplate)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarnwick
