/*
 * Plays practice games on a simulated clock and checks what the table shows after each wait or
 * click. A test hands the same start tick to a PracticeTable and its TableDriver, then moves time
 * on through the driver, so a card can be looked at in mid flight. The driver passes waits and
 * clicks to the table, and the results are read back from View, Phase and Game. A TableView held
 * in a variable is a snapshot and must be fetched again after a wait or click, while a reference
 * to the game's cards follows the live game.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "game/Move.h"
#include "game/PlayRules.h"
#include "table/PracticeTable.h"
#include "table/SimplePlayer.h"
#include "table/TableDeal.h"
#include "table/TableDriver.h"
#include "table/TableGeometry.h"
#include "table/art/BoardArt.h"
#include "table/art/PageArt.h"

namespace tarnwick {

namespace {

using namespace TableGeometry;

// PlayAgainPixel is computed from this rectangle, so it has to stay below it: globals of one file
// are initialised in the order they are written.
const Rect PlayAgainButton = PracticeTable::PlayAgainArea();
const Point PlayAgainPixel = {PlayAgainButton.left + 20, PlayAgainButton.top + 10};

// The tables start at this tick unless a test says otherwise.
constexpr std::uint32_t StartTick = 1000;

// Fixing both seed and layout makes the deal repeatable, which checks such as "seed 1 opens with a
// play" rely on. Fields not set here keep their defaults.
TableSettings Settings(std::uint64_t seed, TableLayout layout) {
    TableSettings settings;
    settings.seed = seed;
    settings.layout = layout;
    return settings;
}

// The first playable card move of the game on the board, if any.
std::vector<Move> Playable(const PracticeGame& game) {
    std::vector<Move> moves;
    ListPlayableMoves(game.Cards(), moves);
    // The whole list goes back. Callers take moves[0], so they must first make sure that the list
    // is not empty.
    return moves;
}

TEST(PracticeTable, GoesThroughItsScreensOnTheClock) {
    // Started just before the tick count wraps, to show the timing survives the wrap.
    PracticeTable table(Settings(3, TableLayout::Columns), 0xFFFFF000u);
    // The driver counts time by itself from this tick, so it has to match the table's. From
    // 0xFFFFF000 there are 4096 ticks left before the 32-bit count returns to 0.
    TableDriver driver(table, 0xFFFFF000u);
    struct Step {
        std::uint32_t wait;
        ScreenKind screen;
        bool flying;
    };
    // The waits add up, since each one starts where the step before it ended. SplashMs - 1 is the
    // last tick of the splash, and the 1 after it completes SplashMs and brings the loading
    // screen.
    const Step steps[] = {
        {0, ScreenKind::Splash, false},
        {PracticeTable::SplashMs - 1, ScreenKind::Splash, false},
        {1, ScreenKind::Loading, false},
        {PracticeTable::LoadingMs, ScreenKind::Board, true},  // the waste's first card flies
        {PracticeTable::FlightMs, ScreenKind::Board, false},
    };
    for (const Step& step : steps) {
        driver.Wait(step.wait);
        const TableView view = table.View();
        EXPECT_EQ(view.screen, step.screen) << driver.Now();
        EXPECT_EQ(view.flying.has_value(), step.flying) << driver.Now();
    }
    const TableView view = table.View();
    EXPECT_NE(view.waste.value, NoCard);
    // One card has left the stock to open the waste, hence one less than the deal's full stock.
    EXPECT_EQ(view.stockLeft, TableDealRules(TableLayout::Columns).stockSize - 1);
    EXPECT_EQ(view.starCount, PracticeGame::StartingStars);
    EXPECT_FALSE(view.undoVisible) << "opening the waste cannot be undone";
    EXPECT_FALSE(view.stockButtonVisible);

    // Read as a signed 32-bit difference, 0x80000001 is -2147483647, so the table must take it as
    // a step back and not as a wait of 24 days.
    driver.Wait(0x80000001u);  // as far as a clock that went backwards: no time passes
    EXPECT_EQ(table.Phase(), TablePhase::Playing);
}

// The other tests start from here: the first board of every layout, at rest.
TEST(PracticeTable, SkipToBoardLeavesTheFirstBoardAtRest) {
    for (TableLayout layout : AllTableLayouts) {
        SCOPED_TRACE(TableLayoutName(layout));
        PracticeTable table(Settings(1, layout), StartTick);
        TableDriver driver(table, StartTick);
        driver.SkipToBoard();
        EXPECT_EQ(table.Phase(), TablePhase::Playing);
        EXPECT_FALSE(table.IsFlying());
        // Skipping costs exactly the three stages, the last being the flight of the waste's first
        // card. A test can therefore work out the tick it begins at.
        EXPECT_EQ(driver.Now(), StartTick + PracticeTable::SplashMs + PracticeTable::LoadingMs +
                                    PracticeTable::FlightMs);
    }
}

// Follows one played card from takeoff to landing in steps of 10 ms, tries a stock click on the
// way, then takes the move back with Undo.
TEST(PracticeTable, CardFliesToTheWasteAndClicksDuringTheFlightAreIgnored) {
    PracticeTable table(Settings(1, TableLayout::Pyramid), StartTick);
    TableDriver driver(table, StartTick);
    driver.SkipToBoard();
    const PracticeGame& game = *table.Game();
    std::vector<Move> moves = Playable(game);
    ASSERT_FALSE(moves.empty()) << "seed 1 opens with a play";
    const Card wasteBefore = table.View().waste;
    const CardNode& node = *game.Cards().rows[moves[0].row][moves[0].index];
    // Copied by value because playing the card takes its node out of the rows, while the checks
    // below still need its value and the place it started from.
    const Card card = node;
    ASSERT_TRUE(driver.ClickAt({moves[0].clickX, moves[0].clickY}));

    // The card rises and crosses above the waste; the top of the waste card stays in sight.
    TableView view;
    // Each view is taken before its wait, so the last one still shows the card in flight, and the
    // wait after it brings the total to at least FlightMs.
    for (std::uint32_t t = 0; t < PracticeTable::FlightMs; t += 10) {
        view = table.View();
        ASSERT_TRUE(view.flying.has_value());
        EXPECT_EQ(view.flying->card.value, card.value);
        // The card is over the waste's top only when it overlaps sideways and its lower edge has
        // also passed WasteY. Off to one side it may hang lower without hiding anything.
        const bool coversWasteTop = view.flying->x + CardWidth > WasteX &&
                                    view.flying->x < WasteX + CardWidth &&
                                    view.flying->y + CardHeight > WasteY;
        EXPECT_FALSE(coversWasteTop) << t;
        if (t == 0) {
            EXPECT_EQ(view.flying->x, card.x);
            EXPECT_EQ(view.flying->y, card.y);
        }
        // This branch runs only when FlightMs / 2 is a multiple of the 10 ms step. Keep that true
        // when changing either number, or the click in flight goes untested.
        if (t == PracticeTable::FlightMs / 2) {
            const std::int32_t stockBefore = view.stockLeft;
            EXPECT_FALSE(driver.ClickAt({StockX + 23, StockY + 21}));
            EXPECT_EQ(table.View().stockLeft, stockBefore);
        }
        driver.Wait(10);
    }
    // Here view is still the loop's last snapshot, taken before the landing, so this check has to
    // come before the view is fetched again.
    EXPECT_EQ(view.waste, wasteBefore) << "the waste changes when the card lands";
    view = table.View();
    EXPECT_FALSE(view.flying.has_value());
    // Only the value is compared, because the landed card has taken the waste's position and no
    // longer has the one in the copy.
    EXPECT_EQ(view.waste.value, card.value);
    EXPECT_EQ(view.waste.x, WasteX);
    EXPECT_TRUE(view.undoVisible);
    EXPECT_TRUE(driver.ClickAt({GamePoints::UndoClickX, GamePoints::UndoClickY}));
    view = table.View();
    EXPECT_EQ(view.waste, wasteBefore);
    EXPECT_FALSE(view.undoVisible);
    EXPECT_FALSE(view.flying.has_value()) << "Undo puts things back at once";
}

TEST(PracticeTable, ClicksReachOnlyTheTopCardAndOnlyFreeCardsPlay) {
    PracticeTable table(Settings(2, TableLayout::Columns), StartTick);
    TableDriver driver(table, StartTick);
    driver.SkipToBoard();
    const CardsData& cards = table.Game()->Cards();
    // Row 2 of the columns lies under row 0; its top strip shows above the row-0 card.
    const CardNode& covered = *cards.rows[2][0];
    const CardNode& top = *cards.rows[0][0];
    ASSERT_FALSE(covered.IsFree());
    const int before = cards.NodeCount();
    // Five pixels down is still within the strip that shows above the row-0 card, so the click
    // reaches the covered card, which is not free and must refuse it.
    EXPECT_FALSE(driver.Click({covered.x + 15, covered.y + 5}));
    EXPECT_FALSE(driver.Click({top.x - 1, top.y + 30})) << "beside the column";
    EXPECT_EQ(cards.NodeCount(), before);

    // Where both cards lie, the click belongs to the card on top.
    const bool topPlayable = IsPlayable(top, cards.waste);
    EXPECT_EQ(driver.Click({covered.x + 15, covered.y + 25}), topPlayable);
    // A playable top card leaves the rows, so one node fewer remains. The reference top must not
    // be used after that click.
    EXPECT_EQ(cards.NodeCount(), before - (topPlayable ? 1 : 0));
}

TEST(PracticeTable, LowStockShowsTheDialogUntilOk) {
    PracticeTable table(Settings(4, TableLayout::Columns), StartTick);
    TableDriver driver(table, StartTick);
    driver.SkipToBoard();
    // Each round deals one card and waits out its flight, since a click during a flight is
    // ignored. The loop stops at the first count that is not above LowStockWarning.
    while (table.Game()->StockLeft() > PracticeTable::LowStockWarning) {
        ASSERT_TRUE(driver.ClickAt({StockX + 23, StockY + 21}));
        driver.Wait(PracticeTable::FlightMs);
    }
    EXPECT_EQ(table.Phase(), TablePhase::OkDialog);
    TableView view = table.View();
    EXPECT_EQ(view.screen, ScreenKind::OkDialog);
    EXPECT_TRUE(view.okDialogShown);
    EXPECT_FALSE(driver.ClickAt({StockX + 23, StockY + 21})) << "the dialog holds the board";
    EXPECT_FALSE(driver.ClickAt({OkClickX + 40, OkClickY}));
    EXPECT_TRUE(driver.ClickAt({OkClickX, OkClickY}));
    EXPECT_EQ(table.View().screen, ScreenKind::Board);

    // Undo and deal again: the warning is given once a game.
    ASSERT_TRUE(driver.ClickAt({GamePoints::UndoClickX, GamePoints::UndoClickY}));
    ASSERT_TRUE(driver.ClickAt({StockX + 23, StockY + 21}));
    driver.Wait(PracticeTable::FlightMs);
    EXPECT_EQ(table.Phase(), TablePhase::Playing);
}

TEST(PracticeTable, StockButtonEndsTheGameAndPlayAgainDealsTheNextSeed) {
    PracticeTable table(Settings(5, TableLayout::Columns), StartTick);
    TableDriver driver(table, StartTick);
    driver.SkipToBoard();
    while (table.Game()->StockLeft() > 0) {
        ASSERT_TRUE(driver.ClickAt({StockX + 23, StockY + 21}));
        driver.Wait(PracticeTable::FlightMs);
        // The result is left unchecked because the dialog is not up after every deal. Without this
        // click it would hold the board and the next stock click would fail.
        driver.ClickAt({OkClickX, OkClickY});
    }
    // The game may already be over once the last card has landed. The button is pressed only if
    // play goes on, and both ways must end in GameOver.
    if (table.Phase() == TablePhase::Playing) {
        ASSERT_TRUE(table.View().stockButtonVisible);
        ASSERT_TRUE(driver.ClickAt({GamePoints::StockButtonClickX, GamePoints::StockButtonClickY}));
    }
    ASSERT_EQ(table.Phase(), TablePhase::GameOver);
    EXPECT_FALSE(table.View().stockButtonVisible);
    EXPECT_FALSE(table.View().undoVisible);
    // Kept now because Play Again puts a new game in the table, while the score screens are still
    // to be compared with this one.
    const std::int32_t score = table.Game()->FinalScore();
    EXPECT_EQ(table.Counters().gamesPlayed, 1);
    EXPECT_EQ(table.Counters().ShownTokens(), score);

    driver.Wait(PracticeTable::GameOverMs);
    EXPECT_EQ(table.View().screen, ScreenKind::ScoreScreen);
    EXPECT_EQ(table.View().score, score);
    driver.Wait(PracticeTable::ScoreScreenMs);
    EXPECT_EQ(table.View().screen, ScreenKind::PlayAgain);
    EXPECT_EQ(table.View().score, score);
    driver.Wait(60000);
    EXPECT_EQ(table.Phase(), TablePhase::PlayAgain) << "waits for the button";
    EXPECT_FALSE(driver.Click({PlayAgainButton.left - 1, PlayAgainPixel.y}));
    EXPECT_TRUE(driver.Click(PlayAgainPixel));
    EXPECT_EQ(table.View().screen, ScreenKind::Interlude);
    driver.Wait(PracticeTable::InterludeMs);
    EXPECT_EQ(table.View().screen, ScreenKind::Board);
    EXPECT_EQ(table.GameSeed(), 6u);
    // Only the interlude has been waited out, not the flight after it: the stock count drops when
    // a card takes off, not when it lands.
    EXPECT_EQ(table.Game()->StockLeft(), TableDealRules(TableLayout::Columns).stockSize - 1);
}

TEST(PracticeTable, ButtonsTakeClicksWhereTheyArePainted) {
    // The hit area is rebuilt as a Rect so that all four edges can be compared with the painted
    // button at once.
    EXPECT_EQ((Rect{OkHitArea.left, OkHitArea.top, OkHitArea.right, OkHitArea.bottom}),
              OkButtonArea);
    EXPECT_TRUE(PlayAgainButton.Contains({PlayAgainEdgeLeft, PlayAgainEdgeTop}));
    // The last painted row is top + height - 1: a height of 10 starting at row 100 ends on row
    // 109.
    EXPECT_TRUE(
        PlayAgainButton.Contains({PlayAgainEdgeLeft, PlayAgainEdgeTop + PlayAgainEdgeHeight - 1}));
}

TEST(PracticeTable, LayoutFollowsTheSeedWhenNoneIsChosen) {
    TableSettings settings;
    settings.seed = 7;
    PracticeTable table(settings, StartTick);
    TableDriver driver(table, StartTick);
    driver.SkipToBoard();
    EXPECT_EQ(table.Game()->Layout(), LayoutForSeed(7));
    // Seed 7 falls on the alternate layout. Another seed may need the opposite expectation here.
    EXPECT_TRUE(table.View().alternateLayout);
}

// At rest the model's links say what the picture shows: a card is free exactly when no
// card lower on the screen overlaps it, and nothing free is face down or a star.
void ExpectLinksMatchThePicture(const CardsData& cards) {
    std::vector<const CardNode*> nodes;
    for (const auto& row : cards.rows) {
        for (const auto& node : row) {
            nodes.push_back(node.get());
        }
    }
    for (const CardNode* node : nodes) {
        bool overlapped = false;
        for (const CardNode* other : nodes) {
            // Only a strictly greater y counts as lower, so a card never overlaps itself and needs
            // no exception. Cards exactly CardWidth or CardHeight apart merely touch and do not
            // overlap.
            overlapped =
                overlapped || (other->y > node->y && std::abs(other->x - node->x) < CardWidth &&
                               other->y - node->y < CardHeight);
        }
        EXPECT_EQ(node->IsFree(), !overlapped) << node->x << "," << node->y;
        if (node->IsFree()) {
            EXPECT_NE(node->value, FaceDown);
            EXPECT_NE(node->value, StarCard);
        }
    }
}

// Whole games by the simple player in every layout: they end, every click the player makes
// plays the card it aims at, and at every rest the picture and the links agree.
TEST(PracticeTable, SimplePlayerFinishesGamesInEveryLayout) {
    for (TableLayout layout : AllTableLayouts) {
        for (std::uint64_t seed : {11u, 12u, 13u}) {
            SCOPED_TRACE(std::string(TableLayoutName(layout)) + " " + std::to_string(seed));
            PracticeTable table(Settings(seed, layout), StartTick);
            TableDriver driver(table, StartTick);
            driver.SkipToBoard();
            int steps = 0;
            // The limit of 500 keeps a game that gets stuck from running forever; the phase check
            // after the loop then reports it.
            while (table.Phase() != TablePhase::PlayAgain && steps < 500) {
                ++steps;
                const auto pixel = SimplePlayerPixel(table);
                // With nothing to click, only time can move the table on, so a whole AutoDealMs
                // passes before the player is asked again.
                if (!pixel) {
                    driver.Wait(PracticeTable::AutoDealMs);
                    continue;
                }
                // The card the player aims at, if it plays one.
                std::optional<Card> aimed;
                // Outside Playing the click is not meant for a card, and with no playable move
                // aimed stays empty too, so the card checks below are skipped.
                if (table.Phase() == TablePhase::Playing) {
                    const std::vector<Move> moves = Playable(*table.Game());
                    if (!moves.empty()) {
                        // Copied before the click, which removes the node from the rows.
                        aimed = *table.Game()->Cards().rows[moves[0].row][moves[0].index];
                    }
                }
                ASSERT_TRUE(driver.Click(*pixel));
                if (aimed) {
                    const TableView view = table.View();
                    if (layout == TableLayout::Alternate) {
                        EXPECT_EQ(view.waste.value, aimed->value) << "lands at once";
                    } else {
                        ASSERT_TRUE(view.flying.has_value());
                        EXPECT_EQ(view.flying->card, *aimed);
                    }
                }
                driver.Wait(PracticeTable::FlightMs);
                // The picture is compared only while play goes on. After the end of a game this
                // wait covers both the game-over pause and the score screen, which leads to
                // PlayAgain and ends the loop.
                if (table.Phase() != TablePhase::Playing) {
                    driver.Wait(PracticeTable::GameOverMs + PracticeTable::ScoreScreenMs);
                    continue;
                }
                ExpectLinksMatchThePicture(table.Game()->Cards());
            }
            EXPECT_EQ(table.Phase(), TablePhase::PlayAgain);
            EXPECT_EQ(table.Counters().gamesPlayed, 1);
            EXPECT_GE(table.Counters().lastScore, PracticeGame::MinimumScore);
        }
    }
}

}  // namespace

}  // namespace tarnwick
