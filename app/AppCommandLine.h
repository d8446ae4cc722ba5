#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tarnwick {

inline constexpr std::string_view AppUsage =
    "Usage: tarnwick [--config FILE] [--no-ticker] [--help]\n"
    "Shows the best play of the Golf Solitaire game on screen and plays it on request.\n"
    "  --config FILE  read and write the settings in FILE instead of ReruZidavodov.ini\n"
    "  --no-ticker    start without the status line's news ticker (as holding Ctrl does)\n"
    "  --help         print this text and exit\n";

struct AppCommandLine {
    std::string configFile;  // empty: the usual place
    bool noTicker = false;
    bool help = false;
};

// The options, or one line saying what is wrong with them.
std::variant<AppCommandLine, std::string> ParseAppCommandLine(
    const std::vector<std::string_view>& arguments);

}  // namespace tarnwick
