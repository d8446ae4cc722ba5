#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "image/CxImage.h"
#include "locate/GameScreen.h"
#include "locate/WindowFinder.h"
#include "look/BitmapIds.h"
#include "look/BitmapResources.h"
#include "platform/sim/SimDesktop.h"
#include "platform/sim/SimPictureContent.h"

namespace tarnwick {
namespace {

// A picture of two alternating colours, unlike anything else on the white page.
PixelBuffer Checkered(std::int32_t width, std::int32_t height) {
    PixelBuffer picture;
    picture.Resize(width, height);
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            std::uint8_t* pixel = picture.Row(y) + 4 * x;
            pixel[(x + y) % 2 ? 2 : 1] = 200;
        }
    }
    return picture;
}

// Every colour the templates could have, scattered: a busy page that rules nothing out.
PixelBuffer Noise(std::int32_t width, std::int32_t height) {
    PixelBuffer picture;
    picture.Resize(width, height);
    std::uint32_t state = 12345;
    for (std::uint8_t& byte : picture.bytes) {
        state = state * 1664525 + 1013904223;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    return picture;
}

void WriteTemplate(const std::filesystem::path& folder, std::uint16_t id,
                   const PixelBuffer& picture) {
    CxImage image;
    image.CreateFromBitmap(picture);
    image.SaveFile(folder / (std::to_string(id) + ".bmp"), CxImage::FormatBmp);
}

// A full-screen 1920 x 1080 browser window with the locator's templates installed; the
// anchor marker is on the page only when asked for.
class LocatorScene {
  public:
    explicit LocatorScene(bool withMarker, bool busy = false) {
        folder = std::filesystem::temp_directory_path() / "tarnwick-locate-bench";
        std::filesystem::create_directories(folder);
        WriteTemplate(folder, BitmapIds::AnchorMarker, Checkered(11, 11));
        WriteTemplate(folder, BitmapIds::PlayAgainEdge, Checkered(7, 23));
        WriteTemplate(folder, BitmapIds::PlayAgainEdgeShaded, Checkered(8, 23));
        SetBitmapOverrideFolder(folder);
        auto page = std::make_shared<SimPictureContent>();
        if (busy) {
            page->AddPicture(Noise(1920, 1080), {0, 0});
        }
        if (withMarker) {
            page->AddPicture(Checkered(11, 11), {1300, 700});
        }
        desktop.AddWindow({"Pogo", "Chrome_WidgetWin_1", {0, 0, 1920, 1080}}, page);
    }
    ~LocatorScene() {
        SetBitmapOverrideFolder({});
        std::filesystem::remove_all(folder);
    }

    SimDesktop desktop{{1920, 1080}};
    GameScreen screen{desktop};

  private:
    std::filesystem::path folder;
};

// Passes while the game is not found: each searches the next region of the window for the
// anchor and then for both play-again edges, which is the most a pass ever does.
void BM_LocateGameAreaUnlocked(benchmark::State& bench) {
    LocatorScene scene(false);
    for (auto _ : bench) {
        benchmark::DoNotOptimize(scene.screen.LocateGameArea());
    }
}
BENCHMARK(BM_LocateGameAreaUnlocked)->Unit(benchmark::kMillisecond);

// The same on a page of every colour, which the colours alone cannot rule out: every scale
// and placement is searched.
void BM_LocateGameAreaUnlockedBusyPage(benchmark::State& bench) {
    LocatorScene scene(false, true);
    for (auto _ : bench) {
        benchmark::DoNotOptimize(scene.screen.LocateGameArea());
    }
}
BENCHMARK(BM_LocateGameAreaUnlockedBusyPage)->Unit(benchmark::kMillisecond);

// Passes once the anchor is locked: only 51 x 51 pixels around it are searched.
void BM_LocateGameAreaLocked(benchmark::State& bench) {
    LocatorScene scene(true);
    while (!scene.screen.AnchorLocked()) {
        scene.screen.LocateGameArea();
    }
    for (auto _ : bench) {
        if (!scene.screen.LocateGameArea()) {
            bench.SkipWithError("lost the anchor");
            break;
        }
    }
}
BENCHMARK(BM_LocateGameAreaLocked)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarnwick
