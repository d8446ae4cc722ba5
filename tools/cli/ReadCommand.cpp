#include "tools/cli/ReadCommand.h"

#include <iostream>
#include <optional>

#include "assistant/ReadingJson.h"
#include "locate/GameScreen.h"
#include "locate/ScaleSearch.h"
#include "look/BitmapResources.h"
#include "look/CExtBitmap.h"
#include "tools/cli/CommandLine.h"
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
    "KIND is board, moving, splash, interlude, loading, okDialog, scoreScreen or none\n"
    "(playAgain needs the window around the game area, which a capture does not show).\n"
    "\"position\" is given only for board, in the format of the search command;\n"
    "\"scale\" (in percent) only for a capture drawn at another scale than 100 %.\n";

// The picture's pixels as rows from the top.
PixelBuffer PixelsOf(const CExtBitmap& image) {
    PixelBuffer pixels;
    pixels.Resize(image.GetSize().width, image.GetSize().height);
    for (std::int32_t y = 0; y < pixels.height; ++y) {
        std::uint8_t* pixel = pixels.Row(y);
        for (std::int32_t x = 0; x < pixels.width; ++x, pixel += 4) {
            const COLORREF colour = image.PixelAt(x, y);
            pixel[0] = BlueOf(colour);
            pixel[1] = GreenOf(colour);
            pixel[2] = RedOf(colour);
        }
    }
    return pixels;
}

}  // namespace

int RunReadCommand(const std::vector<std::string>& args) {
    std::filesystem::path imagePath;
    std::string bitmapFolder;
    CommandLine commandLine("tarnwick-cli", "read", Description);
    commandLine.AddPositional("IMAGE", imagePath, "the capture of the game area");
    commandLine.AddText("--bitmaps", bitmapFolder, "DIR",
                        "take the templates from DIR/<id>.bmp or DIR/<id>.png where present");
    commandLine.SetClosingText("Bad input gives a one-line error on stderr and exit status 2.");
    if (const std::optional<int> status = commandLine.Parse(args)) {
        return *status;
    }

    CExtBitmap image;
    if (const Expected<void> loaded = image.LoadFromFile(imagePath); !loaded) {
        return commandLine.Refuse(loaded.ErrorText());
    }
    const Size size = image.GetSize();
    const PixelBuffer pixels = PixelsOf(image);
    const std::optional<PageScale> scale =
        FindCaptureScale(pixels, {GameArea::Width, GameArea::Height}, CommonScales);
    if (!scale) {
        return commandLine.Refuse(
            Utf8FromPath(imagePath) + " is " + std::to_string(size.width) + " x " +
            std::to_string(size.height) + " pixels; a game-area capture is " +
            std::to_string(GameArea::Width) + " x " + std::to_string(GameArea::Height) +
            ", or that drawn at 125, 150, 175 or 200 % without smoothing");
    }
    if (!scale->IsUnit()) {
        image.Attach(SampleBack(pixels, *scale, {0, 0, GameArea::Width, GameArea::Height}));
    }

    SetBitmapOverrideFolder(bitmapFolder);
    Json reading = ReadCaptureToJson(image);
    if (!scale->IsUnit()) {
        reading["scale"] = scale->Percent();
    }
    std::cout << reading.dump() << '\n';
    return ExitOk;
}

}  // namespace tarnwick
