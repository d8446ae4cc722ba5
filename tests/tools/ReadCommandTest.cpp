/*
 * Paints game-area pictures, saves them as image files and checks the JSON that the read command
 * prints for them. The tests that expect a reading first write a folder of template pictures and
 * hand it over with --bitmaps. One test compares the reading with fixed values; another takes the
 * reading of a plain BMP as the yardstick for the same picture in other file formats. Bad input
 * must give one error line and status 2.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/GameJson.h"
#include "image/CxIOFile.h"
#include "image/CxImage.h"
#include "image/CxImageBMP.h"
#include "tests/image/BmpFiles.h"
#include "tests/image/PngFiles.h"
#include "tests/image/TestImages.h"
#include "tests/recognition/ReaderTemplates.h"
#include "tests/tools/CliTestSupport.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;

class ReadCommandTest : public test::CliTest {
  protected:
    // Converts the picture to a BMP in the test's directory and returns its path, ready for the
    // command line.
    fs::path Save(const std::string& name, const PixelBuffer& picture) {
        CxImage image;
        image.CreateFromBitmap(picture);
        image.SaveFile(dir / name, CxImage::FormatBmp);
        return dir / name;
    }

    test::CliRun Read(const std::string& args) const { return Run("read " + args); }

    // Binary mode matters on Windows, where text mode would turn each 0x0A byte into two bytes and
    // spoil the picture. The stream is a temporary, so the file is closed when the statement ends
    // and a command run next sees all of it.
    void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) const {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
};

TEST_F(ReadCommandTest, BadInputGivesOneLineAndStatusTwo) {
    std::ofstream(dir / "text.bmp") << "not a picture";
    const fs::path small = Save("small.bmp", SolidPicture(10, 10, 0));
    // In order: no argument, a missing file, a file that is no picture, a picture that is too
    // small, an unknown option, an option without its value, and two captures.
    const std::string cases[] = {
        "",
        (dir / "missing.bmp").string(),
        (dir / "text.bmp").string(),
        small.string(),
        "--frobnicate x.bmp",
        "--bitmaps",
        "a.bmp b.bmp",
    };
    for (const std::string& args : cases) {
        SCOPED_TRACE(args);
        const test::CliRun run = Read(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.out.empty());
        ASSERT_FALSE(run.err.empty());
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
    // The error for the 10 x 10 picture must tell the user which size is needed.
    EXPECT_NE(Read(small.string()).err.find("570 x 380"), std::string::npos);
}

TEST_F(ReadCommandTest, HelpExplainsTheOutput) {
    const test::CliRun run = Read("--help");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("usage: tarnwick-cli read"), std::string::npos);
    EXPECT_NE(run.out.find("\"position\""), std::string::npos);
}

TEST_F(ReadCommandTest, PrintsTheReadingOfACapture) {
    const fs::path templates = dir / "templates";
    fs::create_directories(templates);
    test::WriteReaderTemplates(templates);
    PixelBuffer area = test::EmptyBoard();
    // One red 9 on the waste is the only card, so everything in the position below comes from this
    // call.
    test::PaintCard(area, 313, 306, test::RedGlyphId(9));
    const fs::path board = Save("board.bmp", area);
    const fs::path blank = Save("blank.bmp", SolidPicture(570, 380, test::TableGreen));

    const test::CliRun read =
        Read("--bitmaps '" + templates.string() + "' '" + board.string() + "'");
    ASSERT_EQ(read.status, 0) << read.err;
    const Json reading = Json::parse(read.out);
    EXPECT_EQ(reading["screen"], "board");
    EXPECT_EQ(reading["status"], "Monitoring game");
    EXPECT_EQ(reading["boardVisible"], true);
    // The card comes back at the point where it was painted, (313, 306). Its panel point lies 220
    // further left and 48 higher, at (93, 258).
    EXPECT_EQ(reading["position"]["waste"],
              Json::parse(R"({"value":9,"suit":1,"x":313,"y":306,"panelX":93,"panelY":258,)"
                          R"("locked":false})"));
    // Without a card in the rows the list itself is empty, rather than holding empty rows.
    EXPECT_EQ(reading["position"]["rows"], Json::array());

    const test::CliRun none =
        Read("--bitmaps '" + templates.string() + "' '" + blank.string() + "'");
    ASSERT_EQ(none.status, 0) << none.err;
    // A picture without a board is a valid reading with status 0. The whole object is compared, so
    // a position key appearing here would fail the test.
    EXPECT_EQ(Json::parse(none.out),
              Json::parse(R"({"screen":"none","status":" Waiting","boardVisible":false,)"
                          R"("alternateLayout":false,"undoVisible":false,"counters":)"
                          R"({"gamesPlayed":0,"tokens":0,"lastScore":0,"bestTokens":0}})"));
}

// Captures and templates saved by other tools: the same picture gives the same reading.
TEST_F(ReadCommandTest, ReadsPngAndBitFieldCapturesWithPngTemplates) {
    const fs::path templates = dir / "templates";
    fs::create_directories(templates);
    test::WriteReaderTemplates(templates);
    PixelBuffer area = test::EmptyBoard();
    test::PaintCard(area, 313, 306, test::RedGlyphId(9));
    const fs::path bmp = Save("board.bmp", area);
    // This run has to come before the templates are converted below, because it reads the BMP
    // versions.
    const test::CliRun expected =
        Read("--bitmaps '" + templates.string() + "' '" + bmp.string() + "'");
    ASSERT_EQ(expected.status, 0) << expected.err;

    WriteBytes(dir / "board.png", test::PngOfPicture(area));
    test::BmpRecipe masked;  // 32 bits, red in the top byte, top-down, as some editors save
    // A 124-byte header with compression 3 is the BMP form that carries its own colour masks. The
    // negative height marks the rows as stored from the top down.
    masked.headerSize = 124;
    masked.bits = 32;
    masked.compression = 3;
    masked.width = area.width;
    masked.height = -area.height;
    masked.masks = {0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF};
    masked.pixelData = test::PackedRows(area.width, area.height, 32, true, [&area](int x, int y) {
        // The buffer holds blue, green, red in that order, while the masks want red in the top
        // byte. Blue 0x10, green 0x20 and red 0x30 become 0x302010FF.
        const std::uint8_t* pixel = area.Row(y) + 4 * x;
        return std::uint32_t{pixel[2]} << 24 | std::uint32_t{pixel[1]} << 16 |
               std::uint32_t{pixel[0]} << 8 | 0xFF;
    });
    WriteBytes(dir / "masked.bmp", test::BmpFile(masked));

    // The templates as PNG files, their BMP files gone.
    std::vector<fs::path> bmpTemplates;
    // The paths are collected first because the next loop renames, removes and adds files here,
    // and a directory iterator need not cope with changes under it.
    for (const fs::directory_entry& entry : fs::directory_iterator(templates)) {
        bmpTemplates.push_back(entry.path());
    }
    // Taken by value, since replace_extension changes the path in place.
    for (fs::path path : bmpTemplates) {
        if (fs::file_size(path) == 0) {  // a template that must count as missing stays so
            // The extension is replaced on a copy, so that the first argument still names the
            // existing file.
            fs::rename(path, fs::path(path).replace_extension(".png"));
            continue;
        }
        CxImageBMP image;
        {
            // Closed before the file goes: Windows keeps an open file from being removed.
            CxIOFile file;
            ASSERT_TRUE(file.Open(path, "rb")) << path;
            ASSERT_TRUE(image.Decode(&file)) << path << ": " << image.LastError();
        }
        // Removal comes before the next line turns path into the PNG name. The decoded pixels are
        // held by image and do not need the file any more.
        fs::remove(path);
        WriteBytes(path.replace_extension(".png"), test::PngOfPicture(image.ToBitmap()));
    }
    for (const char* capture : {"board.png", "masked.bmp"}) {
        SCOPED_TRACE(capture);
        const test::CliRun read =
            Read("--bitmaps '" + templates.string() + "' '" + (dir / capture).string() + "'");
        ASSERT_EQ(read.status, 0) << read.err;
        EXPECT_EQ(Json::parse(read.out), Json::parse(expected.out));
    }
}

}  // namespace
}  // namespace tarnwick
