#include "tools/table/TableOptions.h"

#include <cstdint>

#include "tools/cli/SubCommand.h"

namespace tarnwick {

const char* const TableUsage =
    "usage: tarnwick-table [--seed S] [--layout NAME] [--title TEXT] [--results FILE]\n"
    "\n"
    "The practice table of Golf Solitaire in a window, one screen pixel per page pixel,\n"
    "played with the mouse. Keys: F2 or Ctrl+N deals the next game, F1 shows about the\n"
    "table, Ctrl+Q quits; the Game and Help menus hold the same.\n"
    "\n"
    "  --seed S        the first deal; each next game deals the next number (default 1)\n"
    "  --layout NAME   columns, pyramid, mixed or alternate (default: by the deal)\n"
    "  --title TEXT    the window's title (default \"Golf Solitaire - Practice Table\")\n"
    "  --results FILE  append one JSON line per finished game to FILE: game, seed, layout,\n"
    "                  won, cardsCleared, cardsDealt, score, and tokens and best after it\n"
    "  --help          show this text\n"
    "\n"
    "Exit status 2 for bad options or a results file that cannot be opened.\n";

std::variant<TableOptions, std::string> ParseTableOptions(const std::vector<std::string>& args) {
    TableOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        const bool takesValue =
            arg == "--seed" || arg == "--layout" || arg == "--title" || arg == "--results";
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
    }
    return options;
}

}  // namespace tarnwick
