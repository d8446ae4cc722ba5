/*
 * Reads one picture file as the assistant would read the screen and prints the result as one JSON
 * object. The loaded picture is first brought to the exact size of the game area, either by
 * cutting it out at the --area corner or by finding its scale and sampling it back to 100 %. The
 * template folder and the look are set next, so that both are in place when ReadCaptureToJson
 * runs. Each refusal comes before the JSON is printed, so stdout gets a full object or none.
 */
#include "tools/cli/ReadCommand.h"

#include <iostream>
#include <optional>

#include "assistant/ReadingJson.h"
#include "base/ParseNumber.h"
#include "image/PictureLoad.h"
#include "locate/GameScreen.h"
#include "locate/ScaleSearch.h"
#include "look/BitmapResources.h"
#include "look/CExtBitmap.h"
#include "platform/Raster.h"
#include "tools/cli/CommandLine.h"
#include "tools/cli/LookOption.h"
#include "tools/cli/SubCommand.h"

namespace tarnwick {

namespace {

const char* const Description =
    "Reads a 570 x 380 capture of the game area (a BMP of any kind or a PNG), or one of\n"
    "the game area drawn at 125, 150, 175 or 200 % without smoothing, as the\n"
    "assistant would, with a freshly built board that plays nothing, and prints one JSON\n"
    "object:\n"
    "  {\"screen\": KIND, \"status\": TEXT, \"boardVisible\": B, \"alternateLayout\": B,\n"
    "   \"undoVisible\": B, \"counters\": {\"gamesPlayed\", \"tokens\", \"lastScore\",\n"
    "   \"bestTokens\"}, \"position\": {...}}\n"
    "KIND is board, moving, splash, interlude, loading, okDialog, scoreScreen, playAgain or\n"
    "none; playAgain needs the window around the game area: a larger IMAGE with --area.\n"
    "\"position\" is given only for board, in the format of the search command;\n"
    "\"scale\" (in percent) only for a capture drawn at another scale than 100 %.\n";

// "X,Y": the game area's top-left in a larger picture.
std::optional<Point> ParseAreaCorner(const std::string& text) {
    // Splits at the first comma: "40,60" gives the point 40, 60. A text without a comma is no
    // corner.
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos) {
        return std::nullopt;
    }
    // The range refuses negative corners, and keeps corner plus game-area size far from overflow
    // in the fit check.
    const auto x = ParseNumberIn<std::int32_t>(std::string_view(text).substr(0, comma), 0, 32767);
    const auto y = ParseNumberIn<std::int32_t>(std::string_view(text).substr(comma + 1), 0, 32767);
    if (!x || !y) {
        return std::nullopt;
    }
    return Point{*x, *y};
}

}  // namespace

int RunReadCommand(const std::vector<std::string>& args) {
    std::filesystem::path imagePath;
    std::string bitmapFolder;
    std::filesystem::path lookFolder;
    std::optional<Point> corner;
    CommandLine commandLine("tarnwick-cli", "read", Description);
    commandLine.AddPositional("IMAGE", imagePath, "the capture of the game area");
    commandLine.AddText("--bitmaps", bitmapFolder, "DIR",
                        "take the templates from DIR/<id>.bmp or DIR/<id>.png where present");
    AddLookOption(commandLine, lookFolder);
    commandLine.AddValue("--area", "X,Y",
                         "IMAGE is a larger capture (a window or the screen) with the game area's "
                         "top-left at X,Y",
                         [&corner](const std::string& given) -> Expected<void> {
                             // Writes straight into `corner`, which must therefore outlive the
                             // Parse call. A bad value leaves it empty and fails the parse; an
                             // option that is not given leaves it empty too, which selects the
                             // scale search below.
                             corner = ParseAreaCorner(given);
                             if (!corner) {
                                 return Fail("--area needs X,Y (whole numbers, 0 to 32767)");
                             }
                             return {};
                         });
    commandLine.SetClosingText("Bad input gives a one-line error on stderr and exit status 2.");
    if (const std::optional<int> status = commandLine.Parse(args)) {
        return *status;
    }

    Expected<PixelBuffer> picture = LoadPictureFile(imagePath);
    if (!picture) {
        return commandLine.Refuse(picture.ErrorText());
    }
    const Size size = {picture->width, picture->height};
    // The common start of both size refusals; each adds its own ending.
    const std::string sizeText =
        Utf8FromPath(imagePath) + " is " + std::to_string(size.width) + " x " +
        std::to_string(size.height) + " pixels; a game-area capture is " +
        std::to_string(GameArea::Width) + " x " + std::to_string(GameArea::Height);
    CExtBitmap image;
    AroundGameArea around;
    // Stays empty with --area, where the picture is taken as drawn at 100 %, so no "scale" is
    // reported then.
    std::optional<PageScale> scale;
    if (corner) {
        // A larger capture at 100 %: the game area is cut from it, and the rest is the
        // window around it.
        const Point area = *corner;
        // The whole game area must lie inside the picture: in one of 800 x 600 the corner can be
        // at most 230, 220.
        if (area.x + GameArea::Width > size.width || area.y + GameArea::Height > size.height) {
            return commandLine.Refuse(sizeText + " and must fit in it at --area");
        }
        image.Attach(CutPicture(
            *picture, {area.x, area.y, area.x + GameArea::Width, area.y + GameArea::Height}));
        // Holds a pointer to the full picture, not a copy, so `picture` must live until the
        // reading is made. The position is the corner moved back by the capture offset.
        around = {&*picture,
                  {area.x - GameArea::CaptureOffset.x, area.y - GameArea::CaptureOffset.y}};
    } else {
        // Without --area the picture must be the game area alone, at one of the common scales: at
        // 150 % that is 855 x 570.
        scale = FindCaptureScale(*picture, {GameArea::Width, GameArea::Height}, CommonScales);
        if (!scale) {
            return commandLine.Refuse(
                sizeText + ", or that drawn at 125, 150, 175 or 200 % without smoothing");
        }
        // A picture at 100 % is used unchanged; another scale is sampled back to 570 x 380, the
        // size the reading works on.
        image.Attach(scale->IsUnit()
                         ? *picture
                         : SampleBack(*picture, *scale, {0, 0, GameArea::Width, GameArea::Height}));
    }

    SetBitmapOverrideFolder(bitmapFolder);
    if (const Expected<void> applied = ApplyLookOption(lookFolder, "read"); !applied) {
        return commandLine.Refuse(applied.ErrorText());
    }
    Json reading = ReadCaptureToJson(image, around);
    // A capture at 855 x 570 adds "scale": 150, while one at 100 % keeps the plain object.
    if (scale && !scale->IsUnit()) {
        reading["scale"] = scale->Percent();
    }
    std::cout << reading.dump() << '\n';
    return ExitOk;
}

}  // namespace tarnwick
