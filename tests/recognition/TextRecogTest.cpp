#include "recognition/TextRecog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "capture/GameScreen.h"
#include "capture/ImageSearch.h"
#include "platform/CurrentDesktop.h"
#include "platform/sim/SimDesktop.h"
#include "recognition/GlyphSignatures.h"
#include "tests/capture/TestImages.h"

namespace tarnwick {
namespace {

constexpr COLORREF kInk = 0xFFFFFF;
constexpr COLORREF kGround = 0x000000;

using Rows = std::vector<std::vector<std::int32_t>>;

// The "7" of the play-again score font, as run lengths starting with the ground.
const Rows kSeven = {{1, 7, 1}, {1, 7, 1}, {7, 1, 1}, {6, 1, 2}, {5, 2, 2}, {5, 1, 3}, {5, 1, 3},
                     {4, 1, 4}, {4, 1, 4}, {4, 1, 4}, {3, 1, 5}, {3, 1, 5}, {3, 1, 5}};

// A glyph picture from run lengths; every row starts with the ground colour.
PixelBuffer GlyphFromRuns(const Rows& rows, COLORREF ink = kInk, COLORREF ground = kGround) {
    std::int32_t width = 0;
    for (std::int32_t run : rows.front()) {
        width += run;
    }
    PixelBuffer glyph = SolidPicture(width, static_cast<std::int32_t>(rows.size()), ground);
    for (std::size_t y = 0; y < rows.size(); ++y) {
        std::int32_t x = 0;
        bool inked = false;
        for (std::int32_t run : rows[y]) {
            for (std::int32_t i = 0; i < run && x < width; ++i, ++x) {
                PutPixel(glyph, x, static_cast<std::int32_t>(y), inked ? ink : ground);
            }
            inked = !inked;
        }
    }
    return glyph;
}

// A black picture with the glyphs side by side (their own margins apart) from (x, y).
void PaintGlyphs(PixelBuffer& picture, const std::vector<PixelBuffer>& glyphs, std::int32_t x,
                 std::int32_t y) {
    for (const PixelBuffer& glyph : glyphs) {
        for (std::int32_t row = 0; row < glyph.height; ++row) {
            for (std::int32_t column = 0; column < glyph.width; ++column) {
                PutPixel(picture, x + column, y + row, GetPixel(glyph, column, row));
            }
        }
        x += glyph.width;
    }
}

class TextRecogTest : public ::testing::Test {
  protected:
    TextRecogTest() { reader.SetTarget(game, 0, 0, GlyphCodes::PlayAgainScoreFont); }
    ~TextRecogTest() override { LastWindowCapture = PixelBuffer{}; }

    char Classify(const Rows& rows) const {
        return reader.ClassifyGlyph(GlyphFromRuns(rows), kInk, kGround, 25);
    }

