#include "tools/cli/PanelCommand.h"

#include <iostream>
#include <limits>
#include <sstream>

#include "assistant/HintChoice.h"
#include "game/GameJson.h"
#include "image/CxImage.h"
#include "panel/PanelPainter.h"
#include "tools/cli/LabelTextPainter.h"
#include "tools/cli/SubCommand.h"
#include "tools/cli/TextColumns.h"

namespace tarnwick {

namespace {

const char* const UsageHead =
    "usage: tarnwick-cli panel [--markers] [--auto-play] [--ok] [--counters G,T,S,B]\n"
    "                          POSITION.json OUT.bmp\n"
    "\n"
    "Draws the assistant's hint panel for a position as a BMP: the skin, the position's\n"
    "cards, the piles, the cover lines, the Undo icon and the counters.\n"
    "\n";

constexpr TextRow UsageOptions[] = {
    {"--markers", "mark the play that hint selection chooses for the position"},
    {"--auto-play", "as while automatic play runs (the position's markers are hidden)"},
    {"--ok", "as while the game shows its OK dialog: the OK icon instead of the position"},
    {"--counters G,T,S,B",
     "games played, banked tokens, the current game's score and the best total (each 0 or "
     "more; default 0,0,0,0)"},
    {"--help", "show this text"},
};

const char* const UsageTail =
    "\n"
    "The counters are drawn in the table's capital letters; the window uses its own font.\n"
    "Bad input gives a one-line error on stderr and exit status 2.\n";

bool ParseCounters(const std::string& text, GameCounters& counters) {
    std::int32_t* const fields[] = {&counters.gamesPlayed, &counters.tokens, &counters.lastScore,
                                    &counters.bestTokens};
    std::istringstream parts(text);
    std::string part;
    std::size_t index = 0;
    while (std::getline(parts, part, ',')) {
        if (index == std::size(fields) ||
            !ParseNumber(part, 0, std::numeric_limits<std::int32_t>::max(), *fields[index])) {
            return false;
        }
        ++index;
    }
    return index == std::size(fields) && text.back() != ',';
}

}  // namespace

int RunPanelCommand(const std::vector<std::string>& args) {
    PanelSnapshot snapshot;
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << UsageHead << FormatColumns(UsageOptions) << UsageTail;
            return ExitOk;
        }
        if (arg == "--markers") {
            snapshot.showMarkers = true;
        } else if (arg == "--auto-play") {
            snapshot.autoPlayActive = true;
        } else if (arg == "--ok") {
            snapshot.showOk = true;
        } else if (arg == "--counters") {
            if (i + 1 >= args.size() || !ParseCounters(args[i + 1], snapshot.counters)) {
                return ReportBadInput(
                    "panel: --counters needs four whole numbers 0 or more, as G,T,S,B");
            }
            ++i;
        } else if (arg.starts_with("-")) {
            return ReportBadInput("panel: unknown option " + arg + " (try --help)");
        } else {
            paths.push_back(arg);
        }
    }
    if (paths.size() != 2) {
        return ReportBadInput("panel: give a position file and an output file (try --help)");
    }

    CardsData position;
    std::string error;
    if (!LoadPositionFile(paths[0], position, error)) {
        return ReportBadInput("panel: " + error);
    }
    std::vector<Move> hint;
    if (snapshot.showMarkers) {
        ProbeState probe;
        hint = ChooseHint(position, HintSituation{}, probe).moves;
    }
    snapshot.showBoard = !snapshot.showOk;
    CopyPosition(position, hint, snapshot);

    PixelBuffer picture;
    picture.Resize(PanelLayout::PanelSize.width, PanelLayout::PanelSize.height);
    LabelTextPainter text;
    PaintPanel(picture, snapshot, PanelPictures::Load(), text);
    CxImage image;
    if (!image.CreateFromBitmap(picture) || !image.SaveFile(paths[1], CxImage::kFormatBmp)) {
        return ReportBadInput("panel: cannot write " + paths[1] + ": " + image.LastError());
    }
    return ExitOk;
}

}  // namespace tarnwick
