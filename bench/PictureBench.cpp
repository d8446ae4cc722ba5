/*
 * Times the decoding of one picture of the practice table from four encodings held in memory. The
 * picture is painted once and turned into three BMP files and a PNG before the timed loop starts,
 * and the benchmark's argument picks the file, so the runs differ in format and not in content.
 * Building all four files for each run costs setup time only.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "image/PictureFile.h"
#include "table/PracticeTable.h"
#include "table/TablePainter.h"
#include "tests/image/BmpFiles.h"
#include "tests/image/PngFiles.h"

namespace {

using namespace tarnwick;

// A capture of the game area at rest, as users save one with other tools.
PixelBuffer Capture() {
    PracticeTable table(TableSettings{5, TableLayout::Columns}, 0);
    table.Update(PracticeTable::SplashMs + PracticeTable::LoadingMs + PracticeTable::FlightMs);
    return TablePainter::PaintGameArea(table.View());
}

std::vector<std::uint8_t> BmpOf(const PixelBuffer& picture, std::uint16_t bits,
                                std::uint32_t compression, std::vector<std::uint32_t> masks) {
    test::BmpRecipe recipe;
    recipe.bits = bits;
    recipe.compression = compression;
    recipe.width = picture.width;
    recipe.height = picture.height;
    recipe.masks = masks;
    recipe.pixelData = test::PackedRows(
        picture.width, picture.height, bits, false, [&picture, bits, &masks](int x, int y) {
            const std::uint8_t* pixel = picture.Row(y) + 4 * x;
            // Source pixels lie as blue, green, red, so red takes the top bits, as the masks of
            // the 16-bit file say. Bytes 0x10, 0x20, 0xFF give 31 << 11 | 8 << 5 | 2 = 0xF902.
            if (bits == 16) {  // 565
                return std::uint32_t(pixel[2] >> 3) << 11 | std::uint32_t(pixel[1] >> 2) << 5 |
                       std::uint32_t(pixel[0] >> 3);
            }
            return std::uint32_t{pixel[0]} | std::uint32_t{pixel[1]} << 8 |
                   std::uint32_t{pixel[2]} << 16;
        });
    return test::BmpFile(recipe);
}

// Decoding a 570 x 380 capture: 0 BMP of 24 bits, 1 BMP of 32 bits, 2 BMP of 16 bits (565
// in bit fields), 3 PNG.
void BM_DecodeCapture(benchmark::State& state) {
    const PixelBuffer capture = Capture();
    const std::vector<std::uint8_t> files[] = {
        BmpOf(capture, 24, 0, {}),
        BmpOf(capture, 32, 0, {}),
        BmpOf(capture, 16, 3, {0xF800, 0x07E0, 0x001F}),
        test::PngOfPicture(capture),
    };
    const std::vector<std::uint8_t>& file = files[state.range(0)];
    for (auto _ : state) {
        // A new PictureFile each time keeps one decode from reusing the state of the last; its
        // construction and destruction are part of the measured time.
        PictureFile picture;
        benchmark::DoNotOptimize(picture.Decode(file));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(file.size()));
}
BENCHMARK(BM_DecodeCapture)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
