/*
 * Plays a seeded practice deal up to a requested screen and saves what the table then shows as a
 * BMP, with a JSON truth file on request. The options fill a RenderRequest, which then steers the
 * driver, the painter and the truth in turn. The picture and the truth come from one TableView
 * taken after the driver has finished, so they describe the same moment. The truth is written
 * last, so a picture that cannot be saved ends the run before the truth file is touched.
 */
#include "tools/cli/RenderCommand.h"

#include <fstream>
#include <iostream>
#include <optional>

#include "game/ScreenKind.h"
#include "image/CxImage.h"
#include "table/TableDriver.h"
#include "table/TablePainter.h"
#include "table/TableTruth.h"
#include "tools/cli/CommandLine.h"
#include "tools/cli/GameOptions.h"
#include "tools/cli/SubCommand.h"

namespace tarnwick {

namespace {

constexpr std::int32_t MaxJitter = 255;
constexpr std::int32_t MaxMoves = 1000;

const char* const Description =
    "Draws the practice table's deal S as a BMP picture: the page around the game, or with\n"
    "--area only the 570 x 380 game area, as a capture of it shows it.\n";

// The initial values are the defaults of options that are not given. An empty layout leaves the
// choice to the seed, and an empty truthPath means that no truth file is written.
struct RenderRequest {
    std::uint64_t seed = 0;
    std::optional<TableLayout> layout;
    std::int32_t moves = 0;
    ScreenKind screen = ScreenKind::Board;
    std::int32_t jitter = 0;
    TableSkin skin = TableSkin::Practice;
    bool area = false;
    std::filesystem::path truthPath;
    std::filesystem::path outPath;
};

// Binds the options to the fields of `request` by reference, so the request must outlive the
// parsing.
void AddOptions(CommandLine& commandLine, RenderRequest& request) {
    commandLine.AddPositional("OUT.bmp", request.outPath, "the picture to write");
    commandLine.AddNumberAtLeast("--seed", request.seed, std::uint64_t{0}, "S",
                                 "the deal, 0 to 2^64 - 1");
    commandLine.Require("--seed");
    // With seed 6 and no layout given, the deal takes layout 6 mod 4 = 2.
    AddLayoutOption(commandLine, request.layout,
                    "by the seed, deal S takes layout S mod 4 in that order");
    commandLine.AddNumber(
        "--moves", request.moves, 0, MaxMoves, "K",
        "clicks the simple player makes on the board first, 0 to 1000 (default 0); "
        "the game may end before");
    commandLine.AddValue(
        "--screen", "NAME",
        "board (default), moving (a card in flight after K clicks), okDialog (play "
        "on to the dialog), splash, loading, scoreScreen, playAgain or interlude (play "
        "the game out first)",
        [&request](const std::string& given) -> Expected<void> {
            const std::optional<ScreenKind> screen = ScreenKindFromName(given);
            // None is refused like an unknown name, because it is no screen to play to. The
            // request is changed only after this check.
            if (!screen || *screen == ScreenKind::None) {
                return Fail(
                    "--screen must be board, moving, okDialog, splash, "
                    "loading, scoreScreen, playAgain or interlude");
            }
            request.screen = *screen;
            return {};
        });
    commandLine.AddNumber("--jitter", request.jitter, 0, MaxJitter, "N",
                          "colour noise of up to +-N on each channel, 0 to 255 (default 0)");
    AddSkinOption(commandLine, request.skin);
    commandLine.AddFlag("--area", request.area, "draw only the game area");
    commandLine.AddFileName("--truth", request.truthPath, "FILE",
                            "also write what a reading of the picture must give, as the JSON that "
                            "'tarnwick-cli read' prints");
    commandLine.SetClosingText(
        "Bad input gives a one-line error on stderr and exit status 2; a screen that the deal\n"
        "never shows gives exit status 1.\n");
}

}  // namespace

int RunRenderCommand(const std::vector<std::string>& args) {
    RenderRequest request;
    CommandLine commandLine("tarnwick-cli", "render", Description);
    AddOptions(commandLine, request);
    if (const std::optional<int> status = commandLine.Parse(args)) {
        return *status;
    }

    TableSettings settings;
    settings.seed = request.seed;
    settings.layout = request.layout;
    PracticeTable table(settings, 0);
    TableDriver driver(table, 0);
    // The options were valid but the deal does not get to the screen, so this ends with
    // ExitFailure and not as bad input.
    if (const Expected<void> driven = driver.DriveTo(request.screen, request.moves); !driven) {
        std::cerr << "tarnwick-cli: render: " << driven.ErrorText() << '\n';
        return ExitFailure;
    }

    // Must follow DriveTo, or the view would show the table before the requested clicks.
    const TableView view = driver.Table().View();
    // The noise differs from deal to deal but is the same for the same command.
    const auto jitterSeed = static_cast<std::uint32_t>(request.seed);
    PixelBuffer picture;
    if (request.area) {
        picture = TablePainter::PaintGameArea(view, request.jitter, jitterSeed, request.skin);
    } else {
        // The fields not set here keep their defaults, among them the game area's place in the
        // page, which the truth below relies on.
        PageOptions page;
        page.jitter = request.jitter;
        page.jitterSeed = jitterSeed;
        page.skin = request.skin;
        picture = TablePainter::PaintPage(view, page);
    }
    CxImage image;
    // The file is saved only if the image could be created; LastError serves both failures.
    if (!image.CreateFromBitmap(picture) || !image.SaveFile(request.outPath, CxImage::FormatBmp)) {
        return commandLine.Refuse("cannot write " + Utf8FromPath(request.outPath) + ": " +
                                  image.LastError());
    }
    if (!request.truthPath.empty()) {
        std::ofstream truth(request.truthPath);
        // The flag is true for a whole page and false for the game area alone, matching the
        // picture just painted.
        Json expected = TableTruth(view, !request.area);
        if (!request.area) {
            // Where the game area lies in the page, as calibrate takes a larger shot.
            const PageOptions page;
            // Read from a default PageOptions, which matches the picture only while the painting
            // above leaves areaLeft and areaTop alone. Code that moves the area there must pass
            // the same values here.
            expected["area"] = {page.areaLeft, page.areaTop};
        }
        truth << expected.dump() << '\n';
        // A stream that failed to open stays failed and ignores the write, so this check catches
        // that case as well. The picture has already been saved by then.
        if (!truth) {
            return commandLine.Refuse("cannot write " + Utf8FromPath(request.truthPath));
        }
    }
    return ExitOk;
}

}  // namespace tarnwick