    SimDesktop desktop;
    ScopedDesktop installed{desktop};
    WindowId game = desktop.AddWindow({"Pogo", "Chrome_WidgetWin_1", {0, 0, 400, 300}});
    TextRecog reader;
};

TEST_F(TextRecogTest, ClassifiesTheTableGlyphWithinItsTolerances) {
    // Rows keep their width of 9: a run off by 3 is paid for by runs off by at most 2.
    Rows twoOff = kSeven;
    twoOff[0] = {3, 4, 2};
    twoOff[1] = {3, 4, 2};
    Rows threeOff = twoOff;
    threeOff[2] = {4, 3, 2};
    Rows extraRun = kSeven;
    extraRun[6] = {5, 1, 1, 1, 1};
    Rows twoWithinTolerance = kSeven;
    twoWithinTolerance[3] = {4, 1, 4};
    Rows shorter = kSeven;
    shorter.pop_back();

    struct Case {
        const char* name;
        const Rows& rows;
        char expected;
    };
    const Case cases[] = {
        {"exact", kSeven, '7'},
        {"runs off by 2 are no error", twoWithinTolerance, '7'},
        {"two runs off by 3", twoOff, '7'},
        {"three runs off by 3", threeOff, '.'},
        {"one row with an extra run", extraRun, '.'},
        {"one row fewer", shorter, '.'},
    };
    for (const Case& glyph : cases) {
        SCOPED_TRACE(glyph.name);
        EXPECT_EQ(Classify(glyph.rows), glyph.expected);
    }
    EXPECT_EQ(reader.ClassifyGlyph(SolidPicture(5, 13, kGround), kInk, kGround, 25), '.');
    EXPECT_EQ(reader.ClassifyGlyph(PixelBuffer{}, kInk, kGround, 25), '.');

    TextRecog otherFont;
    otherFont.fontId = 77;
    EXPECT_EQ(otherFont.ClassifyGlyph(GlyphFromRuns(kSeven), kInk, kGround, 25), '.');
}

TEST_F(TextRecogTest, SignatureTableHasItsFormatOrderAndFirstGlyph) {
    const std::span<const std::int32_t> table = GlyphSignatureTable();
    ASSERT_GE(table.size(), 4u);
    EXPECT_EQ(table[0], GlyphCodes::PlayAgainScoreFont);
    EXPECT_EQ(table[1], 2);
    EXPECT_EQ(table[2], 0);
    EXPECT_EQ(table.back(), GlyphCodes::SectionEnd);
    // Every signature's rows end with 0 just before its code.
    std::string codes;
    for (std::size_t i = 3; i + 1 < table.size(); ++i) {
        if (table[i] < 0) {
            EXPECT_EQ(table[i - 1], 0) << "entry " << i;
            codes += table[i] == GlyphCodes::Zero ? '0' : static_cast<char>('0' - table[i]);
        }
    }
    // 23 glyphs 13 rows high, 12 glyphs 9 rows high, 10 glyphs 10 rows high.
    EXPECT_EQ(codes,
              "71053862495112635719804"
              "759163804642"
              "7011298943");
    std::vector<std::int32_t> first;
    for (const std::vector<std::int32_t>& row : kSeven) {
        first.insert(first.end(), row.begin(), row.end());
        first.push_back(0);
    }
    first.push_back(-7);
    EXPECT_EQ(std::vector<std::int32_t>(table.begin() + 3, table.begin() + 3 + first.size()),
              first);
}

TEST_F(TextRecogTest, GlyphBoundariesAreFoundAtBlankColumns) {
    // Columns: blank, ink, ink, blank, blank, ink, blank.
    PixelBuffer binary = SolidPicture(7, 2, kGround);
    for (std::int32_t x : {1, 2, 5}) {
        PutPixel(binary, x, 1, kInk);
    }
    struct Case {
        std::int32_t start;
        std::int32_t glyphStart;
        std::int32_t glyphEnd;  // from start + 1 of the found glyph
    };
    const Case cases[] = {{0, 0, 3}, {1, 4, 6}, {3, 4, 6}, {5, -1, -1}};
    for (const Case& walk : cases) {
        SCOPED_TRACE(walk.start);
        const std::int32_t start =
            TextRecog::NextGlyphStart(binary, 10, 20, 16, 21, walk.start, kInk);
        EXPECT_EQ(start, walk.glyphStart);
        if (start >= 0) {
            EXPECT_EQ(TextRecog::GlyphEnd(binary, 10, 20, 16, 21, start + 1, kInk), walk.glyphEnd);
        }
    }
    // Ink up to the last column has no end.
    EXPECT_EQ(TextRecog::GlyphEnd(binary, 10, 20, 11, 21, 1, kInk), -1);
    // A rectangle larger than the image reads only the image.
    EXPECT_EQ(TextRecog::GlyphEnd(binary, 0, 0, 100, 100, 5, kInk), 6);
}

TEST_F(TextRecogTest, ReadsTextFromTheWindowCaptureTrimmedOrAtFullHeight) {
    LastWindowCapture = SolidPicture(400, 300, kGround);
    const PixelBuffer seven = GlyphFromRuns(kSeven);
    PaintGlyphs(LastWindowCapture, {seven, seven}, 50, 40);
    // Colours near the text colour count as text.
    PutPixel(LastWindowCapture, 52, 40, 0xF0F0F0);

    EXPECT_EQ(reader.ReadText(45, 35, 75, 58, kInk, kGround, false, 25, 1, true), "77");
    EXPECT_EQ(reader.ReadText(45, 35, 75, 58, kInk, kGround, false, 25, 1, false), "..");
    EXPECT_EQ(reader.ReadText(45, 40, 75, 52, kInk, kGround, false, 25, 1, false), "77");
    EXPECT_EQ(reader.ReadText(100, 100, 130, 120, kInk, kGround, false, 25, 1, true), "");
}

TEST_F(TextRecogTest, GameOverScoreIsReadAboveThePlayAgainButton) {
    GameScreen screen;
    screen.window = game;
    screen.anchor = {300, 200};
    LastWindowCapture = SolidPicture(400, 300, kGround);
    const PixelBuffer seven = GlyphFromRuns(kSeven);
    PaintGlyphs(LastWindowCapture, {seven, seven, seven}, 300 - 170, 200 - 142);
    EXPECT_EQ(screen.ReadGameOverScore(), 777);
    EXPECT_EQ(screen.textRecog.fontId, GlyphCodes::PlayAgainScoreFont);
    EXPECT_EQ(screen.textRecog.window, game);
}

TEST_F(TextRecogTest, UnknownGlyphsAreSavedOnceWithTheirSignature) {
    test::TempFolder folder;
    reader.unknownGlyphs.folder = folder.Path() / "unknown";
    reader.unknownGlyphs.logPath = folder.Path() / "glyphs.log";
    const Rows oddRows = {{1, 2, 1}, {2, 1, 1}};
    LastWindowCapture = SolidPicture(400, 300, kGround);
    const PixelBuffer odd = GlyphFromRuns(oddRows);
    PaintGlyphs(LastWindowCapture, {odd, odd}, 20, 20);

    EXPECT_EQ(reader.ReadText(18, 20, 40, 21, kInk, kGround, true, 25, 1, false), "..");
    std::ifstream log(reader.unknownGlyphs.logPath);
    std::stringstream lines;
    lines << log.rdbuf();
    PixelBuffer binary;
    IsolateColour(odd, kInk, kGround, binary, 25);
    char expected[96];
    std::snprintf(expected, sizeof expected,
                  "case 0x%x: return 'new lett 1' ; ,1,2,1,0,2,1,1,0,-1\n", PixelCrc32(binary));
    EXPECT_EQ(lines.str(), expected);
    EXPECT_TRUE(std::filesystem::is_regular_file(reader.unknownGlyphs.folder / "new_lett_1.bmp"));
    EXPECT_FALSE(std::filesystem::exists(reader.unknownGlyphs.folder / "new_lett_2.bmp"));
}

TEST(PixelCrc32Test, IsTheCrcOfThePixelBytes) {
    // The standard check value of CRC-32 over "123456789" is 0xCBF43926.
    PixelBuffer picture;
    picture.width = 2;
    picture.height = 1;
    picture.stride = 12;  // padding beyond the row is not hashed
    picture.bytes = {'1', '2', '3', '4', '5', '6', '7', '8', 'x', 'x', 'x', 'x'};
    EXPECT_EQ(PixelCrc32(picture), 0x9AE0DAAFu);  // CRC-32 of "12345678"
}

TEST(ParseNumberTest, KeepsDigitsAndALeadingMinus) {
    struct Case {
        const char* text;
        std::int32_t value;
    };
    const Case cases[] = {{"1.5", 15},
                          {"-0", 0},
                          {"", 0},
                          {"-12", -12},
                          {"1-2", 12},
                          {"..7", 7},
                          {"99999999999", 2147483647},
                          {"-99999999999", -2147483647}};
    for (const Case& number : cases) {
        EXPECT_EQ(ParseNumber(number.text), number.value) << number.text;
    }
}

}  // namespace
}  // namespace tarnwick
