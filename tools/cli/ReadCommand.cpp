#include "tools/cli/ReadCommand.h"

#include <iostream>

#include "assistant/ReadingJson.h"
#include "locate/GameScreen.h"
#include "look/BitmapResources.h"
#include "look/CExtBitmap.h"
#include "tools/cli/SubCommand.h"

namespace tarnwick {

namespace {

const char* const Usage =
    "usage: tarnwick-cli read [--bitmaps DIR] IMAGE\n"
    "\n"
    "Reads a 570 x 380 capture of the game area (a BMP of any kind or a PNG) as the\n"
    "assistant would, with a freshly built board that plays nothing, and prints one JSON\n"
    "object:\n"
    "  {\"screen\": KIND, \"status\": TEXT, \"boardVisible\": B, \"alternateLayout\": B,\n"
    "   \"undoVisible\": B, \"counters\": {\"gamesPlayed\", \"tokens\", \"lastScore\",\n"
    "   \"bestTokens\"}, \"position\": {...}}\n"
    "KIND is board, moving, splash, interlude, loading, okDialog, scoreScreen or none\n"
    "(playAgain needs the window around the game area, which a capture does not show).\n"
    "\"position\" is given only for board, in the format of the search command.\n"
    "\n"
    "  --bitmaps DIR   take the templates from DIR/<id>.bmp or DIR/<id>.png where present\n"
    "  --help          show this text\n"
    "\n"
    "Bad input gives a one-line error on stderr and exit status 2.\n";

}  // namespace

int RunReadCommand(const std::vector<std::string>& args) {
    std::string imagePath;
    std::string bitmapFolder;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << Usage;
            return ExitOk;
        }
        if (arg == "--bitmaps") {
            if (i + 1 >= args.size()) {
                return ReportBadInput("read: --bitmaps needs a folder");
            }
            bitmapFolder = args[++i];
        } else if (arg.starts_with("-") && arg != "-") {
            return ReportBadInput("read: unknown option " + arg + " (try --help)");
        } else if (imagePath.empty()) {
            imagePath = arg;
        } else {
            return ReportBadInput("read: only one image may be given");
        }
    }
    if (imagePath.empty()) {
        return ReportBadInput("read: no image given (try --help)");
    }

    CExtBitmap image;
    std::string error;
    if (!image.LoadFromFile(imagePath, &error)) {
        return ReportBadInput("read: " + error);
    }
    const Size size = image.GetSize();
    if (size.width != GameArea::Width || size.height != GameArea::Height) {
        return ReportBadInput("read: " + imagePath + " is " + std::to_string(size.width) + " x " +
                              std::to_string(size.height) + " pixels; a game-area capture is " +
                              std::to_string(GameArea::Width) + " x " +
                              std::to_string(GameArea::Height));
    }

    SetBitmapOverrideFolder(bitmapFolder);
    std::cout << ReadCaptureToJson(image).dump() << '\n';
    return ExitOk;
}

}  // namespace tarnwick
