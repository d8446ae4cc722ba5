#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/x11/X11Desktop.h"
#include "platform/x11/XvfbServer.h"

namespace tarnwick {
namespace {

// One private 1920 x 1080 Xvfb for every capture benchmark, ended with the program; or why
// there is none.
const Expected<std::unique_ptr<XvfbServer>>& Server() {
    static const Expected<std::unique_ptr<XvfbServer>> server = XvfbServer::Start("1920x1080x24");
    return server;
}

// Captures of the game area (570 x 380) and of the whole screen, through the shared
// segment and through plain GetImage; their ratio is the gain of MIT-SHM.
void BM_X11Capture(benchmark::State& state) {
    const bool sharedMemory = state.range(0) != 0;
    const bool fullScreen = state.range(1) != 0;
    const Expected<std::unique_ptr<XvfbServer>>& server = Server();
    if (!server) {
        state.SkipWithError(("no private X server: " + server.ErrorText()).c_str());
        return;
    }
    Expected<std::unique_ptr<X11Desktop>> opened =
        X11Desktop::Open({(*server)->Display(), sharedMemory});
    if (!opened) {
        state.SkipWithError(opened.ErrorText().c_str());
        return;
    }
    const std::unique_ptr<X11Desktop> desktop = std::move(opened).Value();
    const Rect area = fullScreen ? Rect{0, 0, 1920, 1080} : Rect{675, 350, 675 + 570, 350 + 380};
    PixelBuffer pixels;
    for (auto _ : state) {
        if (!desktop->CaptureScreen(area, pixels)) {
            state.SkipWithError("capture failed");
            return;
        }
        benchmark::DoNotOptimize(pixels.bytes.data());
    }
    state.SetLabel(std::string(sharedMemory ? "MIT-SHM" : "GetImage") +
                   (fullScreen ? " 1920x1080" : " 570x380"));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(area.Width()) *
                            area.Height() * 4);
}
BENCHMARK(BM_X11Capture)
    ->ArgNames({"shm", "full"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarnwick
