/*
 * Takes a second skin through the full round: render makes pictures with their truth, calibrate
 * learns a look from those pairs, and read or play then uses the look. Each step is a separate run
 * of the program, and they share only files in the test's temporary folder, so the look must be
 * learnt before anything names it. The learnt look is checked on shots that were not in the
 * calibration, and against the built-in look, which must fail on the same skin. The last test
 * damages labels and looks one at a time and expects a one-line refusal.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "game/GameJson.h"
#include "tests/tools/CliTestSupport.h"

namespace tarnwick {

namespace {

namespace fs = std::filesystem;

// The page puts the game area here, as render writes it in a page's truth.
constexpr const char* PageArea = "24,120";

class CalibrateCommandTest : public test::CliTest {
  protected:
    // The single quotes keep a path with spaces as one argument when Run splits the line. A name
    // that itself holds a single quote would break this.
    std::string Path(const std::string& name) const { return "'" + (dir / name).string() + "'"; }

    // Renders a shot of the second skin and its truth; returns "SHOT LABEL".
    std::string Shot(const std::string& name, const std::string& args) const {
        const test::CliRun render = Run("render --skin second " + args + " --truth " +
                                        Path(name + ".json") + " " + Path(name + ".bmp"));
        // An EXPECT, because gtest's ASSERT macros return without a value and so need a void
        // function. After a failed render the caller still gets the two names.
        EXPECT_EQ(render.status, 0) << args << ": " << render.err;
        return Path(name + ".bmp") + " " + Path(name + ".json");
    }

    // A few dozen shots: boards of every layout, every other screen, score screens and
    // play-again pages whose scores hold every digit.
    std::string CalibrationShots() const {
        // The pairs add up to 20 boards, 1 stock button, 5 other screens, 6 score screens and 6
        // play-again pages: 38 in all, the number the read-back check expects. Adding or dropping
        // a shot means changing that text too.
        std::string shots;
        const char* const layouts[] = {"columns", "pyramid", "mixed", "alternate"};
        for (int seed = 1; seed <= 5; ++seed) {
            for (const char* layout : layouts) {
                // The moves grow with the seed, from 3 for seed 1 to 15 for seed 5, so the boards
                // show early and later positions. The space after each pair separates it from the
                // next; the last one adds no empty argument, since SplitArguments drops empty
                // pieces.
                shots += Shot("board-" + std::to_string(seed) + layout,
                              "--area --seed " + std::to_string(seed) + " --layout " + layout +
                                  " --moves " + std::to_string(3 * seed)) +
                         " ";
            }
        }
        // The stock has just run out: the board shows the stock's button.
        shots += Shot("stock-button", "--area --seed 2 --moves 37") + " ";
        for (const char* screen : {"splash", "interlude", "loading", "okDialog", "moving"}) {
            shots +=
                Shot(screen, std::string("--area --seed 12 --moves 3 --screen ") + screen) + " ";
        }
        // Scores 43, 87, 120, 67, 99 and 57; on the play-again page 29, 83, 57, 40, 71 and 64.
        for (int seed : {30, 31, 32, 34, 37, 42}) {
            shots += Shot("score-" + std::to_string(seed),
                          "--area --screen scoreScreen --seed " + std::to_string(seed)) +
                     " ";
        }
        // These are rendered without --area, so the shot is the whole page and not just the game
        // area. Each seed counts: 54, for example, gives the score 40, the only one of these six
        // with a 0.
        for (int seed : {50, 51, 53, 54, 56, 61}) {
            shots += Shot("again-" + std::to_string(seed),
                          "--screen playAgain --seed " + std::to_string(seed)) +
                     " ";
        }
        return shots;
    }

    // Calibrates the second skin's look into dir/look; the calibration's output.
    test::CliRun LearnSecondSkin() const {
        // Returns the run unchecked, so each caller asserts the status before it uses the look.
        return Run("calibrate --out " + Path("look") + " " + CalibrationShots());
    }
};

// Learns the look once, then reads every held-out shot twice: with the learnt look, which must
// match the truth exactly, and with the built-in one, which must not.
TEST_F(CalibrateCommandTest, LearntLookReadsHeldOutShotsOfEveryScreenAndLayout) {
    const test::CliRun calibrate = LearnSecondSkin();
    ASSERT_EQ(calibrate.status, 0) << calibrate.out << calibrate.err;
    EXPECT_NE(calibrate.out.find("read back: 38/38 shots exact"), std::string::npos)
        << calibrate.out;
    // The play-again button's edge is not cut; the second skin keeps the practice one.
    EXPECT_NE(calibrate.out.find("  153: "), std::string::npos) << calibrate.out;
    EXPECT_TRUE(fs::exists(dir / "look" / "look.json"));

    struct HeldOut {
        const char* args;
        // True for a shot of the whole page, where read must be told with --area where the game
        // lies.
        bool page;
    };
    // Seeds the calibration never saw, with colour noise well inside the reader's tolerance.
    const HeldOut cases[] = {
        {"--area --seed 21 --layout columns --moves 4 --jitter 6", false},
        {"--area --seed 22 --layout pyramid --moves 9 --jitter 6", false},
        {"--area --seed 23 --layout mixed --moves 2", false},
        {"--area --seed 24 --layout alternate --moves 7 --jitter 6", false},
        {"--area --seed 25 --screen moving --moves 3", false},
        {"--area --seed 26 --screen okDialog --jitter 6", false},
        {"--area --seed 27 --screen interlude", false},
        {"--area --seed 28 --screen splash", false},
        {"--area --seed 29 --screen loading", false},
        {"--area --seed 33 --screen scoreScreen --jitter 6", false},
        {"--seed 60 --screen playAgain --jitter 6", true},
    };
    for (const HeldOut& heldOut : cases) {
        SCOPED_TRACE(heldOut.args);
        // Each case overwrites held.bmp and held.json, so the truth has to be read again after
        // every render.
        Shot("held", heldOut.args);
        Json truth = Json::parse(test::ReadAll(dir / "held.json"));
        // The area belongs to the label, not to what read reports, and would make the comparison
        // of the whole objects fail.
        truth.erase("area");
        const std::string area = heldOut.page ? std::string(" --area ") + PageArea : "";
        const test::CliRun learnt =
            Run("read --look " + Path("look") + area + " " + Path("held.bmp"));
        ASSERT_EQ(learnt.status, 0) << learnt.err;
        EXPECT_EQ(Json::parse(learnt.out), truth);
        // The practice table's look never takes the second skin for what it shows.
        const test::CliRun builtIn = Run("read" + area + " " + Path("held.bmp"));
        ASSERT_EQ(builtIn.status, 0) << builtIn.err;
        EXPECT_NE(Json::parse(builtIn.out), truth);
        // On a page the built-in look need only differ from the truth; on a bare game area it must
        // see no screen at all.
        if (!heldOut.page) {
            EXPECT_EQ(Json::parse(builtIn.out)["screen"], "none");
        }
    }
}

// Plays the same skin and seed without the look and then with it, so the look is what turns status
// 1 and no games into status 0.
TEST_F(CalibrateCommandTest, TheSecondSkinIsPlayedOnlyWithItsLook) {
    const test::CliRun unknown = Run("play --desktop sim --skin second --games 2 --seed 3");
    EXPECT_EQ(unknown.status, 1);
    EXPECT_NE(unknown.out.find("none of the game's pictures were seen"), std::string::npos)
        << unknown.out;
    EXPECT_NE(unknown.out.find("summary: 0 games"), std::string::npos) << unknown.out;

    ASSERT_EQ(LearnSecondSkin().status, 0);
    const test::CliRun known =
        Run("play --desktop sim --skin second --games 3 --seed 3 --look " + Path("look"));
    EXPECT_EQ(known.status, 0) << known.out << known.err;
    EXPECT_NE(known.out.find("checks hold"), std::string::npos) << known.out;
    // The pictures the look lacks are named once.
    EXPECT_EQ(std::count(known.err.begin(), known.err.end(), '\n'), 1) << known.err;
    EXPECT_NE(known.err.find("the built-in ones stand in"), std::string::npos) << known.err;
}

// Makes good shots first, then derives each bad label from a good one, so that a case has a single
// fault and the message can be tied to it.
TEST_F(CalibrateCommandTest, DamagedInputGivesOneLineAndWritesNothing) {
    const std::string a = Shot("a", "--area --seed 1 --layout columns");
    Shot("b", "--area --seed 2 --layout pyramid");
    Shot("page", "--seed 3 --screen playAgain");
    // b's label with its waste (a black 6) called the black 1 that a's waste is.
    Json relabelled = Json::parse(test::ReadAll(dir / "b.json"));
    // Only the label changes, not b.bmp. Calibrating a and b together then gives two different
    // pictures for the same card, which is the disagreement the case expects.
    relabelled["position"]["waste"]["value"] = 1;
    Write("b-relabelled.json", relabelled.dump());
    Json misplaced = Json::parse(test::ReadAll(dir / "a.json"));
    // a.bmp is a bare game area of 570 x 380, so an area that starts at 10, 10 would need 580 x
    // 390 pixels.
    misplaced["area"] = {10, 10};
    Write("a-misplaced.json", misplaced.dump());
    Write("broken.json", "{\"screen\": ");
    Write("no-screen.json", "{\"undoVisible\": false}");
    fs::create_directories(dir / "bad-look");
    // Valid JSON, but the folder holds no picture for the id it lists.
    Write("bad-look/look.json", "{\"name\": \"x\", \"ids\": [215]}");

    struct Case {
        std::string args;
        const char* error;
    };
    // Every calibrate case writes to the same folder, learnt, which must never come into being.
    // The last case depends on that: it reads a look from this folder and expects it not to be
    // there.
    const Case cases[] = {
        {"calibrate --out " + Path("learnt") + " " + Path("a.bmp") + " " + Path("b.json"),
         "b.json does not match"},
        {"calibrate --out " + Path("learnt") + " " + Path("page.bmp") + " " + Path("a.json"),
         "page.bmp is 794 x 540 pixels; a game-area capture is 570 x 380"},
        {"calibrate --out " + Path("learnt") + " " + Path("a.bmp") + " " + Path("a-misplaced.json"),
         "the game area at (10, 10) does not fit in it"},
        {"calibrate --out " + Path("learnt") + " " + Path("a.bmp") + " " + Path("broken.json"),
         "broken.json is not JSON"},
        {"calibrate --out " + Path("learnt") + " " + Path("a.bmp") + " " + Path("no-screen.json"),
         "needs a \"screen\""},
        {"calibrate --out " + Path("learnt") + " " + Path("a.bmp"), "is an odd number"},
        {"calibrate --out " + Path("learnt") + " " + a + " " + Path("b.bmp") + " " +
             Path("b-relabelled.json"),
         "(the black 1 at 313, 306) disagree on picture 214"},
        {"read --look " + Path("bad-look") + " " + Path("a.bmp"),
         "lists 215 but the folder has no 215.bmp or .png"},
        {"read --look " + Path("learnt") + " " + Path("a.bmp"),
         "a look is a folder with look.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const test::CliRun run = Run(c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
        // Checked after each case, so the trace names the command that left the folder behind.
        EXPECT_FALSE(fs::exists(dir / "learnt"));
    }
}

}  // namespace

}  // namespace tarnwick
