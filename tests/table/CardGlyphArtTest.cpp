/*
 * Checks that the card pictures the table paints and the templates cut from the art agree with
 * what the card reader expects. The parameterised test paints each face on a board, tries the
 * templates in the reader's own order, then lets the real CardReader read the same picture. It
 * runs for playable and locked cards, both clean and with jitter. The remaining tests look at the
 * cut templates alone: their sizes, and the pixels whose colour would take them out of the
 * comparison.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "look/BitmapIds.h"
#include "recognition/CardReader.h"
#include "tests/table/ArtFixture.h"
#include "tools/artgen/TemplateCutter.h"

namespace tarnwick {
namespace {

using namespace BitmapIds;
using test::CornerTest;
using test::MakeCard;
using test::PaintBoard;

// Pure red, as a COLORREF keeps red in its lowest byte; template pixels of this colour are left
// out of the match.
constexpr COLORREF GlyphTransparent = 0x0000FF;
constexpr double GlyphTolerance = 128.0;

// Ties a card as the game knows it to the one template that has to claim its picture first.
struct GlyphCase {
    const char* name;
    std::int32_t value;
    bool red;
    std::uint16_t id;  // the template the table's drawing of this card must match
};

// Every card face the table paints; red 2, 4 and 8 show their second drawings.
const GlyphCase Cases[] = {
    {"Back", FaceDown, false, BlackGlyphBase + 0},
    {"Black1", 1, false, BlackGlyphBase + 1},
    {"Black2", 2, false, BlackGlyphBase + 2},
    {"Black3", 3, false, BlackGlyphBase + 3},
    {"Black4", 4, false, BlackGlyphBase + 4},
    {"Black5", 5, false, BlackGlyphBase + 5},
    {"Black6", 6, false, BlackGlyphBase + 6},
    {"Black7", 7, false, BlackGlyphBase + 7},
    {"Black8", 8, false, BlackGlyphBase + 8},
    {"Black9", 9, false, BlackGlyphBase + 9},
    {"Black10", 10, false, BlackGlyphBase + 10},
    {"Black11", 11, false, BlackGlyphBase + 11},
    {"BlackStar", StarCard, false, BlackGlyphBase + 12},
    {"Wild", WildCard, false, BlackGlyphBase + 13},
    {"Top", TopCard, false, TopCardGlyph},
    {"Red1", 1, true, RedGlyphBase + 1},
    {"Red2", 2, true, RedTwoSecond},
    {"Red3", 3, true, RedGlyphBase + 3},
    {"Red4", 4, true, RedFourSecond},
    {"Red5", 5, true, RedGlyphBase + 5},
    {"Red6", 6, true, RedGlyphBase + 6},
    {"Red7", 7, true, RedGlyphBase + 7},
    {"Red8", 8, true, RedEightSecond},
    {"Red9", 9, true, RedGlyphBase + 9},
    {"Red10", 10, true, RedGlyphBase + 10},
    {"Red11", 11, true, RedGlyphBase + 11},
    {"RedStar", StarCard, true, RedGlyphBase + 12},
};

// How a whole run of the test paints its cards: greyed or not, and with how much noise.
struct Look {
    bool locked;
    std::int32_t jitter;
};

class CardGlyphArtTest : public ::testing::TestWithParam<Look> {};

// The card under test lies on another card, as in a column, 20 pixels lower.
constexpr std::int32_t CardX = 231;
// The card behind is painted at CardY - 20 = 137, so the corner checks beside and above the card
// look at a neighbour's picture and not only at empty table.
constexpr std::int32_t CardY = 157;

// One picture per glyph serves both checks: the glyph is matched first by its own template
// and read as itself, and the outline's corner is seen at its place and not beside it.
TEST_P(CardGlyphArtTest, EachGlyphIsReadAsItselfAtItsCornerOnly) {
    const CardReader reader;
    const std::vector<std::uint16_t> order = test::ReaderGlyphOrder();
    for (const GlyphCase& glyph : Cases) {
        SCOPED_TRACE(glyph.name);
        // The glyph's id doubles as the jitter seed, so each face gets a seed of its own and keeps
        // it from run to run.
        const CExtBitmap image =
            PaintBoard({MakeCard(9, true, false, CardX, CardY - 20),
                        MakeCard(glyph.value, glyph.red, GetParam().locked, CardX, CardY)},
                       GetParam().jitter, glyph.id);
        // The first match decides what is read, so the loop ends at the glyph's own template and
        // later ones may match too. For the black 9, eleven templates must fail first: the three
        // second drawings, the top card, the wild card, and black and red of 12, 11 and 10.
        for (const std::uint16_t id : order) {
            // The glyph's top left pixel lies 4 right of and 3 below the card's corner; art drawn
            // one pixel off would be compared at the wrong place.
            const bool matches = test::Template(id).MatchTemplateAt(
                image, CardX + 4, CardY + 3, GlyphTransparent, GlyphTolerance);
            if (id == glyph.id) {
                EXPECT_TRUE(matches);
                break;
            }
            EXPECT_FALSE(matches) << "template " << id << " matches first";
        }
        Card card;
        // Without a recognised card the fields checked below would mean nothing, so the test stops
        // here.
        ASSERT_TRUE(
            reader.RecogniseCard(CardX, CardY, image, card, LayoutKind::Standard, GlyphSet::All));
        EXPECT_EQ(card.value, glyph.value);
        EXPECT_EQ(card.suit, glyph.red ? RedSuit : BlackSuit);
        // A face-down card reads as locked even when painted playable, and a wild card as unlocked
        // even when painted greyed; other cards read as they were painted.
        const bool expectLocked =
            glyph.value == FaceDown || (glyph.value != WildCard && GetParam().locked);
        EXPECT_EQ(card.locked, expectLocked);

        EXPECT_TRUE(CornerTest(image, CardX, CardY));
        // A corner seen too early would give the card a wrong x, so each of the eight columns to
        // the left has to fail, as do one column to the right and one row up.
        for (std::int32_t left = 1; left <= 8; ++left) {
            EXPECT_FALSE(CornerTest(image, CardX - left, CardY)) << left << " left";
        }
        EXPECT_FALSE(CornerTest(image, CardX + 1, CardY));
        EXPECT_FALSE(CornerTest(image, CardX, CardY - 1));
    }
}

// Four runs of the test, each lock state with and without jitter.
INSTANTIATE_TEST_SUITE_P(Looks, CardGlyphArtTest,
                         ::testing::Values(Look{false, 0}, Look{true, 0},
                                           Look{false, test::ArtJitter},
                                           Look{true, test::ArtJitter}),
                         [](const ::testing::TestParamInfo<Look>& info) {
                             // Gives names such as "LockedJitter8"; GoogleTest wants them unique
                             // and made of letters and digits.
                             return std::string(info.param.locked ? "Locked" : "Playable") +
                                    "Jitter" + std::to_string(info.param.jitter);
                         });

TEST(CardGlyphArt, TemplatesHaveTheReadersSizes) {
    struct Expected {
        std::uint16_t id;
        std::int32_t width;
        std::int32_t height;
    };
    // Each row is id, width, height: {213, 9, 10} is a picture 9 wide and 10 high. A template
    // redrawn at another size has to be changed here as well.
    const Expected sizes[] = {
        {213, 9, 10},  {214, 8, 10},  {215, 9, 11},  {216, 10, 14}, {217, 10, 11},  {218, 9, 12},
        {219, 10, 12}, {220, 9, 13},  {221, 10, 13}, {222, 10, 14}, {223, 18, 10},  {224, 16, 8},
        {225, 14, 10}, {226, 13, 11}, {200, 11, 17}, {201, 8, 12},  {202, 10, 15},  {203, 9, 14},
        {204, 10, 13}, {205, 9, 15},  {206, 9, 15},  {207, 10, 12}, {208, 10, 11},  {209, 10, 14},
        {210, 18, 7},  {211, 17, 10}, {212, 14, 10}, {5548, 8, 15}, {3567, 8, 14},  {5538, 10, 12},
        {152, 11, 11}, {153, 7, 23},  {154, 8, 23},  {155, 10, 7},  {5553, 21, 2},  {5557, 14, 2},
        {5122, 3, 3},  {5537, 7, 5},  {5551, 6, 6},  {5549, 29, 2}, {5145, 7, 7},   {5203, 10, 3},
        {5554, 7, 1},  {5103, 4, 5},  {5146, 26, 3}, {5222, 4, 1},  {5176, 36, 31}, {5109, 6, 7},
    };
    for (const Expected& expected : sizes) {
        const PixelBuffer picture = CutTemplate(expected.id);
        EXPECT_EQ(picture.width, expected.width) << expected.id;
        EXPECT_EQ(picture.height, expected.height) << expected.id;
    }
    // Digits differ in width from one to the next, so they are held to ranges: 6 to 7 by 9 to 10
    // for the first set, 4 to 10 by 9 to 12 for the second.
    for (std::uint16_t digit = 0; digit < 10; ++digit) {
        const PixelBuffer first = CutTemplate(DigitBase + digit);
        EXPECT_TRUE(first.width >= 6 && first.width <= 7 && first.height >= 9 &&
                    first.height <= 10);
        const PixelBuffer second = CutTemplate(DigitSecondBase + digit);
        EXPECT_TRUE(second.width >= 4 && second.width <= 10 && second.height >= 9 &&
                    second.height <= 12);
    }
}

// Glyphs and digits leave pure red uncompared, screen signatures pure white: only the
// black star's soft edge is meant to be skipped.
TEST(CardGlyphArt, OnlyTheBlackStarHasUncomparedPixels) {
    for (const std::uint16_t id : TemplateIds()) {
        const PixelBuffer picture = CutTemplate(id);
        std::int32_t red = 0;
        std::int32_t white = 0;
        for (std::int32_t y = 0; y < picture.height; ++y) {
            for (std::int32_t x = 0; x < picture.width; ++x) {
                const std::uint8_t* pixel = picture.Row(y) + 4 * x;
                // The bytes are blue, green, red, so 0, 0, 255 is pure red; each comparison adds 1
                // when it holds.
                red += pixel[0] == 0 && pixel[1] == 0 && pixel[2] == 255;
                white += pixel[0] == 255 && pixel[1] == 255 && pixel[2] == 255;
            }
        }
        // The comparison binds before the ?:, so the black star must have exactly 7 such pixels
        // and every other template none. A stray red pixel elsewhere would quietly loosen that
        // template's match.
        EXPECT_EQ(red, id == BlackGlyphBase + StarCard ? 7 : 0) << id;
        EXPECT_EQ(white, 0) << id;
    }
}

}  // namespace
}  // namespace tarnwick
