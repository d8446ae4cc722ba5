#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "look/BitmapResources.h"
#include "tests/recognition/ReaderFixture.h"

namespace tarnwick {
namespace {

enum class Noise { Uniform, Dark };

// Noise of a fixed seed. Dark noise passes the card corner tests almost everywhere, so
// that every glyph is compared at nearly every place of the scan.
PixelBuffer NoisePicture(std::int32_t width, std::int32_t height, Noise kind, std::uint32_t seed) {
    std::mt19937 random(seed);
    PixelBuffer picture;
    picture.Resize(width, height);
    for (std::uint8_t& byte : picture.bytes) {
        const auto value = static_cast<std::uint8_t>(random());
        byte = kind == Noise::Dark ? static_cast<std::uint8_t>(value % 40) : value;
    }
    return picture;
}

// Copies the opaque pixels of a signature template (white is transparent) to its place.
void PaintTemplate(PixelBuffer& area, std::uint16_t id, std::int32_t x, std::int32_t y) {
    const PixelBuffer picture = LoadBitmapResource(id);
    for (std::int32_t row = 0; row < picture.height; ++row) {
        for (std::int32_t column = 0; column < picture.width; ++column) {
            const COLORREF colour = GetPixel(picture, column, row);
            if (colour != 0xFFFFFF) {
                PutPixel(area, x + column, y + row, colour);
            }
        }
    }
}

void ExpectNoCard(const CReruZidavodovBoard& board) {
    const CardsData& state = board.State()->tracker.Live();
    EXPECT_EQ(state.NodeCount(), 0);
    EXPECT_EQ(state.waste.value, NoCard);
    EXPECT_EQ(state.stock.value, NoCard);
    EXPECT_EQ(state.starPile.value, NoCard);
    EXPECT_EQ(state.starCount, 0);
}

// Noise read with the synthetic templates and with the built-in ones, with and without the
// board's signature painted over it (which makes the reader scan the whole layout).
class NoiseReadingTest : public test::ReaderFixture, public ::testing::WithParamInterface<bool> {
  protected:
    NoiseReadingTest() {
        if (BuiltInTemplates()) {
            SetBitmapOverrideFolder({});
            RebuildBoard();
        }
    }
    static bool BuiltInTemplates() { return GetParam(); }
};

TEST_P(NoiseReadingTest, NoiseNeverGivesACard) {
    for (Noise kind : {Noise::Uniform, Noise::Dark}) {
        for (std::uint32_t seed = 1; seed <= 3; ++seed) {
            for (bool boardSign : {false, true}) {
                SCOPED_TRACE("kind " + std::to_string(static_cast<int>(kind)) + " seed " +
                             std::to_string(seed) + " board sign " + std::to_string(boardSign));
                PixelBuffer area = NoisePicture(570, 380, kind, seed);
                if (boardSign) {
                    PaintTemplate(area, BitmapIds::BoardSign, 99, 44);
                }
                RebuildBoard();
                Read(area);
                ExpectNoCard(*board);
            }
        }
    }
}

TEST_P(NoiseReadingTest, PicturesOfAnySizeAreReadSafely) {
    const Size sizes[] = {{1, 1}, {570, 1}, {3, 380}, {100, 50}, {700, 500}};
    for (const Size size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        PixelBuffer area = NoisePicture(size.width, size.height, Noise::Dark, 7);
        RebuildBoard();
        Read(area);
        ExpectNoCard(*board);
    }
    RebuildBoard();
    board->ReadBoard({}, nullptr);  // no picture at all: the capture of an empty rectangle
    EXPECT_FALSE(board->State()->tracker.BoardVisible());
}

INSTANTIATE_TEST_SUITE_P(Templates, NoiseReadingTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "BuiltIn" : "Synthetic");
                         });

}  // namespace
}  // namespace tarnwick
