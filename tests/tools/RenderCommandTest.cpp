#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "capture/CExtBitmap.h"
#include "game/GameJson.h"

namespace tarnwick {

namespace {

namespace fs = std::filesystem;

struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

std::string ReadAll(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class RenderCommandTest : public testing::Test {
  protected:
    // Unique to this process: other test runs may use the temporary folder at the same time.
    fs::path dir =
        fs::temp_directory_path() / ("tarnwick-render-test-" + std::to_string(::getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());

    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }

    // Arguments are fixed test strings and temporary paths without quotes.
    CliRun Run(const std::string& args) {
        const std::string command = std::string("'") + TARNWICK_CLI_PATH + "' " + args + " >'" +
                                    (dir / "out").string() + "' 2>'" + (dir / "err").string() + "'";
        CliRun run;
        const int raw = std::system(command.c_str());
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.out = ReadAll(dir / "out");
        run.err = ReadAll(dir / "err");
        return run;
    }
    std::string Path(const std::string& name) const { return "'" + (dir / name).string() + "'"; }
};

TEST_F(RenderCommandTest, BadArgumentsGiveOneLineAndStatusTwo) {
    const char* const cases[] = {
        "render out.bmp",                           // no seed
        "render --seed 1",                          // no output
        "render --seed x out.bmp",                  // not a number
        "render --seed -1 out.bmp",                 // negative
        "render --seed 1 --layout spiral out.bmp",  // unknown layout
        "render --seed 1 --moves 1001 out.bmp",     // too many moves
        "render --seed 1 --jitter 256 out.bmp",     // too much noise
        "render --seed 1 --screen none out.bmp",    // not a screen of the table
        "render --seed 1 --frobnicate out.bmp",     // unknown option
        "render --seed 1 a.bmp b.bmp",              // two outputs
        "render --seed",                            // option without value
    };
    for (const char* args : cases) {
        const CliRun run = Run(args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << args << ": " << run.err;
        EXPECT_FALSE(fs::exists(dir / "out.bmp"));
    }
    const CliRun help = Run("render --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--truth"), std::string::npos);
}

TEST_F(RenderCommandTest, AreaAndTruthReadBackAsTheTruthSays) {
    const CliRun render =
        Run("render --seed 9 --layout mixed --moves 6 --jitter 5 --area --truth " +
            Path("truth.json") + " " + Path("area.bmp"));
    ASSERT_EQ(render.status, 0) << render.err;
    const CliRun read = Run("read " + Path("area.bmp"));
    ASSERT_EQ(read.status, 0) << read.err;
    const Json truth = Json::parse(ReadAll(dir / "truth.json"));
    EXPECT_EQ(Json::parse(read.out), truth);
    EXPECT_EQ(truth["screen"], "board");
}

TEST_F(RenderCommandTest, PageHoldsTheGameAreaAndScreensTheDealNeverShowsFail) {
    ASSERT_EQ(Run("render --seed 3 --screen playAgain --truth " + Path("truth.json") + " " +
                  Path("page.bmp"))
                  .status,
              0);
    CExtBitmap page;
    ASSERT_TRUE(page.LoadFromFile(dir / "page.bmp"));
    EXPECT_GT(page.GetSize().width, 570 + 160);
    EXPECT_GT(page.GetSize().height, 380 + 110);
    EXPECT_EQ(Json::parse(ReadAll(dir / "truth.json"))["screen"], "playAgain");

    const CliRun moving =
        Run("render --seed 3 --layout alternate --screen moving " + Path("moving.bmp"));
    EXPECT_EQ(moving.status, 1) << "cards land at once in the alternate layout";
    EXPECT_NE(moving.err.find("render:"), std::string::npos);
}

}  // namespace

}  // namespace tarnwick
