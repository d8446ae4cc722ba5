/*
 * Paints the hint panel for one position file into a BMP without opening a window. The options
 * write straight into a panel snapshot; the position is then loaded, a hint is chosen if markers
 * are wanted, and both are copied into the same snapshot. The painter draws from that snapshot
 * into a pixel buffer, which is saved through the image class. Bad counters, an unreadable
 * position and a failed write all end in a refusal by the command line.
 */
#include "tools/cli/PanelCommand.h"

#include <iostream>
#include <limits>
#include <optional>
#include <sstream>

#include "assistant/HintChoice.h"
#include "base/ParseNumber.h"
#include "game/GameJson.h"
#include "image/CxImage.h"
#include "panel/PanelPainter.h"
#include "tools/cli/CommandLine.h"
#include "tools/cli/LabelTextPainter.h"
#include "tools/cli/SubCommand.h"

namespace tarnwick {

namespace {

const char* const Description =
    "Draws the assistant's hint panel for a position as a BMP: the skin, the position's\n"
    "cards, the piles, the cover lines, the Undo icon and the counters.\n";

const char* const ClosingText =
    "The counters are drawn in the table's capital letters; the window uses its own font.\n"
    "Bad input gives a one-line error on stderr and exit status 2.\n";

// "G,T,S,B": four whole numbers, 0 or more.
bool ParseCounters(const std::string& text, GameCounters& counters) {
    // The order of these pointers is the order of the numbers in G,T,S,B. Fields are written as
    // they are read, so "1,2,x,4" fails with the first two already set; the caller must give up on
    // false.
    std::int32_t* const fields[] = {&counters.gamesPlayed, &counters.tokens, &counters.lastScore,
                                    &counters.bestTokens};
    std::istringstream parts(text);
    std::string part;
    std::size_t index = 0;
    while (std::getline(parts, part, ',')) {
        const auto value =
            ParseNumberIn<std::int32_t>(part, 0, std::numeric_limits<std::int32_t>::max());
        // A fifth number is refused here, before the index could run past the array.
        if (index == std::size(fields) || !value) {
            return false;
        }
        *fields[index++] = *value;
    }
    // getline yields no empty part after a final comma, so "1,2,3,4," would pass as four numbers
    // without the second test. Empty text already fails on the count, which keeps back() from
    // being called on it.
    return index == std::size(fields) && text.back() != ',';
}

}  // namespace

int RunPanelCommand(const std::vector<std::string>& args) {
    PanelSnapshot snapshot;
    std::filesystem::path positionPath;
    std::filesystem::path outPath;
    CommandLine commandLine("tarnwick-cli", "panel", Description);
    commandLine.AddPositional("POSITION.json", positionPath, "the position to draw");
    commandLine.AddPositional("OUT.bmp", outPath, "the picture to write");
    commandLine.AddFlag("--markers", snapshot.showMarkers,
                        "mark the play that hint selection chooses for the position");
    commandLine.AddFlag("--auto-play", snapshot.autoPlayActive,
                        "as while automatic play runs (the position's markers are hidden)");
    commandLine.AddFlag(
        "--ok", snapshot.showOk,
        "as while the game shows its OK dialog: the OK icon instead of the position");
    commandLine.AddValue(
        "--counters", "G,T,S,B",
        "games played, banked tokens, the current game's score and the best total "
        "(each 0 or more; default 0,0,0,0)",
        [&snapshot](const std::string& given) -> Expected<void> {
            if (!ParseCounters(given, snapshot.counters)) {
                return Fail("--counters needs four whole numbers 0 or more, as G,T,S,B");
            }
            return {};
        });
    commandLine.SetClosingText(ClosingText);
    if (const std::optional<int> status = commandLine.Parse(args)) {
        return *status;
    }

    Expected<CardsData> loaded = LoadPositionFile(positionPath);
    if (!loaded) {
        return commandLine.Refuse(loaded.ErrorText());
    }
    CardsData& position = *loaded;
    std::vector<Move> hint;
    // Without --markers the hint stays empty. The default situation and a new probe state mean
    // that nothing is carried over from an earlier choice.
    if (snapshot.showMarkers) {
        ProbeState probe;
        hint = ChooseHint(position, HintSituation{}, probe).moves;
    }
    // The board and the OK icon exclude each other. This has to wait until Parse has set showOk
    // and must come before the painting.
    snapshot.showBoard = !snapshot.showOk;
    CopyPosition(position, hint, snapshot);

    PixelBuffer picture;
    picture.Resize(PanelLayout::PanelSize.width, PanelLayout::PanelSize.height);
    LabelTextPainter text;
    PaintPanel(picture, snapshot, PanelPictures::Load(), text);
    CxImage image;
    // Saving is tried only if the conversion worked; a failure of either gives the same refusal,
    // with the image's own last error behind it.
    if (!image.CreateFromBitmap(picture) || !image.SaveFile(outPath, CxImage::FormatBmp)) {
        return commandLine.Refuse("cannot write " + Utf8FromPath(outPath) + ": " +
                                  image.LastError());
    }
    return ExitOk;
}

}  // namespace tarnwick
