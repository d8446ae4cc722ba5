#include "tools/table/TableOptions.h"

#include <cstdint>

#include "tools/cli/SubCommand.h"

namespace tarnwick {

const char* const TableUsage =
    "usage: tarnwick-table [--seed S] [--layout NAME] [--title TEXT] [--results FILE]\n"
    "       tarnwick-table --serve [--port N] [--seed S] [--layout NAME] [--results FILE]\n"
    "                      [--truth FILE]\n"
    "       tarnwick-table --help | --version\n"
    "\n"
    "The practice table of Golf Solitaire in a window, one screen pixel per page pixel,\n"
    "played with the mouse. Keys: F2 or Ctrl+N deals the next game, F1 shows about the\n"
    "table, Ctrl+Q quits; the Game and Help menus hold the same.\n"
    "\n"
    "With --serve the same table is a web page instead, served on 127.0.0.1 only and\n"
    "played in a browser at http://127.0.0.1:PORT/ (the address is printed at start).\n"
    "\n"
    "  --seed S        the first deal; each next game deals the next number (default 1)\n"
    "  --layout NAME   columns, pyramid, mixed or alternate (default: by the deal)\n"
    "  --title TEXT    the window's title (default \"Golf Solitaire - Practice Table\")\n"
    "  --results FILE  append one JSON line per finished game to FILE: game, seed, layout,\n"
    "                  won, cardsCleared, cardsDealt, plays (the board's clicks taken),\n"
    "                  score, and tokens and best after it\n"
    "  --serve         serve the table as a web page instead of opening a window\n"
    "  --port N        (--serve) the port on 127.0.0.1, 0 for any free one (default 8631)\n"
    "  --truth FILE    (--serve) keep in FILE what a reading of the game area must give\n"
    "                  while the page shows the current frame, with the frame's version\n"
    "  --help          show this text\n"
    "  --version       show the program's version\n"
    "\n"
    "Exit status 2 for bad options, a results file that cannot be opened or a port that\n"
    "cannot be listened on.\n";

std::variant<TableOptions, std::string> ParseTableOptions(const std::vector<std::string>& args) {
    TableOptions options;
    bool pageOnly = false;
    bool windowOnly = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        if (arg == "--version") {
            options.version = true;
            continue;
        }
        if (arg == "--serve") {
            options.serve = true;
            continue;
        }
        const bool takesValue = arg == "--seed" || arg == "--layout" || arg == "--title" ||
                                arg == "--results" || arg == "--port" || arg == "--truth";
        if (!takesValue) {
            return "unknown argument " + arg + " (try --help)";
        }
        if (i + 1 >= args.size()) {
            return arg + " needs a value";
        }
        const std::string& value = args[++i];
        if (arg == "--seed" &&
            !ParseNumber<std::uint64_t>(value, 0, UINT64_MAX, options.settings.seed)) {
            return "--seed must be a number from 0 to 2^64 - 1";
        }
        if (arg == "--layout") {
            options.settings.layout = TableLayoutFromName(value);
            if (!options.settings.layout) {
                return "--layout must be columns, pyramid, mixed or alternate";
            }
        }
        if (arg == "--title") {
            options.title = value;
        }
        if (arg == "--results") {
            if (value.empty()) {
                return "--results needs a file name";
            }
            options.resultsFile = value;
        }
        if (arg == "--port" && !ParseNumber<std::uint16_t>(value, 0, 65535, options.port)) {
            return "--port must be a number from 0 to 65535";
        }
        if (arg == "--truth") {
            if (value.empty()) {
                return "--truth needs a file name";
            }
            options.truthFile = value;
        }
        pageOnly = pageOnly || arg == "--port" || arg == "--truth";
        windowOnly = windowOnly || arg == "--title";
    }
    if (pageOnly && !options.serve) {
        return "--port and --truth are for --serve";
    }
    if (windowOnly && options.serve) {
        return "--title is the window's; the page names the game itself";
    }
    return options;
}

}  // namespace tarnwick
