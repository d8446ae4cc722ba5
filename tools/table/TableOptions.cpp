/*
 * Turns the command line of tarnwick-table into a TableOptions and handles the runs that end
 * before a table is shown. AddOptions describes the options once, for both the help text and the
 * parser. ParseTableOptions reads them and refuses combinations that do not fit the chosen mode,
 * without printing anything. StartTable calls it, does the printing, opens the results file and
 * tells its caller whether to go on.
 */
#include "tools/table/TableOptions.h"

#include <cstdint>
#include <string>

#include <iostream>

#include "ProjectVersion.h"
#include "tools/cli/CommandLine.h"
#include "tools/cli/GameOptions.h"
#include "tools/cli/SubCommand.h"

namespace tarnwick {

namespace {

const char* const Description =
    "The practice table of Golf Solitaire in a window, one screen pixel per page pixel,\n"
    "played with the mouse. Keys: F2 or Ctrl+N deals the next game, F1 shows about the\n"
    "table, Ctrl+Q quits; the Game and Help menus hold the same.\n"
    "\n"
    "With --serve the same table is a web page instead, served on 127.0.0.1 only and\n"
    "played in a browser at http://127.0.0.1:PORT/ (the address is printed at start).\n";

const char* const ClosingText =
    "Exit status 2 for bad options, a results file that cannot be opened or a port that\n"
    "cannot be listened on.\n";

// Ties each option to a field of the options object, which must stay alive while commandLine reads
// arguments. A field whose option is not given keeps the default from TableOptions.
void AddOptions(CommandLine& commandLine, TableOptions& options) {
    commandLine.AddNumberAtLeast(
        "--seed", options.settings.seed, std::uint64_t{0}, "S",
        "the first deal; each next game deals the next number (default 1)");
    AddLayoutOption(commandLine, options.settings.layout, "by the deal");
    AddSkinOption(commandLine, options.settings.skin);
    // The default shown in the help is built from the constant. The defaults of --seed and --port
    // are spelled out in their texts, so those have to be edited along with the values.
    commandLine.AddText("--title", options.title, "TEXT",
                        "the window's title (default \"" + std::string(DefaultTableTitle) + "\")");
    commandLine.AddFileName(
        "--results", options.resultsFile, "FILE",
        "append one JSON line per finished game to FILE: game, seed, layout, won, "
        "cardsCleared, cardsDealt, plays (the board's clicks taken), score, and "
        "tokens and best after it");
    commandLine.AddFlag("--serve", options.serve,
                        "serve the table as a web page instead of opening a window");
    commandLine.AddNumber("--port", options.port, std::uint16_t{0}, std::uint16_t{65535}, "N",
                          "(--serve) the port on 127.0.0.1, 0 for any free one (default 8631)");
    commandLine.AddFileName(
        "--truth", options.truthFile, "FILE",
        "keep in FILE what a reading must give for the picture on show, with the "
        "picture's version: of the window, or (--serve) of the game area the page "
        "shows");
    commandLine.AddFlag("--smooth", options.smooth,
                        "(--serve) let the browser smooth the page's picture at display scales "
                        "other than 100 % instead of drawing each pixel as a block");
    commandLine.AddVersion(VersionLine("tarnwick-table"));
    commandLine.SetClosingText(ClosingText);
}

}  // namespace

std::string TableHelp() {
    // Only gives AddOptions fields to bind to; no arguments are read into it.
    TableOptions unused;
    CommandLine commandLine("tarnwick-table", "", Description);
    AddOptions(commandLine, unused);
    return commandLine.Help();
}

Expected<TableOptions> ParseTableOptions(const std::vector<std::string>& args) {
    TableOptions options;
    CommandLine commandLine("tarnwick-table", "", Description);
    AddOptions(commandLine, options);
    // Read fills the bound fields and returns what kind of run was asked for, or the reason for a
    // refusal.
    const Expected<CommandRequest> request = commandLine.Read(args);
    if (!request) {
        return Fail(request.ErrorText());
    }
    options.help = *request == CommandRequest::Help;
    options.version = *request == CommandRequest::Version;
    // Given asks whether the option was typed, not whether its value differs from the default:
    // "--port 8631" without --serve is refused, although 8631 is the default. This also needs
    // options.serve to be filled in, so it comes after Read.
    if ((commandLine.Given("--port") || commandLine.Given("--smooth")) && !options.serve) {
        return Fail("--port and --smooth are for --serve");
    }
    if (commandLine.Given("--title") && options.serve) {
        return Fail("--title is the window's; the page names the game itself");
    }
    return options;
}

std::optional<int> StartTable(const std::vector<std::string>& args, TableOptions& options,
                              ResultsLog& results) {
    Expected<TableOptions> parsed = ParseTableOptions(args);
    if (!parsed) {
        std::cerr << "tarnwick-table: " << parsed.ErrorText() << '\n';
        return ExitBadInput;
    }
    // Replaces the caller's options as a whole, and only once parsing has succeeded; after a
    // refusal they are unchanged.
    options = std::move(parsed).Value();
    if (options.help) {
        std::cout << TableHelp();
        return ExitOk;
    }
    if (options.version) {
        std::cout << VersionLine("tarnwick-table") << '\n';
        return ExitOk;
    }
    // Comes after the help and version exits, so those runs do not touch the results file. Without
    // --results the log stays as the caller passed it, and the table is shown all the same.
    if (!options.resultsFile.empty()) {
        if (const Expected<void> opened = results.Open(options.resultsFile); !opened) {
            std::cerr << "tarnwick-table: " << opened.ErrorText() << '\n';
            return ExitBadInput;
        }
    }
    return std::nullopt;
}

}  // namespace tarnwick
