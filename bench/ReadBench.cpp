#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

#include "look/BitmapIds.h"
#include "look/BitmapResources.h"
#include "look/CExtBitmap.h"
#include "recognition/BoardReader.h"
#include "table/TablePainter.h"
#include "table/TableView.h"

namespace {

using namespace tarnwick;

constexpr Point BoardSignAt = {99, 44};

// A game area of seeded noise under the board's signature, so that the reader takes it
// for the playing board and scans every line of the layout.
CExtBitmap NoiseBoard(bool dark) {
    std::mt19937 random(1);
    PixelBuffer area;
    area.Resize(570, 380);
    for (std::uint8_t& byte : area.bytes) {
        const auto value = static_cast<std::uint8_t>(random());
        byte = dark ? static_cast<std::uint8_t>(value % 40) : value;
    }
    const PixelBuffer sign = LoadBitmapResource(BitmapIds::BoardSign);
    for (std::int32_t y = 0; y < sign.height; ++y) {
        for (std::int32_t x = 0; x < sign.width; ++x) {
            const std::uint8_t* from = sign.Row(y) + 4 * x;
            if (from[0] != 0xFF || from[1] != 0xFF || from[2] != 0xFF) {
                std::uint8_t* to = area.Row(BoardSignAt.y + y) + 4 * (BoardSignAt.x + x);
                to[0] = from[0];
                to[1] = from[1];
                to[2] = from[2];
            }
        }
    }
    CExtBitmap image;
    image.Attach(area);
    return image;
}

// One whole reading. Uniform noise fails the card corner test at the first pixel almost
// everywhere; dark noise passes it nearly everywhere, so every glyph is compared at nearly
// every place: the reader's worst case.
void BM_ReadBoardNoise(benchmark::State& state) {
    const CExtBitmap image = NoiseBoard(state.range(0) != 0);
    const BoardReader reader;
    for (auto _ : state) {
        benchmark::DoNotOptimize(reader.Read(image).position.NodeCount());
    }
}
BENCHMARK(BM_ReadBoardNoise)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One reading of a painted practice table: 28 layout cards on four lines, the waste, the
// stock, three stars and the buttons.
void BM_ReadBoardPainted(benchmark::State& state) {
    TableView view;
    for (std::int32_t line = 6; line >= 0; line -= 2) {
        for (std::int32_t i = 0; i < 7; ++i) {
            Card card;
            card.value = line == 0 ? 1 + (i + line) % 11 : FaceDown;
            card.suit = i % 2 == 0 ? RedSuit : BlackSuit;
            card.x = 115 + 60 * i;
            card.y = 227 - 10 * line;
            view.layout.push_back(card);
        }
    }
    view.waste.value = 7;
    view.waste.suit = BlackSuit;
    view.stockLeft = 10;
    view.starCount = 3;
    view.stockButtonVisible = true;
    view.undoVisible = true;
    CExtBitmap image;
    image.Attach(TablePainter::PaintGameArea(view));
    const BoardReader reader;
    for (auto _ : state) {
        benchmark::DoNotOptimize(reader.Read(image).position.NodeCount());
    }
    state.counters["cards"] = reader.Read(image).position.NodeCount();
}
BENCHMARK(BM_ReadBoardPainted)->Unit(benchmark::kMicrosecond);

}  // namespace
