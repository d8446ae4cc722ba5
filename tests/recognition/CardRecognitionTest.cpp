/*
 * Checks how a single card is recognised at a known place of a game-area picture. The tests paint
 * synthetic cards on an empty board, pass the picture to the card recogniser through Recognise or
 * RecogniseStar, and compare the record that comes back with the expected one. The fixture holds
 * the picture, the layout and a board whose reader uses the templates in the fixture's folder, so
 * a test that rewrites a template has to rebuild the board before it reads. The cases of a test
 * share one picture, and each paints its whole card over the one before.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/Card.h"
#include "tests/recognition/ReaderFixture.h"

namespace tarnwick {
namespace {

using test::GreyedFace;
using test::PaintCard;
using test::PlayableFace;

constexpr std::int32_t CardX = 115;
constexpr std::int32_t CardY = 197;

// GoogleTest builds a new fixture for each test, so a painted picture or a changed layout never
// reaches the next test. Within one test both persist from case to case.
class CardRecognitionTest : public test::ReaderFixture {
  protected:
    PixelBuffer area = test::EmptyBoard();
    LayoutKind layout = LayoutKind::Standard;

    // Recognises the place (CardX, CardY) starting from a card record that shows a stale card.
    bool Recognise(bool blackOnly, Card& card, std::int32_t x = CardX) {
        // The stale record is unlocked and holds a value, so a recogniser that returned false
        // without touching it would fail the checks for NoCard and for the lock.
        card = Card{7, RedSuit, 1, 2, 3, 4, false};
        return board->Reader().Cards().RecogniseCard(
            x, CardY, test::ToImage(area), card, layout,
            blackOnly ? GlyphSet::BlackOnly : GlyphSet::All);
    }
    bool RecogniseStar(Card& card) {
        card = Card{7, RedSuit, 1, 2, 3, 4, false};
        return board->Reader().Cards().RecogniseStarPileCard(CardX, CardY, test::ToImage(area),
                                                             card);
    }
};

struct GlyphCase {
    std::uint16_t glyph;
    std::int32_t value;
    std::int32_t suit;
    bool readWhenBlackOnly;
};

// Gives 30 cases: 15 black values (0 to 14), 12 red values (1 to 12) and the second drawings of
// the red 8, 2 and 4, which must give the same value and suit as the first drawings.
std::vector<GlyphCase> AllGlyphs() {
    std::vector<GlyphCase> cases;
    for (std::int32_t value = 0; value <= 14; ++value) {
        cases.push_back({test::BlackGlyphId(value), value, BlackSuit, true});
    }
    for (std::int32_t value = 1; value <= 12; ++value) {
        cases.push_back({test::RedGlyphId(value), value, RedSuit, false});
    }
    cases.push_back({BitmapIds::RedEightSecond, 8, RedSuit, false});
    cases.push_back({BitmapIds::RedTwoSecond, 2, RedSuit, false});
    cases.push_back({BitmapIds::RedFourSecond, 4, RedSuit, false});
    return cases;
}

TEST_F(CardRecognitionTest, EveryGlyphGivesItsValueAndColourAndRedOnesNeedFullReading) {
    for (const GlyphCase& glyph : AllGlyphs()) {
        SCOPED_TRACE("bitmap " + std::to_string(glyph.glyph));
        PaintCard(area, CardX, CardY, glyph.glyph);
        Card card;
        ASSERT_TRUE(Recognise(false, card));
        EXPECT_EQ(card.value, glyph.value);
        EXPECT_EQ(card.suit, glyph.suit);

        // Recognise puts the stale 7 back first, so NoCard for a red glyph here shows that the
        // failed reading cleared the record, not that the earlier result was kept.
        EXPECT_EQ(Recognise(true, card), glyph.readWhenBlackOnly);
        if (glyph.readWhenBlackOnly) {
            EXPECT_EQ(card.value, glyph.value);
        } else {
            EXPECT_EQ(card.value, NoCard);
        }
    }
}

// Where two templates match one glyph: second drawings first, then the higher value, then
// black before red.
TEST_F(CardRecognitionTest, TieBreaksFollowTheTemplateOrder) {
    // The picture of `painted` is also stored under the id `copyTo`, so two templates match the
    // one glyph on the card and only their order decides. With the black 8 stored as
    // RedEightSecond too, a full reading gives a red 8, while a black-only reading leaves that
    // template out and gives the black 8.
    struct Case {
        const char* name;
        std::uint16_t copyTo;
        std::uint16_t painted;
        bool blackOnly;
        std::int32_t value;
        std::int32_t suit;
    };
    const Case cases[] = {
        {"second 8 over black 8", BitmapIds::RedEightSecond, test::BlackGlyphId(8), false, 8,
         RedSuit},
        {"black 8 when black only", BitmapIds::RedEightSecond, test::BlackGlyphId(8), true, 8,
         BlackSuit},
        {"black over red at one value", test::RedGlyphId(5), test::BlackGlyphId(5), false, 5,
         BlackSuit},
        {"higher red over lower black", test::BlackGlyphId(3), test::RedGlyphId(9), false, 9,
         RedSuit},
    };
    for (const Case& tie : cases) {
        SCOPED_TRACE(tie.name);
        // The order matters: the full set is written first to undo the copy made by the previous
        // case, then the one template is replaced, and only then is the board rebuilt so that its
        // reader works with the changed files.
        test::WriteReaderTemplates(folder.Path());
        test::WriteBitmap(folder.Path(), tie.copyTo, test::GlyphPicture(tie.painted));
        RebuildBoard();
        PaintCard(area, CardX, CardY, tie.painted);
        Card card;
        ASSERT_TRUE(Recognise(tie.blackOnly, card));
        EXPECT_EQ(card.value, tie.value);
        EXPECT_EQ(card.suit, tie.suit);
    }
}

TEST_F(CardRecognitionTest, OutlineTestsRejectAPlaceAndLeaveNoCardLocked) {
    struct Case {
        const char* name;
        std::int32_t dx;
        std::int32_t dy;
        COLORREF colour;
        bool found;
    };
    // The glyph covers columns 4 to 11 and rows 3 to 5 of the card, so none of these pixels
    // touches it and a rejection comes from the outline alone. The left edge still counts at row
    // 11 but no longer at row 12, and at row 11 a dark grey of 60 passes where white does not.
    const Case cases[] = {
        {"white below the corner", 0, 4, test::White, false},
        {"light top edge at +4", 4, 0, test::White, false},
        {"light top edge at +6", 6, 0, test::White, false},
        {"white left edge at row 11", 0, 11, test::White, false},
        {"grey left edge at row 11", 0, 11, MakeColour(60, 60, 60), true},
        {"white left edge at row 12", 0, 12, test::White, true},
    };
    for (const Case& place : cases) {
        SCOPED_TRACE(place.name);
        // Painting the whole card again also removes the odd pixel of the previous case.
        PaintCard(area, CardX, CardY, test::BlackGlyphId(6));
        PutPixel(area, CardX + place.dx, CardY + place.dy, place.colour);
        Card card;
        EXPECT_EQ(Recognise(false, card), place.found);
        if (!place.found) {
            EXPECT_EQ(card.value, NoCard);
            EXPECT_TRUE(card.locked);
        }
    }
}

// The card stays in place and only the column asked for moves. A hit one column off would let a
// scan report the same card more than once.
TEST_F(CardRecognitionTest, OnlyTheExactCornerIsACard) {
    PaintCard(area, CardX, CardY, test::BlackGlyphId(6));
    Card card;
    EXPECT_FALSE(Recognise(false, card, CardX - 1));
    EXPECT_FALSE(Recognise(false, card, CardX + 1));
    EXPECT_TRUE(Recognise(false, card, CardX));
}

TEST_F(CardRecognitionTest, LockFollowsTheFaceExceptForBacksAndWilds) {
    struct Case {
        std::uint16_t glyph;
        COLORREF face;
        bool locked;
    };
    // The lock depends on the distance between the face colour and PlayableFace, with the limit
    // included: differences of 12 and 16 give the root of 144 + 256, exactly 20, and stay
    // unlocked, while 12 and 17 give about 20.8 and lock. A face-down card is locked even on a
    // playable face, and a wild card is free even on a greyed one.
    const Case cases[] = {
        {test::BlackGlyphId(5), PlayableFace, false},
        {test::BlackGlyphId(5), GreyedFace, true},
        {test::RedGlyphId(5), PlayableFace, false},
        {test::BlackGlyphId(FaceDown), PlayableFace, true},
        {test::BlackGlyphId(WildCard), GreyedFace, false},
        // 20 away from the playable face still counts as playable.
        {test::BlackGlyphId(5), MakeColour(251, 252 - 12, 254 - 16), false},
        {test::BlackGlyphId(5), MakeColour(251, 252 - 12, 254 - 17), true},
    };
    for (const Case& face : cases) {
        SCOPED_TRACE("bitmap " + std::to_string(face.glyph) + " face " + std::to_string(face.face));
        PaintCard(area, CardX, CardY, face.glyph, face.face);
        Card card;
        ASSERT_TRUE(Recognise(false, card));
        EXPECT_EQ(card.locked, face.locked);
    }
}

TEST_F(CardRecognitionTest, PlaceAndPanelPointFollowTheLayout) {
    PaintCard(area, CardX, CardY, test::BlackGlyphId(2));
    Card card;
    ASSERT_TRUE(Recognise(false, card));
    EXPECT_EQ(card, (Card{2, BlackSuit, CardX, CardY, 34, CardY - 48, false}));

    // The picture is unchanged, so only the layout moves the panel line: from 197 - 48 = 149 to
    // 197 - 118 = 79.
    layout = LayoutKind::Alternate;
    ASSERT_TRUE(Recognise(false, card));
    EXPECT_EQ(card.panelY, CardY - 118);
}

TEST_F(CardRecognitionTest, StarPileAcceptsOnlyTheStar) {
    struct Case {
        std::uint16_t glyph;
        bool found;
        std::int32_t suit;
    };
    // The suit is compared only for cases that are found; the 0 in the other rows is a filler.
    const Case cases[] = {
        {test::BlackGlyphId(StarCard), true, BlackSuit},
        {test::RedGlyphId(StarCard), true, RedSuit},
        {test::BlackGlyphId(5), false, 0},
        {test::RedGlyphId(11), false, 0},
    };
    for (const Case& star : cases) {
        SCOPED_TRACE("bitmap " + std::to_string(star.glyph));
        PaintCard(area, CardX, CardY, star.glyph);
        // Only the first edge pixel is tested on the star pile.
        PutPixel(area, CardX, CardY + 11, test::White);
        Card card;
        EXPECT_EQ(RecogniseStar(card), star.found);
        EXPECT_EQ(card.value, star.found ? StarCard : NoCard);
        if (star.found) {
            // The star is locked here although its face is playable, because the spot that unlocks
            // it holds the face colour and not the marker colour.
            EXPECT_EQ(card, (Card{StarCard, star.suit, CardX, CardY, 34, CardY - 48, true}));
        }
    }
}

TEST_F(CardRecognitionTest, StarPileUnlocksOnlyStrictlyNearTheMarkerColour) {
    struct Case {
        COLORREF marker;
        bool locked;
    };
    // Unlike the face test for ordinary cards, the limit of 20 is excluded here: differences of 12
    // and 15 give the root of 369, about 19.2, and unlock, but 12 and 16 give exactly 20 and stay
    // locked.
    const Case cases[] = {
        {test::StarMarker, false},
        {MakeColour(251 - 12, 237 - 15, 8), false},  // 19.2 away
        {MakeColour(251 - 12, 237 - 16, 8), true},   // exactly 20 away
        {PlayableFace, true},
    };
    for (const Case& star : cases) {
        SCOPED_TRACE("marker " + std::to_string(star.marker));
        PaintCard(area, CardX, CardY, test::BlackGlyphId(StarCard));
        // The marker is a single pixel 29 columns and 8 rows from the corner. It has to be set
        // after PaintCard, which fills the spot with the face colour.
        PutPixel(area, CardX + 29, CardY + 8, star.marker);
        Card card;
        ASSERT_TRUE(RecogniseStar(card));
        EXPECT_EQ(card.locked, star.locked);
        EXPECT_EQ(card.panelY, CardY - 48);
    }
}

}  // namespace
}  // namespace tarnwick
