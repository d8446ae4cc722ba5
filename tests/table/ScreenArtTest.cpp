/*
 * Paints made-up table views with TablePainter and checks that the recognition code tells them
 * apart and reads their numbers. Scenes supplies the views for the signature and screen-kind
 * tests, and Signatures refers to those scenes by name, so a renamed scene must be renamed in
 * both. No table is played here: a view is filled in by hand, painted, turned into an image and
 * read. Every test runs once without colour noise and once with it.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "assistant/ReadingJson.h"
#include "look/BitmapIds.h"
#include "recognition/DigitReader.h"
#include "table/TableGeometry.h"
#include "tests/table/ArtFixture.h"

namespace tarnwick {
namespace {

using namespace BitmapIds;

// One painted view and the result expected for it. The name is also the key that
// Signature::shownOn looks up, whereas several scenes may share one readAs.
struct Scene {
    const char* name;
    TableView view;
    const char* readAs;  // the screen kind a reading of the game area reports
};

// The plain board at rest that the other board scenes are varied from. The screen field keeps its
// default, which has to be the board for the "Board" scene to read as one.
TableView BoardView() {
    TableView view;
    view.layout = {test::MakeCard(7, false, false, 150, 207),
                   test::MakeCard(3, true, true, 260, 217)};
    view.waste = test::MakeCard(6, true, false, 0, 0);
    view.stockLeft = 4;
    view.starCount = 2;
    return view;
}

// Takes the view by value, so each scene changes its own copy. The plain function pointer accepts
// only lambdas without captures, and {} as the first argument starts from a default view.
TableView With(TableView view, void (*change)(TableView&)) {
    change(view);
    return view;
}

std::vector<Scene> Scenes() {
    return {
        {"Board", BoardView(), "board"},
        {"Alternate", With(BoardView(), [](TableView& v) { v.alternateLayout = true; }), "board"},
        {"Buttons",
         With(BoardView(),
              [](TableView& v) {
                  v.undoVisible = true;
                  v.stockButtonVisible = true;
              }),
         "board"},
        {"Moving",
         With(BoardView(),
              [](TableView& v) {
                  // The place in flight is given by 420, 250, apart from the position held in the
                  // card itself.
                  v.flying = TableView::FlyingCard{test::MakeCard(8, false, false, 0, 0), 420, 250};
              }),
         "moving"},
        {"OkDialog", With(BoardView(), [](TableView& v) { v.screen = ScreenKind::OkDialog; }),
         "okDialog"},
        {"Splash", With({}, [](TableView& v) { v.screen = ScreenKind::Splash; }), "splash"},
        {"Interlude", With({}, [](TableView& v) { v.screen = ScreenKind::Interlude; }),
         "interlude"},
        {"Loading", With({}, [](TableView& v) { v.screen = ScreenKind::Loading; }), "loading"},
        {"Score",
         With({},
              [](TableView& v) {
                  v.screen = ScreenKind::ScoreScreen;
                  v.score = 57;
              }),
         "scoreScreen"},
        {"NegativeScore",
         With({},
              [](TableView& v) {
                  v.screen = ScreenKind::ScoreScreen;
                  v.score = -35;
              }),
         "scoreScreen"},
        {"GameOver", With({}, [](TableView& v) { v.screen = ScreenKind::PlayAgain; }), "none"},
        {"Nothing", With({}, [](TableView& v) { v.screen = ScreenKind::None; }), "none"},
    };
}

// A template, the point to match it at and the scenes it belongs to. It must match on the scenes
// in shownOn and fail on the others.
struct Signature {
    std::uint16_t id;
    Point at;
    double tolerance;
    std::set<std::string> shownOn;
};

const std::vector<Signature>& Signatures() {
    // The dialog lies over the board and leaves the board's sign in sight, so "OkDialog" belongs
    // to this set as well.
    const std::set<std::string> boards = {"Board", "Alternate", "Buttons", "Moving", "OkDialog"};
    static const std::vector<Signature> signatures = {
        {AlternateLayoutSign, {345, 81}, 28.0, {"Alternate"}},
        {UndoButtonSign, {473, 338}, 28.0, {"Buttons"}},
        {StockButtonSign, {252, 330}, 28.0, {"Buttons"}},
        {StockButtonSignAlt, {285, 307}, 28.0, {"Buttons"}},
        {SplashSign, {21, 15}, 28.0, {"Splash"}},
        {InterludeSign, {226, 205}, 28.0, {"Interlude"}},
        {InterludeSign2, {202, 106}, 28.0, {"Interlude"}},
        {InterludeSign3, {256, 185}, 28.0, {"Interlude"}},
        {LoadingSign, {312, 168}, 28.0, {"Loading"}},
        {OkDialogSign, {295, 294}, 28.0, {"OkDialog"}},
        {ScoreScreenSign, {233, 322}, 75.0, {"Score", "NegativeScore"}},
        {BoardSign, {99, 44}, 28.0, boards},
    };
    // The list is static, so the returned reference stays valid after the call.
    return signatures;
}

// The parameter is the noise level, which the tests pass to PaintGameArea through GetParam.
class ScreenArtTest : public ::testing::TestWithParam<std::int32_t> {};

TEST_P(ScreenArtTest, EachSignatureShowsOnItsOwnScreensOnly) {
    for (const Scene& scene : Scenes()) {
        SCOPED_TRACE(scene.name);
        const CExtBitmap image =
            test::ToImage(TablePainter::PaintGameArea(scene.view, GetParam(), 7));
        for (const Signature& signature : Signatures()) {
            const bool matches = test::Template(signature.id)
                                     .MatchTemplateAt(image, signature.at.x, signature.at.y,
                                                      0xFFFFFF, signature.tolerance);
            // Checks both directions: for BoardSign on "Splash" the count is 0, so a match is a
            // failure. A misspelt name in shownOn would likewise count as 0 on the scene it was
            // meant for.
            EXPECT_EQ(matches, signature.shownOn.count(scene.name) == 1) << signature.id;
        }
    }
}

TEST_P(ScreenArtTest, TheReaderTellsEachScreen) {
    for (const Scene& scene : Scenes()) {
        SCOPED_TRACE(scene.name);
        const Json reading = ReadCaptureToJson(
            test::ToImage(TablePainter::PaintGameArea(scene.view, GetParam(), 11)));
        EXPECT_EQ(reading["screen"], scene.readAs);
    }
}

TEST_P(ScreenArtTest, MotionProbesShowTheDarkTableOnlyAtRest) {
    using namespace TableGeometry;
    TableView view = BoardView();
    const CExtBitmap rest = test::ToImage(TablePainter::PaintGameArea(view, GetParam(), 3));
    // At 150, 120 the card covers both motion probes. The noise level and seed stay those of the
    // picture at rest, so that the card is what makes the difference.
    view.flying = TableView::FlyingCard{test::MakeCard(8, false, false, 0, 0), 150, 120};
    const CExtBitmap moving = test::ToImage(TablePainter::PaintGameArea(view, GetParam(), 3));
    for (const std::int32_t x : {MotionProbeX1, MotionProbeX2}) {
        EXPECT_TRUE(ColoursSimilar(rest.PixelAt(x, MotionProbeY), 0x0F0F0F, 25.0));
        // The limit is 25 at rest but 50 here, which demands a gap between the two states: a
        // colour 40 away from the dark table would fail either check.
        EXPECT_FALSE(ColoursSimilar(moving.PixelAt(x, MotionProbeY), 0x0F0F0F, 50.0));
    }
}

TEST_P(ScreenArtTest, ScoreScreenNumbersReadBack) {
    const DigitReader digits;
    // Covers each single digit, longer numbers, and negative ones for the minus sign.
    for (const std::int32_t score : {0,  1,   2,    3,      4,  5,  6,  7,   8,     9,     10,
                                     57, 308, 4629, 123456, -1, -3, -7, -80, -2468, -13579}) {
        TableView view;
        view.screen = ScreenKind::ScoreScreen;
        view.score = score;
        // The mask keeps the noise seed within 0 to 255 for negative scores too: -1 gives 255 and
        // -80 gives 176.
        const CExtBitmap image =
            test::ToImage(TablePainter::PaintGameArea(view, GetParam(), score & 0xFF));
        // The reading point is the same for 0 and for -13579, so neither length nor sign may shift
        // where the number is found.
        EXPECT_EQ(digits.ReadNumber(image, 428, 319), score);
    }
}

// In the test names the ending /0 marks the run without noise and /1 the one with ArtJitter.
INSTANTIATE_TEST_SUITE_P(Jitter, ScreenArtTest, ::testing::Values(0, test::ArtJitter));

}  // namespace
}  // namespace tarnwick
