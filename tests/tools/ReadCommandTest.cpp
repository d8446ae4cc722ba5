#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "capture/CxImage.h"
#include "game/GameJson.h"
#include "tests/capture/TestImages.h"
#include "tests/recognition/ReaderTemplates.h"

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

class ReadCommandTest : public ::testing::Test {
  protected:
    fs::path Save(const std::string& name, const PixelBuffer& picture) {
        CxImage image;
        image.CreateFromBitmap(picture);
        image.SaveFile(folder.Path() / name, CxImage::kFormatBmp);
        return folder.Path() / name;
    }

    // Arguments are fixed test strings and temporary paths without quotes.
    CliRun Run(const std::string& args) {
        const fs::path out = folder.Path() / "out";
        const fs::path err = folder.Path() / "err";
        const std::string command = std::string("'") + TARNWICK_CLI_PATH + "' read " + args +
                                    " >'" + out.string() + "' 2>'" + err.string() + "'";
        CliRun run;
        const int raw = std::system(command.c_str());
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.out = ReadAll(out);
        run.err = ReadAll(err);
        return run;
    }

    test::TempFolder folder;
};

TEST_F(ReadCommandTest, BadInputGivesOneLineAndStatusTwo) {
    std::ofstream(folder.Path() / "text.bmp") << "not a picture";
    const fs::path small = Save("small.bmp", SolidPicture(10, 10, 0));
    const std::string cases[] = {
        "",
        (folder.Path() / "missing.bmp").string(),
        (folder.Path() / "text.bmp").string(),
        small.string(),
        "--frobnicate x.bmp",
        "--bitmaps",
        "a.bmp b.bmp",
    };
    for (const std::string& args : cases) {
        SCOPED_TRACE(args);
        const CliRun run = Run(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.out.empty());
        ASSERT_FALSE(run.err.empty());
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
    EXPECT_NE(Run(small.string()).err.find("570 x 380"), std::string::npos);
}

TEST_F(ReadCommandTest, HelpExplainsTheOutput) {
    const CliRun run = Run("--help");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("usage: tarnwick-cli read"), std::string::npos);
    EXPECT_NE(run.out.find("\"position\""), std::string::npos);
}

TEST_F(ReadCommandTest, PrintsTheReadingOfACapture) {
    const fs::path templates = folder.Path() / "templates";
    fs::create_directories(templates);
    test::WriteReaderTemplates(templates);
    PixelBuffer area = test::EmptyBoard();
    test::PaintCard(area, 313, 306, test::RedGlyphId(9));
    const fs::path board = Save("board.bmp", area);
    const fs::path blank = Save("blank.bmp", SolidPicture(570, 380, test::kTableGreen));

    const CliRun read = Run("--bitmaps '" + templates.string() + "' '" + board.string() + "'");
    ASSERT_EQ(read.status, 0) << read.err;
    const Json reading = Json::parse(read.out);
    EXPECT_EQ(reading["screen"], "board");
    EXPECT_EQ(reading["status"], "Monitoring game");
    EXPECT_EQ(reading["boardVisible"], true);
    EXPECT_EQ(reading["position"]["waste"],
              Json::parse(R"({"value":9,"suit":1,"x":313,"y":306,"panelX":93,"panelY":258,)"
                          R"("locked":false})"));
    EXPECT_EQ(reading["position"]["rows"], Json::array());

    const CliRun none = Run("--bitmaps '" + templates.string() + "' '" + blank.string() + "'");
    ASSERT_EQ(none.status, 0) << none.err;
    EXPECT_EQ(Json::parse(none.out),
              Json::parse(R"({"screen":"none","status":" Waiting","boardVisible":false,)"
                          R"("alternateLayout":false,"undoVisible":false,"counters":)"
                          R"({"gamesPlayed":0,"tokens":0,"lastScore":0,"bestTokens":0}})"));
}

}  // namespace
}  // namespace tarnwick
