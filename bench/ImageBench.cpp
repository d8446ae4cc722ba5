#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>

#include "image/CxImage.h"
#include "image/ImageSearch.h"
#include "look/BitmapResources.h"
#include "look/CExtBitmap.h"

namespace {

using namespace tarnwick;

constexpr COLORREF GlyphTransparent = 0x0000FF;
constexpr double GlyphTolerance = 128.0;

// Noise of a fixed seed, so that every run sees the same picture.
PixelBuffer Noise(std::int32_t width, std::int32_t height, std::uint32_t seed) {
    std::mt19937 random(seed);
    PixelBuffer bitmap;
    bitmap.Resize(width, height);
    for (std::uint8_t& byte : bitmap.bytes) {
        byte = static_cast<std::uint8_t>(random());
    }
    return bitmap;
}

// A card glyph of 23 x 21 pixels cut from a game-area capture of 570 x 380, with every
// third pixel transparent as in the real glyph templates.
struct GlyphScene {
    static constexpr std::int32_t GlyphX = 300;
    static constexpr std::int32_t GlyphY = 200;

    GlyphScene() {
        const PixelBuffer area = Noise(570, 380, 7);
        image.Attach(area);
        PixelBuffer cut;
        cut.Resize(23, 21);
        for (std::int32_t y = 0; y < cut.height; ++y) {
            for (std::int32_t x = 0; x < cut.width; ++x) {
                std::uint8_t* pixel = cut.Row(y) + 4 * x;
                const std::uint8_t* source = area.Row(GlyphY + y) + 4 * (GlyphX + x);
                const bool transparent = (x + y) % 3 == 0;
                pixel[0] = transparent ? 0x00 : source[0];
                pixel[1] = transparent ? 0x00 : source[1];
                pixel[2] = transparent ? 0xFF : source[2];
            }
        }
        glyph.Attach(cut);
    }

    CExtBitmap image;
    CExtBitmap glyph;
};

// The worst single comparison: the glyph matches, so every opaque pixel is compared.
void BM_MatchTemplateAtMatching(benchmark::State& state) {
    const GlyphScene scene;
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.glyph.MatchTemplateAt(
            scene.image, GlyphScene::GlyphX, GlyphScene::GlyphY, GlyphTransparent, GlyphTolerance));
    }
}
BENCHMARK(BM_MatchTemplateAtMatching);

// What a reading mostly does: try the glyph at every place of one 570-pixel scan line.
void BM_MatchTemplateAtScanLine(benchmark::State& state) {
    const GlyphScene scene;
    std::int64_t matches = 0;
    for (auto _ : state) {
        for (std::int32_t x = 0; x < 570; ++x) {
            matches += scene.glyph.MatchTemplateAt(scene.image, x, GlyphScene::GlyphY,
                                                   GlyphTransparent, GlyphTolerance);
        }
    }
    benchmark::DoNotOptimize(matches);
    state.SetItemsProcessed(state.iterations() * 570);
}
BENCHMARK(BM_MatchTemplateAtScanLine);

// FindImageInRegion over one quarter of a 1920 x 1080 window (the unlocked locator's
// region) and over the 51 x 51 region of a locked locator, with the 11 x 11 anchor in the
// region's bottom-right corner so that every candidate place is visited.
void BM_FindImageInRegion(benchmark::State& state) {
    constexpr std::uint16_t AnchorId = 152;
    const auto width = static_cast<std::int32_t>(state.range(0));
    const auto height = static_cast<std::int32_t>(state.range(1));
    const std::int32_t right = 1919;
    const std::int32_t bottom = 1079;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "tarnwick-image-bench";
    std::filesystem::create_directories(folder);

    const PixelBuffer window = Noise(1921, 1081, 11);
    PixelBuffer anchor;
    anchor.Resize(11, 11);
    for (std::int32_t y = 0; y < 11; ++y) {
        std::copy_n(window.Row(bottom - 10 + y) + 4 * (right - 10), 44, anchor.Row(y));
    }
    CxImage file;
    file.CreateFromBitmap(anchor);
    file.SaveFile(folder / (std::to_string(AnchorId) + ".bmp"), CxImage::FormatBmp);
    SetBitmapOverrideFolder(folder);

    const Rect region = {right - width + 1, bottom - height + 1, right, bottom};
    for (auto _ : state) {
        if (!FindImageInRegion(window, LoadBitmapResource(AnchorId), region, 25)) {
            state.SkipWithError("anchor not found");
            break;
        }
    }
    SetBitmapOverrideFolder({});
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FindImageInRegion)->Args({960, 540})->Args({51, 51})->Unit(benchmark::kMicrosecond);

}  // namespace
