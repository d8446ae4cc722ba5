#include "calibration/CalibrationSession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/CardsData.h"
#include "look/BitmapIds.h"
#include "look/Look.h"
#include "platform/Raster.h"
#include "table/PracticeTable.h"
#include "table/TableDriver.h"
#include "table/TablePainter.h"
#include "table/TableTruth.h"

namespace tarnwick {

namespace {

namespace fs = std::filesystem;

// A page of the second skin, which the built-in look reads nothing of, and its truth.
struct Page {
    PixelBuffer picture;
    Json truth;  // as `read` prints it, with "area"
    Point area;
};

Page RenderPage(std::uint64_t seed, ScreenKind screen, std::int32_t moves,
                std::optional<TableLayout> layout = std::nullopt) {
    TableSettings settings;
    settings.seed = seed;
    settings.layout = layout;
    PracticeTable table(settings, 0);
    TableDriver driver(table, 0);
    const Expected<void> driven = driver.DriveTo(screen, moves);
    EXPECT_TRUE(driven) << driven.ErrorText();
    PageOptions options;
    options.skin = TableSkin::Second;
    const TableView view = driver.Table().View();
    Json truth = TableTruth(view, true);
    truth["area"] = {options.areaLeft, options.areaTop};
    return {TablePainter::PaintPage(view, options), truth, {options.areaLeft, options.areaTop}};
}

Json WithoutArea(Json label) {
    label.erase("area");
    return label;
}

// What a person reads on the card whose corner is at `corner`, from the page's truth; none
// where no card lies.
std::optional<Card> CardAt(const Json& truth, Point corner) {
    Expected<CardsData> position = ReadPositionJson(truth["position"]);
    EXPECT_TRUE(position);
    for (const CardsData::Row& row : position->rows) {
        for (const auto& node : row) {
            if (node->x == corner.x && node->y == corner.y) {
                return *node;
            }
        }
    }
    for (const Card& pile : {position->waste, position->starPile, position->stock}) {
        if (pile.x == corner.x && pile.y == corner.y) {
            return pile;
        }
    }
    return std::nullopt;
}

// Names each glyph the session asks for as a person would who sees the page's truth.
void NameAll(CalibrationSession& session, const Json& truth) {
    while (!session.UnknownGlyphs().empty()) {
        const std::optional<Card> card = CardAt(truth, session.UnknownGlyphs().front().corner);
        const Expected<void> named = card ? session.NameGlyph(*card) : session.SkipGlyph();
        ASSERT_TRUE(named) << named.ErrorText();
    }
}

class CalibrationSessionTest : public ::testing::Test {
  protected:
    void TearDown() override {
        UseLook(Look{});
        fs::remove_all(dir);
    }

    // Captures the page as the board, names every glyph it asks for from the truth, and
    // keeps it; the number of glyphs it asked for.
    std::size_t LearnBoard(CalibrationSession& session, const Page& page) {
        ScreenAnswer answer;
        answer.alternateLayout = page.truth["alternateLayout"].get<bool>();
        answer.undoVisible = page.truth["undoVisible"].get<bool>();
        const Expected<void> captured = session.Capture(page.picture, page.area, answer);
        EXPECT_TRUE(captured) << captured.ErrorText();
        const std::size_t asked = session.UnknownGlyphs().size();

        NameAll(session, page.truth);
        const Expected<Json> label = session.Confirm();
        EXPECT_TRUE(label) << label.ErrorText();
        if (label) {
            EXPECT_EQ(*label, page.truth);
        }
        return asked;
    }

