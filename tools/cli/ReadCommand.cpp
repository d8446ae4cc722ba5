#include "tools/cli/ReadCommand.h"

#include <iostream>
#include <optional>

#include "assistant/ReadingJson.h"
#include "locate/GameScreen.h"
#include "look/BitmapResources.h"
#include "look/CExtBitmap.h"
#include "tools/cli/CommandLine.h"
#include "tools/cli/LookOption.h"
#include "tools/cli/SubCommand.h"

namespace tarnwick {

namespace {

const char* const Description =
    "Reads a 570 x 380 capture of the game area (a BMP of any kind or a PNG) as the\n"
    "assistant would, with a freshly built board that plays nothing, and prints one JSON\n"
    "object:\n"
    "  {\"screen\": KIND, \"status\": TEXT, \"boardVisible\": B, \"alternateLayout\": B,\n"
    "   \"undoVisible\": B, \"counters\": {\"gamesPlayed\", \"tokens\", \"lastScore\",\n"
    "   \"bestTokens\"}, \"position\": {...}}\n"
    "KIND is board, moving, splash, interlude, loading, okDialog, scoreScreen or none\n"
    "(playAgain needs the window around the game area, which a capture does not show).\n"
    "\"position\" is given only for board, in the format of the search command.\n";

}  // namespace

int RunReadCommand(const std::vector<std::string>& args) {
    std::filesystem::path imagePath;
    std::string bitmapFolder;
    std::filesystem::path lookFolder;
    CommandLine commandLine("tarnwick-cli", "read", Description);
    commandLine.AddPositional("IMAGE", imagePath, "the capture of the game area");
    commandLine.AddText("--bitmaps", bitmapFolder, "DIR",
                        "take the templates from DIR/<id>.bmp or DIR/<id>.png where present");
    AddLookOption(commandLine, lookFolder);
    commandLine.SetClosingText("Bad input gives a one-line error on stderr and exit status 2.");
    if (const std::optional<int> status = commandLine.Parse(args)) {
        return *status;
    }

    CExtBitmap image;
    if (const Expected<void> loaded = image.LoadFromFile(imagePath); !loaded) {
        return commandLine.Refuse(loaded.ErrorText());
    }
    const Size size = image.GetSize();
    if (size.width != GameArea::Width || size.height != GameArea::Height) {
        return commandLine.Refuse(
            Utf8FromPath(imagePath) + " is " + std::to_string(size.width) + " x " +
            std::to_string(size.height) + " pixels; a game-area capture is " +
            std::to_string(GameArea::Width) + " x " + std::to_string(GameArea::Height));
    }

    SetBitmapOverrideFolder(bitmapFolder);
    if (const Expected<void> applied = ApplyLookOption(lookFolder, "read"); !applied) {
        return commandLine.Refuse(applied.ErrorText());
    }
    std::cout << ReadCaptureToJson(image).dump() << '\n';
    return ExitOk;
}

}  // namespace tarnwick
