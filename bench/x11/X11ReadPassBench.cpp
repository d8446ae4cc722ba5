#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "locate/GameScreen.h"
#include "look/CExtBitmap.h"
#include "platform/x11/X11Desktop.h"
#include "platform/x11/XvfbServer.h"
#include "recognition/BoardReader.h"
#include "tests/practice/x11/XcbTableHost.h"

namespace tarnwick {
namespace {

using Clock = std::chrono::steady_clock;

double Micros(Clock::duration span) {
    return std::chrono::duration<double, std::micro>(span).count();
}

// The page's device scales: 100 %, then 125 to 200 % with the edges of the blocks rounded
// both ways where a placement has such edges.
const PageScale Scales[] = {{}, {5, 4, 2, 6}, {3, 2, 0, 2}, {7, 4, 0, 0}, {2, 1, 0, 0}};

// One whole read pass on the live table in its window on a private 1920 x 1080 Xvfb: the
// locked window's locate (the window captured, the anchor checked where it was), the game
// area's capture (sampled back to 100 % at a scale) and the reading, for the page at 100 %
// in a 1100 x 780 window and at each scale in a window that fills the screen. The counters
// give each step's mean share of the pass and the scale in percent.
void BM_X11ReadPass(benchmark::State& state) {
    const PageScale& scale = Scales[state.range(0)];
    Expected<std::unique_ptr<XvfbServer>> started = XvfbServer::Start("1920x1080x24");
    if (!started) {
        state.SkipWithError(("no private X server: " + started.ErrorText()).c_str());
        return;
    }
    const std::unique_ptr<XvfbServer> server = std::move(started).Value();
    Expected<std::unique_ptr<X11Desktop>> opened = X11Desktop::Open({server->Display(), true});
    if (!opened) {
        state.SkipWithError(opened.ErrorText().c_str());
        return;
    }
    const std::unique_ptr<X11Desktop> desktop = std::move(opened).Value();
    TableSettings settings;
    settings.seed = 3;
    test::XcbTableHost table(server->Display(), settings, 1, scale);
    // Past the splash and the loading screen, to the dealt board.
    std::this_thread::sleep_for(std::chrono::seconds(4));
    GameScreen screen(*desktop);
    for (int attempt = 0; attempt < 20 && !(screen.SelectGameWindow() && screen.LocateGameArea());
         ++attempt) {
    }
    if (!screen.IsLocated()) {
        state.SkipWithError("the table's game area was not found");
        return;
    }
    const BoardReader reader;
    double locate = 0;
    double capture = 0;
    double read = 0;
    std::size_t cards = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (!screen.SelectGameWindow() || !screen.LocateGameArea()) {
            state.SkipWithError("the game area was lost");
            return;
        }
        const auto located = Clock::now();
        CExtBitmap area;
        int depth = 0;
        if (!area.CaptureScreenRect(*desktop, screen.CaptureRect(), depth, MarkerCover::None,
                                    screen.GameAreaScale())) {
            state.SkipWithError("the game area did not read exactly");
            return;
        }
        const auto captured = Clock::now();
        cards = reader.Read(area).position.NodeCount();
        const auto done = Clock::now();
        locate += Micros(located - start);
        capture += Micros(captured - located);
        read += Micros(done - captured);
    }
    const double total = locate + capture + read;
    state.counters["locate%"] = 100 * locate / total;
    state.counters["capture%"] = 100 * capture / total;
    state.counters["read%"] = 100 * read / total;
    state.counters["cards"] = static_cast<double>(cards);
    state.counters["scale%"] = screen.Scale().Percent();
    table.Finish();
}
BENCHMARK(BM_X11ReadPass)
    ->DenseRange(0, std::size(Scales) - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace tarnwick
