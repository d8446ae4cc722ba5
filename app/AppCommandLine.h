/*
 * Holds the help text and the record that carries the parsed options from the command line to the
 * start-up code. The parser fills the record, and its defaults stand for whatever the user did not
 * give.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Expected.h"
#include "platform/DesktopKind.h"

namespace tarnwick {

// The parser compares against its own literals, so a new or renamed option has to be changed both
// there and here. It also takes -h for --help.
inline constexpr std::string_view AppUsage =
    "Usage: tarnwick [--config FILE] [--no-ticker] [--desktop sim|x11|win32] [--start]\n"
    "                [--report FILE] [--help] [--version]\n"
    "Shows the best play of the Golf Solitaire game on screen and plays it on request.\n"
    "  --config FILE     read and write the settings in FILE instead of ReruZidavodov.ini\n"
    "  --no-ticker       start without the status line's news ticker (as holding Ctrl does)\n"
    "  --desktop KIND    x11: the X display (the default when DISPLAY is set); win32: the\n"
    "                    Windows desktop (the default on Windows); sim: a simulated\n"
    "                    desktop with the practice table, for tests and demos\n"
    "  --start           begin auto-play as soon as a game window is found\n"
    "  --report FILE     when an auto-play run ends, write its counters to FILE as JSON\n"
    "  --help            print this text and exit\n"
    "  --version         print the program's version and exit\n";

// A default-constructed record is the result of an empty command line, so a new field needs a
// default that means "not given".
struct AppCommandLine {
    std::string configFile;  // empty: the usual place
    bool noTicker = false;
    bool help = false;
    bool version = false;
    std::optional<DesktopKind> desktop;  // none: the default for this environment
    bool start = false;
    std::string reportFile;  // empty: no report
};

// The options, or one line saying what is wrong with them.
Expected<AppCommandLine> ParseAppCommandLine(const std::vector<std::string_view>& arguments);

}  // namespace tarnwick