    const fs::path dir =
        fs::temp_directory_path() /
        ("tarnwick-wizard-" +
         std::to_string(::testing::UnitTest::GetInstance()->current_test_info()->line()));
};

TEST(ParseGlyphName, ReadsEveryCardAndRefusesTheRest) {
    struct Case {
        const char* text;
        std::int32_t value;  // NoCard: refused
        bool red;
    };
    const Case cases[] = {
        {"r7", 7, true},        {"b11", 11, false},      {"b1", 1, false},
        {"rs", StarCard, true}, {"bs", StarCard, false}, {"w", WildCard, false},
        {"t", TopCard, false},  {"d", FaceDown, false},  {"r12", NoCard, false},
        {"b0", NoCard, false},  {"r", NoCard, false},    {"x7", NoCard, false},
        {"", NoCard, false},    {"r7x", NoCard, false},  {"rw", NoCard, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<Card> card = ParseGlyphName(c.text);
        if (c.value == NoCard) {
            EXPECT_FALSE(card);
            continue;
        }
        ASSERT_TRUE(card);
        EXPECT_EQ(card->value, c.value);
        EXPECT_EQ(card->IsRed(), c.red);
    }
}

TEST_F(CalibrationSessionTest, LearnsBoardsACaptureAtATimeAndSavesWhatReplays) {
    CalibrationSession session({}, dir / "draft");
    const Page first = RenderPage(1, ScreenKind::Board, 3, TableLayout::Columns);
    EXPECT_NE((*session.Test(first.picture, first.area))["screen"], "board");
    EXPECT_FALSE(session.Test(first.picture, {first.picture.width - 100, 0}));

    EXPECT_GT(LearnBoard(session, first), 0u);
    // Each glyph is asked for once: the same board again needs no names.
    EXPECT_EQ(LearnBoard(session, first), 0u);
    LearnBoard(session, RenderPage(2, ScreenKind::Board, 6, TableLayout::Pyramid));
    LearnBoard(session, RenderPage(3, ScreenKind::Board, 9, TableLayout::Alternate));
    EXPECT_EQ(session.ShotCount(), 4u);

    // A score screen and a play-again page need their numbers, no names.
    for (const ScreenKind screen : {ScreenKind::ScoreScreen, ScreenKind::PlayAgain}) {
        const Page page = RenderPage(30, screen, 0);
        ScreenAnswer answer;
        answer.screen = screen;
        answer.score = page.truth["counters"]["lastScore"].get<std::int32_t>();
        ASSERT_TRUE(session.Capture(page.picture, page.area, answer));
        EXPECT_TRUE(session.UnknownGlyphs().empty());
        const Expected<Json> label = session.Confirm();
        ASSERT_TRUE(label) << label.ErrorText();
        EXPECT_EQ(*label, page.truth);
    }
    // The stock has just run out: the board shows the button that ends the game.
    const Page stockOut = RenderPage(2, ScreenKind::Board, 37);
    ASSERT_TRUE(stockOut.truth["position"]["stockButtonVisible"].get<bool>());
    ScreenAnswer stockButton;
    stockButton.undoVisible = stockOut.truth["undoVisible"].get<bool>();
    stockButton.stockButtonVisible = true;
    ASSERT_TRUE(session.Capture(stockOut.picture, stockOut.area, stockButton));
    NameAll(session, stockOut.truth);
    const Expected<Json> stockLabel = session.Confirm();
    ASSERT_TRUE(stockLabel) << stockLabel.ErrorText();
    EXPECT_EQ(*stockLabel, stockOut.truth);

    const std::vector<std::string> missing = session.Missing();
    EXPECT_TRUE(std::none_of(missing.begin(), missing.end(), [](const std::string& note) {
        return note.rfind(std::to_string(BitmapIds::BoardSign) + ":", 0) == 0 ||
               note.rfind(std::to_string(BitmapIds::AnchorMarker) + ":", 0) == 0 ||
               note.rfind(std::to_string(BitmapIds::StockButtonSign) + ":", 0) == 0;
    }));
    EXPECT_FALSE(missing.empty());  // no splash, interlude or dialog was captured
    EXPECT_TRUE(session.AnchorMarker());
    // The anchor finds the game area again, wherever the page lies on the screen.
    const PixelBuffer screen =
        CutPicture(first.picture, {-40, -30, first.picture.width, first.picture.height});
    EXPECT_EQ(session.FindArea(screen), (Point{first.area.x + 40, first.area.y + 30}));

    ASSERT_TRUE(session.Save(dir / "look", "second"));
    const Expected<Look> saved = LoadLook(dir / "look");
    ASSERT_TRUE(saved) << saved.ErrorText();
    EXPECT_EQ(saved->name, "second");
    // The saved shots and labels learn the same look again, as `calibrate` would.
    std::vector<LabelledShot> replay;
    for (const char* name : {"01", "02", "03", "04", "05", "06", "07"}) {
        const fs::path shots = dir / "look" / "shots";
        Expected<LabelledShot> shot = LoadLabelledShot(shots / (std::string(name) + ".bmp"),
                                                       shots / (std::string(name) + ".json"));
        ASSERT_TRUE(shot) << shot.ErrorText();
        replay.push_back(std::move(*shot));
    }
    UseLook(Look{});
    const Expected<LearntLook> relearnt = LearnLook(replay, {}, ReaderSizes());
    ASSERT_TRUE(relearnt) << relearnt.ErrorText();
    EXPECT_EQ(relearnt->look.ids, saved->ids);

    // With the look in use, the first board reads as its truth from the saved folder alone.
    UseLook(*saved);
    EXPECT_EQ(*CalibrationSession(*StartingLook(dir / "look"), dir / "draft2")
                   .Test(first.picture, first.area),
              WithoutArea(first.truth));
}

TEST_F(CalibrationSessionTest, WrongOrEarlyStepsGiveOneLineAndKeepNothing) {
    CalibrationSession session({}, dir / "draft");
    EXPECT_FALSE(session.Confirm());
    EXPECT_FALSE(session.NameGlyph(*ParseGlyphName("r7")));

    const Page board = RenderPage(4, ScreenKind::Board, 2, TableLayout::Columns);
    EXPECT_FALSE(session.Capture(board.picture, {board.picture.width - 100, 0}, {}));
    EXPECT_FALSE(session.CapturePending());

    ASSERT_TRUE(session.Capture(board.picture, board.area, {}));
    ASSERT_FALSE(session.UnknownGlyphs().empty());
    const Expected<Json> early = session.Confirm();
    ASSERT_FALSE(early);
    EXPECT_NE(early.ErrorText().find("still unknown"), std::string::npos) << early.ErrorText();

    // A card in flight after the board's moves: the board is said, the reader sees it moving.
    LearnBoard(session, board);
    const Page moving = RenderPage(4, ScreenKind::Moving, 2, TableLayout::Columns);
    ASSERT_TRUE(session.Capture(moving.picture, moving.area, {}));
    NameAll(session, board.truth);
    const Expected<Json> moved = session.Confirm();
    ASSERT_FALSE(moved);
    EXPECT_NE(moved.ErrorText().find("\"moving\""), std::string::npos) << moved.ErrorText();
    EXPECT_TRUE(session.CapturePending());
    EXPECT_EQ(session.ShotCount(), 1u);

    // A play-again score of another length than the page shows.
    const Page again = RenderPage(30, ScreenKind::PlayAgain, 0);
    ScreenAnswer answer;
    answer.screen = ScreenKind::PlayAgain;
    answer.score = 12345;
    EXPECT_FALSE(session.Capture(again.picture, again.area, answer));
    EXPECT_FALSE(session.CapturePending());
}

// A 1 agrees with the left part of an 11, and the reader takes the 1 while the 11 is
// unknown: a board of a game going on, captured after the 1 was named on an earlier board,
// must still ask for the 11 rather than read it as a 1.
TEST_F(CalibrationSessionTest, AsksForAWiderGlyphThatANamedOneIsPartOf) {
    CalibrationSession session(LearntLook{}, dir / "draft");
    for (std::int32_t moves = 0; moves <= 10; moves += 2) {
        SCOPED_TRACE(moves);
        LearnBoard(session, RenderPage(7, ScreenKind::Board, moves, TableLayout::Columns));
    }
}

}  // namespace

}  // namespace tarnwick
