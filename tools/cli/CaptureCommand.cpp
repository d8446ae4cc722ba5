/*
 * Captures the screen, or a rectangle of it, and saves it as a BMP file. RunCaptureCommand turns
 * the arguments into a desktop kind, an output path and an optional Rect through ParseRect, then
 * opens the desktop, captures into a PixelBuffer and saves that through a CxImage. Bad arguments
 * are refused before the desktop is opened; failures after that give ExitFailure with a message on
 * stderr.
 */
#include "tools/cli/CaptureCommand.h"

#include <iostream>
#include <optional>
#include <sstream>

#include "base/ParseNumber.h"
#include "image/CxImage.h"
#include "tools/cli/CommandLine.h"
#include "tools/cli/DesktopChoice.h"
#include "tools/cli/SubCommand.h"

namespace tarnwick {

namespace {

// Bounds each of the four numbers, so that a corner plus a size is at most 65534 and can't
// overflow 32 bits.
constexpr std::int32_t MaxCoordinate = 32767;

const char* const Description =
    "Saves a screenshot of the display, or of a rectangle of it, as a 24-bit BMP with the\n"
    "pixels the assistant's reader gets (for bug reports and for capturing templates).\n"
    "Parts of the rectangle off the screen come out black.\n";

// "X,Y,W,H": the top-left corner and the size, four whole numbers.
std::optional<Rect> ParseRect(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    for (std::string part; std::getline(stream, part, ',');) {
        parts.push_back(part);
    }
    // getline yields no empty part after a final comma, so "1,2,3,4," also splits into four parts
    // and has to be caught by its last character. back() is reached only with four parts, when the
    // text can't be empty.
    if (parts.size() != 4 || text.back() == ',') {
        return std::nullopt;
    }
    // The corner may be negative, as a rectangle may start off the screen, but the size must be at
    // least 1.
    const auto x = ParseNumberIn<std::int32_t>(parts[0], -MaxCoordinate, MaxCoordinate);
    const auto y = ParseNumberIn<std::int32_t>(parts[1], -MaxCoordinate, MaxCoordinate);
    const auto width = ParseNumberIn<std::int32_t>(parts[2], 1, MaxCoordinate);
    const auto height = ParseNumberIn<std::int32_t>(parts[3], 1, MaxCoordinate);
    if (!x || !y || !width || !height) {
        return std::nullopt;
    }
    // Rect holds edges, not a size: "10,20,300,200" becomes left 10, top 20, right 310, bottom
    // 220.
    return Rect{*x, *y, *x + *width, *y + *height};
}

}  // namespace

int RunCaptureCommand(const std::vector<std::string>& args) {
    DesktopKind kind = DefaultDesktopKind();
    // Stays empty without --rect, which stands for the whole screen.
    std::optional<Rect> rect;
    std::filesystem::path outPath;
    CommandLine commandLine("tarnwick-cli", "capture", Description);
    commandLine.AddPositional("OUT.bmp", outPath, "the picture to write");
    AddDesktopOption(commandLine, kind, DesktopOptionText);
    commandLine.AddValue(
        "--rect", "X,Y,W,H",
        "the rectangle: top-left corner and size in screen pixels (default: the whole "
        "screen)",
        [&rect](const std::string& given) -> Expected<void> {
            // Runs while the arguments are parsed. A failure returned here becomes the refusal
            // that Parse prints, so the emptied rect is not used afterwards.
            rect = ParseRect(given);
            if (!rect) {
                return Fail(
                    "--rect needs X,Y,W,H (whole numbers, width and height "
                    "from 1 to " +
                    std::to_string(MaxCoordinate) + ")");
            }
            return {};
        });
    commandLine.SetClosingText(
        "Exit status 0 on success, 1 when the screen cannot be captured or the file written,\n"
        "2 for bad input.\n");
    if (const std::optional<int> status = commandLine.Parse(args)) {
        return *status;
    }

    // Opened only after the arguments are accepted, so --help works where no desktop can be
    // opened.
    const Expected<std::unique_ptr<CommandDesktop>> desktop = CommandDesktop::Open(kind);
    if (!desktop) {
        std::cerr << "tarnwick-cli: capture: " << desktop.ErrorText() << '\n';
        return ExitFailure;
    }
    const Size screen = (*desktop)->Get().ScreenSize();
    // The screen's size is known only once the desktop is open, so the default rectangle is filled
    // in here and not with the options.
    const Rect area = rect.value_or(Rect{0, 0, screen.width, screen.height});
    PixelBuffer pixels;
    if (!(*desktop)->Get().CaptureScreen(area, pixels)) {
        // The desktop may have a reason to give; it is added after a colon only when there is one.
        const std::string failure = (*desktop)->Failure();
        std::cerr << "tarnwick-cli: capture: the screen could not be captured"
                  << (failure.empty() ? "" : ": " + failure) << '\n';
        return ExitFailure;
    }
    CxImage image;
    // The file is saved only if the picture could be made from the pixels; both failures give the
    // same message.
    if (!image.CreateFromBitmap(pixels) || !image.SaveFile(outPath, CxImage::FormatBmp)) {
        std::cerr << "tarnwick-cli: capture: cannot write " << Utf8FromPath(outPath) << '\n';
        return ExitFailure;
    }
    std::cout << "captured " << area.Width() << " x " << area.Height() << " at " << area.left
              << ", " << area.top << " to " << Utf8FromPath(outPath) << '\n';
    return ExitOk;
}

}  // namespace tarnwick
