/*
 * Draws small glyphs from run lengths and checks that they are read back as characters, from
 * single shapes up to whole numbers in a window picture. Run lengths become a picture in
 * GlyphFromRuns, which goes either straight to ClassifyGlyph or through PaintGlyphs into a larger
 * picture for ReadText. A glyph that matches no signature reads as '.'. Further tests pin down the
 * layout of the signature table, the search for glyph boundaries, the log of unknown glyphs, the
 * pixel checksum and the number parser.
 */
#include "recognition/TextRecog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "image/ImageSearch.h"
#include "recognition/BoardReader.h"
#include "recognition/GlyphSignatures.h"
#include "recognition/UnknownGlyphLog.h"
#include "tests/image/TestImages.h"

namespace tarnwick {
namespace {

// White and black have equal colour bytes, so the order of red, green and blue cannot affect a
// result.
constexpr COLORREF Ink = 0xFFFFFF;
constexpr COLORREF Ground = 0x000000;

using Rows = std::vector<std::vector<std::int32_t>>;

// The "7" of the play-again score font, as run lengths starting with the ground.
const Rows Seven = {{1, 7, 1}, {1, 7, 1}, {7, 1, 1}, {6, 1, 2}, {5, 2, 2}, {5, 1, 3}, {5, 1, 3},
                    {4, 1, 4}, {4, 1, 4}, {4, 1, 4}, {3, 1, 5}, {3, 1, 5}, {3, 1, 5}};

// A glyph picture from run lengths; every row starts with the ground colour.
PixelBuffer GlyphFromRuns(const Rows& rows, COLORREF ink = Ink, COLORREF ground = Ground) {
    // The first row sets the width, so `rows` must not be empty.
    std::int32_t width = 0;
    for (std::int32_t run : rows.front()) {
        width += run;
    }
    PixelBuffer glyph = SolidPicture(width, static_cast<std::int32_t>(rows.size()), ground);
    for (std::size_t y = 0; y < rows.size(); ++y) {
        std::int32_t x = 0;
        // The colour switches after every run, even one of length 0, so a row that begins with ink
        // can be given a first run of 0.
        bool inked = false;
        for (std::int32_t run : rows[y]) {
            // A row longer than the first is cut at the width, and a shorter one keeps the ground
            // colour that SolidPicture put there.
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
    char Classify(const Rows& rows) const {
        return reader.ClassifyGlyph(GlyphFromRuns(rows), Ink, Ground, 25);
    }

    // Reads the region of `picture` in the table's text colours.
    std::string Read(const PixelBuffer& picture, Rect region, bool trim,
                     UnknownGlyphLog* unknown = nullptr) const {
        return reader.ReadText(
            picture, region,
            {.text = Ink, .background = Ground, .tolerance = 25, .gap = 1, .trim = trim}, unknown);
    }

    const TextRecog reader{GlyphCodes::PlayAgainScoreFont};
};

TEST_F(TextRecogTest, ClassifiesTheTableGlyphWithinItsTolerances) {
    // Rows keep their width of 9: a run off by 3 is paid for by runs off by at most 2.
    Rows twoOff = Seven;
    // Against {1, 7, 1} these runs are off by 2, 3 and 1, so each of the two changed rows adds one
    // run off by 3.
    twoOff[0] = {3, 4, 2};
    twoOff[1] = {3, 4, 2};
    Rows threeOff = twoOff;
    // Against {7, 1, 1} this is off by 3, 2 and 1. It is the third run off by 3, one more than a
    // match allows.
    threeOff[2] = {4, 3, 2};
    Rows extraRun = Seven;
    // The row is still 9 wide but has five runs instead of three. A different number of runs rules
    // out the match, whatever the widths.
    extraRun[6] = {5, 1, 1, 1, 1};
    Rows twoWithinTolerance = Seven;
    // Against {6, 1, 2} the runs are off by 2, 0 and 2, which costs nothing.
    twoWithinTolerance[3] = {4, 1, 4};
    Rows shorter = Seven;
    shorter.pop_back();

    struct Case {
        const char* name;
        const Rows& rows;
        char expected;
    };
    const Case cases[] = {
        {"exact", Seven, '7'},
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
    // A picture without ink and a picture without pixels both give the unknown mark.
    EXPECT_EQ(reader.ClassifyGlyph(SolidPicture(5, 13, Ground), Ink, Ground, 25), '.');
    EXPECT_EQ(reader.ClassifyGlyph(PixelBuffer{}, Ink, Ground, 25), '.');

    // Signatures belong to a font: the picture that is a '7' for the fixture's reader is unknown
    // under another font number.
    const TextRecog otherFont(77);
    EXPECT_EQ(otherFont.ClassifyGlyph(GlyphFromRuns(Seven), Ink, Ground, 25), '.');
}

TEST_F(TextRecogTest, SignatureTableHasItsFormatOrderAndFirstGlyph) {
    // Three header entries come first: the font, 2 and 0. Glyphs follow from index 3, each as its
    // rows of run lengths with a 0 after every row, then a negative code. The section end closes
    // the table.
    const std::span<const std::int32_t> table = GlyphSignatureTable();
    ASSERT_GE(table.size(), 4u);
    EXPECT_EQ(table[0], GlyphCodes::PlayAgainScoreFont);
    EXPECT_EQ(table[1], 2);
    EXPECT_EQ(table[2], 0);
    EXPECT_EQ(table.back(), GlyphCodes::SectionEnd);
    // Every signature's rows end with 0 just before its code.
    std::string codes;
    // The loop stops before the last entry because the section end is no glyph code.
    for (std::size_t i = 3; i + 1 < table.size(); ++i) {
        if (table[i] < 0) {
            EXPECT_EQ(table[i - 1], 0) << "entry " << i;
            // A digit's code is its negative, so -7 gives '0' + 7 = '7'. Zero needs a code of its
            // own, since -0 could not be told from the 0 that ends a row.
            codes += table[i] == GlyphCodes::Zero ? '0' : static_cast<char>('0' - table[i]);
        }
    }
    // 23 glyphs 13 rows high, 12 glyphs 9 rows high, 10 glyphs 10 rows high.
    EXPECT_EQ(codes,
              "71053862495112635719804"
              "759163804642"
              "7011298943");
    // The first signature has 13 rows of three runs and a 0, then the code: 13 * 4 + 1 = 53
    // entries.
    std::vector<std::int32_t> first;
    for (const std::vector<std::int32_t>& row : Seven) {
        first.insert(first.end(), row.begin(), row.end());
        first.push_back(0);
    }
    first.push_back(-7);
    EXPECT_EQ(std::vector<std::int32_t>(table.begin() + 3, table.begin() + 3 + first.size()),
              first);
}

// Columns count from the rectangle's left edge, and its right and bottom edges belong to it: 10 to
// 16 are the 7 columns and 20 to 21 the 2 rows. The ink lies in the second row, so leaving out the
// bottom edge would find nothing.
TEST_F(TextRecogTest, GlyphBoundariesAreFoundAtBlankColumns) {
    // Columns: blank, ink, ink, blank, blank, ink, blank.
    PixelBuffer binary = SolidPicture(7, 2, Ground);
    for (std::int32_t x : {1, 2, 5}) {
        PutPixel(binary, x, 1, Ink);
    }
    struct Case {
        std::int32_t start;
        std::int32_t glyphStart;
        std::int32_t glyphEnd;  // from start + 1 of the found glyph
    };
    // A glyph starts at the blank column just before its ink and ends at the first blank column
    // after it. From 0 that is 0 and 3. From 1, inside the first glyph, the search goes on to
    // blank column 4, before the ink at 5. From 5 no blank column with ink after it is left.
    const Case cases[] = {{0, 0, 3}, {1, 4, 6}, {3, 4, 6}, {5, -1, -1}};
    for (const Case& walk : cases) {
        SCOPED_TRACE(walk.start);
        const std::int32_t start =
            TextRecog::NextGlyphStart(binary, 10, 20, 16, 21, walk.start, Ink);
        EXPECT_EQ(start, walk.glyphStart);
        if (start >= 0) {
            EXPECT_EQ(TextRecog::GlyphEnd(binary, 10, 20, 16, 21, start + 1, Ink), walk.glyphEnd);
        }
    }
    // Ink up to the last column has no end.
    EXPECT_EQ(TextRecog::GlyphEnd(binary, 10, 20, 11, 21, 1, Ink), -1);
    // A rectangle larger than the image reads only the image.
    EXPECT_EQ(TextRecog::GlyphEnd(binary, 0, 0, 100, 100, 5, Ink), 6);
}

TEST_F(TextRecogTest, ReadsTextFromTheWindowCaptureTrimmedOrAtFullHeight) {
    PixelBuffer picture = SolidPicture(400, 300, Ground);
    const PixelBuffer seven = GlyphFromRuns(Seven);
    PaintGlyphs(picture, {seven, seven}, 50, 40);
    // Colours near the text colour count as text.
    PutPixel(picture, 52, 40, 0xF0F0F0);

    // The glyphs fill rows 40 to 52. Trimming drops the blank rows 35 to 39 and 53 to 58, which
    // leaves the 13 rows of the signature.
    EXPECT_EQ(Read(picture, {45, 35, 75, 58}, true), "77");
    // Untrimmed, each glyph is 24 rows high and matches no signature of 13.
    EXPECT_EQ(Read(picture, {45, 35, 75, 58}, false), "..");
    EXPECT_EQ(Read(picture, {45, 40, 75, 52}, false), "77");
    EXPECT_EQ(Read(picture, {100, 100, 130, 120}, true), "");
}

TEST_F(TextRecogTest, GameOverScoreIsReadAboveThePlayAgainButton) {
    PixelBuffer window = SolidPicture(400, 300, Ground);
    const PixelBuffer seven = GlyphFromRuns(Seven);
    // The first digit starts 170 pixels left of and 142 above the point passed to
    // ReadPlayAgainScore, at (130, 58).
    PaintGlyphs(window, {seven, seven, seven}, 300 - 170, 200 - 142);
    EXPECT_EQ(BoardReader().ReadPlayAgainScore(window, {300, 200}), 777);
}

TEST_F(TextRecogTest, UnknownGlyphsAreSavedOnceWithTheirSignature) {
    test::TempFolder folder;
    UnknownGlyphLog unknown;
    unknown.folder = folder.Path() / "unknown";
    unknown.logPath = folder.Path() / "glyphs.log";
    const Rows oddRows = {{1, 2, 1}, {2, 1, 1}};
    PixelBuffer picture = SolidPicture(400, 300, Ground);
    const PixelBuffer odd = GlyphFromRuns(oddRows);
    PaintGlyphs(picture, {odd, odd}, 20, 20);

    // The same unknown shape is met twice and gives two '.', but only one log line and one
    // picture.
    EXPECT_EQ(Read(picture, {18, 20, 40, 21}, false, &unknown), "..");
    std::ifstream log(unknown.logPath);
    std::stringstream lines;
    lines << log.rdbuf();
    PixelBuffer binary;
    // The logged checksum is taken over the glyph after its colours are isolated, so the expected
    // value needs the same step with the same tolerance.
    IsolateColour(odd, Ink, Ground, binary, 25);
    char expected[96];
    std::snprintf(expected, sizeof expected,
                  "case 0x%x: return 'new lett 1' ; ,1,2,1,0,2,1,1,0,-1\n", PixelCrc32(binary));
    EXPECT_EQ(lines.str(), expected);
    EXPECT_TRUE(std::filesystem::is_regular_file(unknown.folder / "new_lett_1.bmp"));
    EXPECT_FALSE(std::filesystem::exists(unknown.folder / "new_lett_2.bmp"));
}

TEST(PixelCrc32Test, IsTheCrcOfThePixelBytes) {
    // The standard check value of CRC-32 over "123456789" is 0xCBF43926.
    PixelBuffer picture;
    picture.width = 2;
    picture.height = 1;
    picture.stride = 12;  // padding beyond the row is not hashed
    // Two pixels of 4 bytes make a row of 8 bytes, so the four 'x' fall into the padding.
    picture.bytes = {'1', '2', '3', '4', '5', '6', '7', '8', 'x', 'x', 'x', 'x'};
    EXPECT_EQ(PixelCrc32(picture), 0x9AE0DAAFu);  // CRC-32 of "12345678"
}

TEST(ParseNumberTest, KeepsDigitsAndALeadingMinus) {
    struct Case {
        const char* text;
        std::int32_t value;
    };
    // Characters other than digits are skipped, and a minus counts only in front: "1-2" is 12. Too
    // large a number stops at 2147483647 before the sign is applied, so the lowest result is
    // -2147483647.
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
