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

// One whole read pass on the live table in its window on a private 1920 x 1080 Xvfb: the
// locked window's locate (the window captured, the anchor checked where it was), the game
// area's capture and the reading. The counters give each step's mean share of the pass.
void BM_X11ReadPass(benchmark::State& state) {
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
    test::XcbTableHost table(server->Display(), settings, 1);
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
        area.CaptureScreenRect(*desktop, screen.CaptureRect(), depth);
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
    table.Finish();
}
BENCHMARK(BM_X11ReadPass)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tarnwick
