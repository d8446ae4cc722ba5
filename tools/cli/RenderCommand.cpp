#include "tools/cli/RenderCommand.h"

#include <fstream>
#include <iostream>
#include <optional>

#include "game/ScreenKind.h"
#include "image/CxImage.h"
#include "table/TableDriver.h"
#include "table/TablePainter.h"
#include "table/TableTruth.h"
#include "tools/cli/SubCommand.h"

namespace tarnwick {

namespace {

constexpr std::int32_t MaxJitter = 255;
constexpr std::int32_t MaxMoves = 1000;

const char* const Usage =
    "usage: tarnwick-cli render --seed S [--layout NAME] [--moves K] [--screen NAME]\n"
    "                           [--jitter N] [--area] [--truth TRUTH.json] OUT.bmp\n"
    "\n"
    "Draws the practice table's deal S as a BMP picture: the page around the game, or with\n"
    "--area only the 570 x 380 game area, as a capture of it shows it.\n"
    "\n"
    "  --seed S          the deal, 0 to 2^64 - 1 (required)\n"
    "  --layout NAME     columns, pyramid, mixed or alternate (default: by the seed,\n"
    "                    deal S takes layout S mod 4 in that order)\n"
    "  --moves K         clicks the simple player makes on the board first, 0 to 1000\n"
    "                    (default 0); the game may end before\n"
    "  --screen NAME     board (default), moving (a card in flight after K clicks),\n"
    "                    okDialog (play on to the dialog), splash, loading, scoreScreen,\n"
    "                    playAgain or interlude (play the game out first)\n"
    "  --jitter N        colour noise of up to +-N on each channel, 0 to 255 (default 0)\n"
    "  --area            draw only the game area\n"
    "  --truth FILE      also write what a reading of the picture must give, as the JSON\n"
    "                    that 'tarnwick-cli read' prints\n"
    "  --help            show this text\n"
    "\n"
    "Bad input gives a one-line error on stderr and exit status 2; a screen that the deal\n"
    "never shows gives exit status 1.\n";

struct RenderRequest {
    std::optional<std::uint64_t> seed;
    std::optional<TableLayout> layout;
    std::int32_t moves = 0;
    ScreenKind screen = ScreenKind::Board;
    std::int32_t jitter = 0;
    bool area = false;
    std::string truthPath;
    std::string outPath;
};

// Parses the arguments; on a fault returns the message for ReportBadInput.
std::optional<std::string> Parse(const std::vector<std::string>& args, RenderRequest& request) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool takesValue = arg == "--seed" || arg == "--layout" || arg == "--moves" ||
                                arg == "--screen" || arg == "--jitter" || arg == "--truth";
        if (takesValue && i + 1 >= args.size()) {
            return "render: " + arg + " needs a value";
        }
        if (arg == "--seed") {
            std::uint64_t seed = 0;
            if (!ParseNumber<std::uint64_t>(args[++i], 0, UINT64_MAX, seed)) {
                return "render: --seed must be a number from 0 to 2^64 - 1";
            }
            request.seed = seed;
        } else if (arg == "--layout") {
            request.layout = TableLayoutFromName(args[++i]);
            if (!request.layout) {
                return "render: unknown layout '" + args[i] +
                       "' (columns, pyramid, mixed, alternate)";
            }
        } else if (arg == "--moves") {
            if (!ParseNumber<std::int32_t>(args[++i], 0, MaxMoves, request.moves)) {
                return "render: --moves must be a number from 0 to " + std::to_string(MaxMoves);
            }
        } else if (arg == "--screen") {
            const auto screen = ScreenKindFromName(args[++i]);
            if (!screen || *screen == ScreenKind::None) {
                return "render: unknown screen '" + args[i] + "' (try --help)";
            }
            request.screen = *screen;
        } else if (arg == "--jitter") {
            if (!ParseNumber<std::int32_t>(args[++i], 0, MaxJitter, request.jitter)) {
                return "render: --jitter must be a number from 0 to " + std::to_string(MaxJitter);
            }
        } else if (arg == "--truth") {
            request.truthPath = args[++i];
        } else if (arg == "--area") {
            request.area = true;
        } else if (arg.starts_with("-") && arg != "-") {
            return "render: unknown option " + arg + " (try --help)";
        } else if (request.outPath.empty()) {
            request.outPath = arg;
        } else {
            return "render: only one output file may be given";
        }
    }
    if (!request.seed) {
        return std::string("render: --seed is required (try --help)");
    }
    if (request.outPath.empty()) {
        return std::string("render: no output file given (try --help)");
    }
    return std::nullopt;
}

}  // namespace

int RunRenderCommand(const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") {
            std::cout << Usage;
            return ExitOk;
        }
    }
    RenderRequest request;
    if (const auto fault = Parse(args, request)) {
        return ReportBadInput(*fault);
    }

    TableSettings settings;
    settings.seed = *request.seed;
    settings.layout = request.layout;
    PracticeTable table(settings, 0);
    TableDriver driver(table, 0);
    std::string error;
    if (!driver.DriveTo(request.screen, request.moves, error)) {
        std::cerr << "tarnwick-cli: render: " << error << '\n';
        return ExitFailure;
    }

    const TableView view = driver.Table().View();
    // The noise differs from deal to deal but is the same for the same command.
    const auto jitterSeed = static_cast<std::uint32_t>(*request.seed);
    PixelBuffer picture;
    if (request.area) {
        picture = TablePainter::PaintGameArea(view, request.jitter, jitterSeed);
    } else {
        PageOptions page;
        page.jitter = request.jitter;
        page.jitterSeed = jitterSeed;
        picture = TablePainter::PaintPage(view, page);
    }
    CxImage image;
    if (!image.CreateFromBitmap(picture) || !image.SaveFile(request.outPath, CxImage::kFormatBmp)) {
        return ReportBadInput("render: cannot write " + request.outPath + ": " + image.LastError());
    }
    if (!request.truthPath.empty()) {
        std::ofstream truth(request.truthPath);
        truth << TableTruth(view, !request.area).dump() << '\n';
        if (!truth) {
            return ReportBadInput("render: cannot write " + request.truthPath);
        }
    }
    return ExitOk;
}

}  // namespace tarnwick
