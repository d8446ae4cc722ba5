#include "tools/cli/CaptureCommand.h"

#include <iostream>
#include <optional>
#include <sstream>

#include "image/CxImage.h"
#include "tools/cli/DesktopChoice.h"
#include "tools/cli/SubCommand.h"

namespace tarnwick {

namespace {

constexpr std::int32_t MaxCoordinate = 32767;

const char* const Usage =
    "usage: tarnwick-cli capture [--desktop sim|x11] [--rect X,Y,W,H] OUT.bmp\n"
    "\n"
    "Saves a screenshot of the display, or of a rectangle of it, as a 24-bit BMP with the\n"
    "pixels the assistant's reader gets (for bug reports and for capturing templates).\n"
    "Parts of the rectangle off the screen come out black.\n"
    "\n"
    "  --desktop KIND  x11 (the display in DISPLAY; the default when it is set) or sim\n"
    "                  (the simulated screen that 'play' uses; the default otherwise)\n"
    "  --rect X,Y,W,H  the rectangle: top-left corner and size in screen pixels\n"
    "                  (default: the whole screen)\n"
    "  --help          show this text\n"
    "\n"
    "Exit status 0 on success, 1 when the screen cannot be captured or the file written,\n"
    "2 for bad input.\n";

std::optional<Rect> ParseRect(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    for (std::string part; std::getline(stream, part, ',');) {
        parts.push_back(part);
    }
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    if (parts.size() != 4 || text.back() == ',' ||
        !ParseNumber(parts[0], -MaxCoordinate, MaxCoordinate, x) ||
        !ParseNumber(parts[1], -MaxCoordinate, MaxCoordinate, y) ||
        !ParseNumber(parts[2], 1, MaxCoordinate, width) ||
        !ParseNumber(parts[3], 1, MaxCoordinate, height)) {
        return std::nullopt;
    }
    return Rect{x, y, x + width, y + height};
}

}  // namespace

int RunCaptureCommand(const std::vector<std::string>& args) {
    DesktopKind kind = DefaultDesktopKind();
    std::optional<Rect> rect;
    std::string outPath;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << Usage;
            return ExitOk;
        }
        if (arg == "--desktop") {
            if (const auto error = ParseDesktopOption(args, i, "capture", kind)) {
                return ReportBadInput(*error);
            }
        } else if (arg == "--rect") {
            if (i + 1 >= args.size() || !(rect = ParseRect(args[++i]))) {
                return ReportBadInput(
                    "capture: --rect needs X,Y,W,H (whole numbers, width and height from 1 to " +
                    std::to_string(MaxCoordinate) + ")");
            }
        } else if (arg.starts_with("-")) {
            return ReportBadInput("capture: unknown option " + arg + " (try --help)");
        } else if (outPath.empty()) {
            outPath = arg;
        } else {
            return ReportBadInput("capture: only one output file may be given");
        }
    }
    if (outPath.empty()) {
        return ReportBadInput("capture: no output file given (try --help)");
    }

    std::string error;
    const std::unique_ptr<CommandDesktop> desktop = CommandDesktop::Open(kind, error);
    if (!desktop) {
        std::cerr << "tarnwick-cli: capture: " << error << '\n';
        return ExitFailure;
    }
    const Size screen = desktop->Get().ScreenSize();
    const Rect area = rect.value_or(Rect{0, 0, screen.width, screen.height});
    PixelBuffer pixels;
    if (!desktop->Get().CaptureScreen(area, pixels)) {
        const std::string failure = desktop->Failure();
        std::cerr << "tarnwick-cli: capture: the screen could not be captured"
                  << (failure.empty() ? "" : ": " + failure) << '\n';
        return ExitFailure;
    }
    CxImage image;
    if (!image.CreateFromBitmap(pixels) || !image.SaveFile(outPath, CxImage::kFormatBmp)) {
        std::cerr << "tarnwick-cli: capture: cannot write " << outPath << '\n';
        return ExitFailure;
    }
    std::cout << "captured " << area.Width() << " x " << area.Height() << " at " << area.left
              << ", " << area.top << " to " << outPath << '\n';
    return ExitOk;
}

}  // namespace tarnwick
