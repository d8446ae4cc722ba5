/*
 * Checks how pictures of the game become the board's state. Tests paint cards, digits and screen
 * signatures into a pixel buffer, have the board read it, and compare the tracker's live state,
 * last good state, counters and status text. Many of them read a standard board first, so that it
 * shows whether the next picture replaces, keeps or clears what was known. The last test goes
 * through the simulated desktop's screen instead, where the capture itself can fail.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "game/GameJson.h"
#include "platform/sim/SimPictureContent.h"
#include "tests/recognition/ReaderFixture.h"

namespace tarnwick {
namespace {

using test::BlackGlyphId;
using test::PaintCard;
using test::RedGlyphId;

const std::string MonitoringText = "Monitoring game";
const std::string WaitingText = " Waiting";

class BoardReadingTest : public test::ReaderFixture {
  protected:
    // A standard board at rest: two cards on line 0, one greyed red 7 on line 3, a black 6
    // on the waste, the stock, two stars and the stock button.
    PixelBuffer StandardBoard() {
        PixelBuffer area = test::EmptyBoard();
        PaintCard(area, 120, 227, BlackGlyphId(5));
        PaintCard(area, 173, 227, BlackGlyphId(FaceDown));
        // Lines are 10 pixels apart counting up from 227, so 197 is line (227 - 197) / 10 = 3.
        PaintCard(area, 400, 197, RedGlyphId(7), test::GreyedFace);
        PaintCard(area, 313, 306, BlackGlyphId(6));
        PaintCard(area, 242, 306, BlackGlyphId(FaceDown));
        // The number of stars is not painted anywhere: it follows from the place of this top star,
        // here the second.
        PaintCard(area, 384, 308, BlackGlyphId(StarCard));
        PutPixel(area, 384 + 29, 308 + 8, test::StarMarker);
        test::PaintSignature(area, BitmapIds::StockButtonSign);
        test::PaintSignature(area, BitmapIds::UndoButtonSign);
        return area;
    }

    // Nothing but the signature stands on the plain green, so recognition can rest on that alone.
    PixelBuffer Screen(std::uint16_t signature) {
        PixelBuffer area = SolidPicture(570, 380, test::TableGreen);
        test::PaintSignature(area, signature);
        return area;
    }

    // A score screen showing `score` with the first digit set.
    PixelBuffer ScoreScreen(std::int32_t score) {
        PixelBuffer area = Screen(BitmapIds::ScoreScreenSign);
        // Digits are painted 5 pixels apart from the left: for 37 the 3 goes to 430 and the 7 to
        // 435.
        std::int32_t x = 430;
        for (char digit : std::to_string(score)) {
            test::PaintPicture(area, test::DigitPicture(BitmapIds::DigitBase + (digit - '0')), x,
                               319);
            x += 5;
        }
        return area;
    }

    // The whole live state as one string, so that a test can keep a copy and compare it after a
    // later reading.
    std::string Position() const { return PositionToJson(board->State()->tracker.Live()).dump(); }
};

TEST_F(BoardReadingTest, StandardLayoutReadsRowsPilesAndSignatures) {
    Read(StandardBoard());
    EXPECT_EQ(board->State()->tracker.LastScreen(), ScreenKind::Board);
    EXPECT_TRUE(board->State()->tracker.BoardVisible());
    EXPECT_EQ(board->StatusText(), MonitoringText);
    EXPECT_FALSE(board->State()->tracker.AlternateLayout());
    EXPECT_TRUE(board->State()->tracker.UndoVisible());

    const CardsData& state = board->State()->tracker.Live();
    ASSERT_EQ(state.rows[0].size(), 2u);
    // The cast compares the Card part of the row's entry alone. The expected panel place is x * 3
    // / 10 cut to a whole number and y - 48: 120 gives 36 and 227 gives 179. The last value is
    // true for the greyed card and for face-down ones.
    EXPECT_EQ(static_cast<const Card&>(*state.rows[0][0]),
              (Card{5, BlackSuit, 120, 227, 36, 179, false}));
    EXPECT_EQ(static_cast<const Card&>(*state.rows[0][1]),
              (Card{FaceDown, BlackSuit, 173, 227, 51, 179, true}));
    // A card on line 197 is in row 3 even with rows 1 and 2 empty.
    EXPECT_TRUE(state.rows[1].empty());
    EXPECT_TRUE(state.rows[2].empty());
    ASSERT_EQ(state.rows[3].size(), 1u);
    EXPECT_EQ(static_cast<const Card&>(*state.rows[3][0]),
              (Card{7, RedSuit, 400, 197, 120, 149, true}));
    EXPECT_EQ(state.NodeCount(), 3);

    EXPECT_EQ(state.waste, (Card{6, BlackSuit, 313, 306, 93, 258, false}));
    EXPECT_EQ(state.stock, (Card{FaceDown, BlackSuit, 242, 306, 72, 258, true}));
    EXPECT_EQ(state.starPile, (Card{StarCard, BlackSuit, 384, 308, 115, 260, false}));
    EXPECT_EQ(state.starCount, 2);
    EXPECT_TRUE(state.stockButtonVisible);
    // The last good state keeps everything but the stock button, which is read apart.
    Json good = PositionToJson(board->State()->tracker.LastGood());
    // Setting this one value has to make the two states equal, which shows that nothing else
    // differs.
    good["stockButtonVisible"] = true;
    EXPECT_EQ(good, PositionToJson(state));
}

TEST_F(BoardReadingTest, StarCountIsThePlaceOfTheTopStar) {
    for (std::int32_t stars = 0; stars <= TableGeometry::MaxStars; ++stars) {
        SCOPED_TRACE(stars);
        PixelBuffer area = test::EmptyBoard();
        if (stars > 0) {
            // Red and greyed, unlike the black star of the standard board: the count must depend
            // on neither colour nor face.
            PaintCard(area, TableGeometry::StarPileX(stars), TableGeometry::StarPileY(stars),
                      RedGlyphId(StarCard), test::GreyedFace);
        }
        Read(area);
        EXPECT_EQ(board->State()->tracker.Live().starCount, stars);
        EXPECT_EQ(board->State()->tracker.Live().starPile.value, stars > 0 ? StarCard : NoCard);
    }
}

TEST_F(BoardReadingTest, MovingBoardsAreDiscardedForTheLastGoodState) {
    struct Case {
        const char* name;
        bool waste;
        bool stock;
        // Left at zero, no bright pixel is painted.
        Point brightPixel;
        bool moving;
    };
    // The third and fourth cases share one bright pixel and differ only in the waste, which shows
    // that the colour probe counts once a pile is there and is passed over when both are empty.
    const Case cases[] = {
        {"waste and stock at rest", true, true, {}, false},
        {"empty waste with stock: first card on its way", false, true, {}, true},
        {"both empty: accepted without colour test", false, false, {354, 306}, false},
        {"glow at the first probe", true, false, {354, 306}, true},
        {"glow at the second probe", true, true, {361, 306}, true},
    };
    for (const Case& motion : cases) {
        SCOPED_TRACE(motion.name);
        RebuildBoard();
        const PixelBuffer good = StandardBoard();
        // Gives the tracker a good state to fall back on; without it a discarded reading could not
        // be told from an empty one.
        Read(good);
        const std::string goodPosition = Position();

        PixelBuffer area = test::EmptyBoard();
        PaintCard(area, 120, 217, BlackGlyphId(9));
        if (motion.waste) {
            PaintCard(area, 313, 306, BlackGlyphId(10));
        }
        if (motion.stock) {
            PaintCard(area, 242, 306, BlackGlyphId(FaceDown));
        }
        if (motion.brightPixel.x != 0) {
            PutPixel(area, motion.brightPixel.x, motion.brightPixel.y, test::White);
        }
        Read(area);
        EXPECT_EQ(board->State()->tracker.LastScreen(),
                  motion.moving ? ScreenKind::Moving : ScreenKind::Board);
        EXPECT_EQ(board->State()->tracker.BoardVisible(), !motion.moving);
        EXPECT_EQ(board->StatusText(), MonitoringText);
        if (motion.moving) {
            EXPECT_EQ(Position(), goodPosition);
        } else {
            EXPECT_EQ(board->State()->tracker.Live().rows[1].size(), 1u);
            // No stock button is painted here, so live and last good state match without the
            // adjustment the standard board needs.
            EXPECT_EQ(PositionToJson(board->State()->tracker.LastGood()).dump(), Position());
        }
    }
}

TEST_F(BoardReadingTest, AlternateLayoutGivesRowsOnlyToLinesWithCardsAndReadsBlackOnly) {
    PixelBuffer area = test::EmptyBoard();
    test::PaintSignature(area, BitmapIds::AlternateLayoutSign);
    PaintCard(area, 180, 270, BlackGlyphId(3));
    PaintCard(area, 233, 270, BlackGlyphId(WildCard));
    PaintCard(area, 400, 260, RedGlyphId(5));  // red: not read in this layout
    PaintCard(area, 400, 250, BlackGlyphId(11));
    PaintCard(area, 313, 306, RedGlyphId(4));  // the waste, tried at 298 first
    PaintCard(area, 242, 306, BlackGlyphId(FaceDown));
    PaintCard(area, 382, 306, BlackGlyphId(StarCard));
    test::PaintSignature(area, BitmapIds::StockButtonSign);
    Read(area);

    EXPECT_EQ(board->State()->tracker.LastScreen(), ScreenKind::Board);
    EXPECT_TRUE(board->State()->tracker.AlternateLayout());
    const CardsData& state = board->State()->tracker.Live();
    ASSERT_EQ(state.rows[0].size(), 2u);
    EXPECT_EQ(static_cast<const Card&>(*state.rows[0][1]),
              (Card{WildCard, BlackSuit, 233, 270, 69, 152, false}));
    // By distance the 11 would be in row (270 - 250) / 10 = 2. The red card on the line between is
    // not read, that line gets no row, and the 11 moves up to row 1.
    ASSERT_EQ(state.rows[1].size(), 1u);
    EXPECT_EQ(state.rows[1][0]->value, 11);
    // This layout takes 118 off y where the standard one takes 48, so 250 becomes 132.
    EXPECT_EQ(state.rows[1][0]->panelY, 250 - 118);
    EXPECT_EQ(state.NodeCount(), 3);
    // The black-only rule is for the rows: the waste is found although it is red.
    EXPECT_EQ(state.waste, (Card{4, RedSuit, 313, 306, 93, 188, false}));
    // Star pile and stock are not read in this layout, and the last good state stays.
    EXPECT_EQ(state.starPile.value, NoCard);
    EXPECT_EQ(state.stock.value, NoCard);
    EXPECT_EQ(state.starCount, 0);
    EXPECT_FALSE(state.stockButtonVisible);
    // No standard board has been read in this test, so the last good state is still empty.
    EXPECT_EQ(board->State()->tracker.LastGood().NodeCount(), 0);

    // The first reading found no card at 298 and went on to 306. With a card at 298 that place
    // wins, and its panel y is 298 - 118 = 180.
    PaintCard(area, 313, 298, BlackGlyphId(2));
    Read(area);
    EXPECT_EQ(board->State()->tracker.Live().waste, (Card{2, BlackSuit, 313, 298, 93, 180, false}));
}

TEST_F(BoardReadingTest, EachOtherScreenIsRecognisedAndHidesTheBoard) {
    struct Case {
        std::uint16_t signature;
        ScreenKind kind;
        std::int32_t hintDelay;
    };
    // The delay before the next hint differs by screen: 400 for splash, interlude and loading, 500
    // for the dialog and 1000 for the score.
    const Case cases[] = {
        {BitmapIds::SplashSign, ScreenKind::Splash, 400},
        {BitmapIds::InterludeSign, ScreenKind::Interlude, 400},
        {BitmapIds::InterludeSign2, ScreenKind::Interlude, 400},
        {BitmapIds::InterludeSign3, ScreenKind::Interlude, 400},
        {BitmapIds::LoadingSign, ScreenKind::Loading, 400},
        {BitmapIds::OkDialogSign, ScreenKind::OkDialog, 500},
        {BitmapIds::ScoreScreenSign, ScreenKind::ScoreScreen, 1000},
    };
    for (const Case& screen : cases) {
        SCOPED_TRACE(std::string(ScreenKindName(screen.kind)));
        RebuildBoard();
        Read(StandardBoard());
        // A leftover hint, so that the empty list below shows the screen cleared it.
        board->State()->hintMoves.push_back(Move{});
        const CExtBitmap image = test::ToImage(Screen(screen.signature));
        // The reader is checked by itself first, then the board that acts on its result. Because a
        // picture is passed, the empty rectangle does not matter.
        EXPECT_EQ(board->Reader().Read(image).screen, screen.kind);
        board->ReadBoard({}, &image);
        EXPECT_EQ(board->State()->tracker.LastScreen(), screen.kind);
        EXPECT_FALSE(board->State()->tracker.BoardVisible());
        EXPECT_FALSE(board->State()->tracker.ShowBoard());
        EXPECT_TRUE(board->State()->hintMoves.empty());
        EXPECT_EQ(board->StatusText(), MonitoringText);
        EXPECT_EQ(board->hintDelay, screen.hintDelay);
        // Only the splash screen resets the model.
        EXPECT_EQ(board->State()->tracker.Live().NodeCount(),
                  screen.kind == ScreenKind::Splash ? 0 : 3);
    }
}

TEST_F(BoardReadingTest, OkDialogIsAnsweredOnlyWhilePlaying) {
    const PixelBuffer dialog = Screen(BitmapIds::OkDialogSign);
    // With play switched off the dialog is only reported, and no mouse input may be sent.
    Read(dialog);
    EXPECT_TRUE(board->State()->tracker.ShowOk());
    EXPECT_TRUE(desktop.InputLog().empty());

    const WindowId game = desktop.AddWindow({"Pogo", "Chrome_WidgetWin_1", {100, 50, 1100, 850}});
    board->AssumeGameArea(game, {700, 200});
    board->playMoves = true;
    // A place away from the button, so that the last logged move shows the cursor being put back.
    desktop.SetCursorPosition({5, 6});
    Read(dialog);
    EXPECT_FALSE(board->State()->tracker.ShowOk());
    // Window corner plus game area plus the button's place within it: x is 100 + 700 + 322 - 593 =
    // 529 and y is 50 + 200 + 318 - 48 = 520.
    const Point click = {100 + 700 + 322 - 593, 50 + 200 + 318 - 48};
    const std::vector<SimInputRecord> log = desktop.InputLog();
    // One click makes four records: move there, press, release, move back.
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(std::get<MouseInput>(log[0].input),
              (MouseInput{MouseAction::Move, MouseButton::Left, click}));
    EXPECT_EQ(std::get<MouseInput>(log[1].input).action, MouseAction::ButtonDown);
    EXPECT_EQ(std::get<MouseInput>(log[2].input).action, MouseAction::ButtonUp);
    EXPECT_EQ(std::get<MouseInput>(log[3].input).position, (Point{5, 6}));
}

TEST_F(BoardReadingTest, ScoreScreenCountsOnceAndBanksTheScoreWithTheNextBoard) {
    const PixelBuffer score = ScoreScreen(37);
    // The same screen is seen on several readings while it is up, yet it must count as one game.
    for (int reading = 0; reading < 3; ++reading) {
        Read(score);
    }
    EXPECT_EQ(board->State()->tracker.LastScreen(), ScreenKind::ScoreScreen);
    EXPECT_EQ(board->State()->tracker.Counters().gamesPlayed, 1);
    EXPECT_EQ(board->State()->tracker.Counters().lastScore, 37);
    EXPECT_EQ(board->State()->tracker.Counters().bestTokens, 37);
    // The score is already part of the best total but not yet of the tokens.
    EXPECT_EQ(board->State()->tracker.Counters().tokens, 0);

    // The next board moves the score into the tokens, sets it back to 0 and clears the counted
    // mark, without which the second score screen would be ignored.
    Read(StandardBoard());
    EXPECT_EQ(board->State()->tracker.Counters().tokens, 37);
    EXPECT_EQ(board->State()->tracker.Counters().lastScore, 0);
    EXPECT_FALSE(board->State()->tracker.ScoreCounted());

    // The next game's score screen counts again; the best is tokens plus the new score.
    Read(ScoreScreen(5));
    EXPECT_EQ(board->State()->tracker.Counters().gamesPlayed, 2);
    // 37 banked tokens plus the new score of 5 make 42.
    EXPECT_EQ(board->State()->tracker.Counters().bestTokens, 42);
}

TEST_F(BoardReadingTest, GameEndStopsOrStartsTheNextGameByThePlayAgainSetting) {
    for (bool playAgain : {false, true}) {
        SCOPED_TRACE(playAgain);
        RebuildBoard();
        Read(StandardBoard());
        // Set after the rebuild, which replaces the board and its settings with it.
        board->playAgain = playAgain;
        board->playMoves = true;
        Read(ScoreScreen(9));
        EXPECT_EQ(board->StatusText(), MonitoringText);
        // Without play-again the end is noted and the three cards stay; with it both states are
        // emptied for the next game and the delay grows from 1000 to 1500.
        EXPECT_EQ(board->State()->tracker.GameOverSeen(), !playAgain);
        EXPECT_EQ(board->hintDelay, playAgain ? 1500 : 1000);
        EXPECT_EQ(board->State()->tracker.LastGood().NodeCount(), playAgain ? 0 : 3);
        EXPECT_EQ(board->State()->tracker.Live().NodeCount(), playAgain ? 0 : 3);
    }
}

TEST_F(BoardReadingTest, FromTheEleventhUnrecognisedReadingTheGameWindowIsDropped) {
    const PixelBuffer nothing = SolidPicture(570, 380, test::TableGreen);
    for (int reading = 1; reading <= 12; ++reading) {
        SCOPED_TRACE(reading);
        // Set again before each reading, so that every pass shows for itself whether the window is
        // dropped.
        board->gameWindow = 42;
        Read(nothing);
        EXPECT_EQ(board->StatusText(), WaitingText);
        EXPECT_EQ(board->State()->tracker.LastScreen(), ScreenKind::None);
        EXPECT_EQ(board->gameWindow, reading <= 10 ? 42u : NoWindow);
        // Had this board restarted the count, the eleventh reading would be only the sixth after
        // it and the window would be kept. It comes after the checks, so they still see the
        // unrecognised picture.
        if (reading == 5) {
            Read(StandardBoard());  // recognised readings do not reset the count
        }
    }
}

TEST_F(BoardReadingTest, ScreenCaptureFailuresEndInAStatusText) {
    auto game = std::make_shared<SimPictureContent>();
    // The picture lies 30, 40 inside a window at 200, 100, so on the screen it starts at 230, 140;
    // its 570 x 380 pixels end at 800, 520, which is the area read below.
    game->AddPicture(StandardBoard(), {30, 40});
    const WindowId window =
        desktop.AddWindow({"Pogo", "Chrome_WidgetWin_1", {200, 100, 900, 600}}, game);
    const Rect area = {230, 140, 800, 520};

    // Without a picture the board captures the area from the screen itself.
    board->ReadBoard(area, nullptr);
    EXPECT_EQ(board->State()->tracker.LastScreen(), ScreenKind::Board);
    EXPECT_EQ(board->State()->tracker.Live().NodeCount(), 3);

    struct Case {
        const char* name;
        Rect rect;
        int depth;
        bool held;
        bool swapped;
        WindowId lastWindow;
        std::string status;
        bool windowDropped;
    };
    // A held primary button only puts the reading off and keeps the window; the other failures
    // drop it. Whether the last window still exists then decides the text: 999 is no window on
    // this desktop, so the missing game is reported even on a palette display.
    const Case cases[] = {
        {"button held", area, 32, true, false, window, WaitingText, false},
        {"right button held, buttons swapped", area, 32, true, true, window, WaitingText, false},
        {"no picture, window gone", {}, 32, false, false, NoWindow, "Game Not Found", true},
        {"no picture, window still there", {}, 32, false, false, window, WaitingText, true},
        {"palette display", area, 8, false, false, window, "256 color mode is not supported", true},
        {"palette display, window gone", area, 8, false, false, 999, "Game Not Found", true},
    };
    for (const Case& failure : cases) {
        SCOPED_TRACE(failure.name);
        desktop.SetColourDepth(failure.depth);
        desktop.SetButtonsSwapped(failure.swapped);
        // The primary button is the right one when buttons are swapped, so that is the one to
        // hold.
        desktop.HoldButton(failure.swapped ? MouseButton::Right : MouseButton::Left, failure.held);
        // A passed picture is read in spite of the settings above, so the board is visible before
        // the capture fails and its hiding can be seen.
        Read(StandardBoard());
        ASSERT_TRUE(board->State()->tracker.BoardVisible());
        // Both windows are set after the good reading, so that it cannot change what the failing
        // one starts from.
        board->gameWindow = window;
        board->lastGameWindow = failure.lastWindow;
        board->ReadBoard(failure.rect, nullptr);
        EXPECT_EQ(board->StatusText(), failure.status);
        EXPECT_FALSE(board->State()->tracker.BoardVisible());
        EXPECT_EQ(board->State()->tracker.LastScreen(), ScreenKind::None);
        EXPECT_EQ(board->gameWindow, failure.windowDropped ? NoWindow : window);
    }
}

}  // namespace
}  // namespace tarnwick
