/*
 * Entry point of tarnwick-cli, which picks a command by its first word and hands the remaining
 * arguments to that command's function. A single table drives both the command list in the help
 * and the dispatch. RunCli registers the table's rows with a CommandLine, lets it parse the
 * arguments, then looks up the chosen name and returns what the command returns. Help, version and
 * bad input end the run before any command starts.
 */
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "ProjectVersion.h"
#include "platform/StandardStreams.h"
#include "tools/cli/BaselinesCommand.h"
#include "tools/cli/CalibrateCommand.h"
#include "tools/cli/CaptureCommand.h"
#include "tools/cli/CommandLine.h"
#include "tools/cli/GlyphTableCommand.h"
#include "tools/cli/PanelCommand.h"
#include "tools/cli/PlayCommand.h"
#include "tools/cli/ReadCheckCommand.h"
#include "tools/cli/ReadCommand.h"
#include "tools/cli/RenderCommand.h"
#include "tools/cli/SearchCommand.h"
#include "tools/cli/SubCommand.h"
#include "tools/cli/WindowsCommand.h"

namespace tarnwick {
namespace {

// Each row holds the word typed, the summary for the help and the function to run. RunCli walks
// the rows in this order for the help and again for the dispatch, where the first matching name
// wins, so names must be unique.
const SubCommand SubCommands[] = {
    {"search", "find the best line of plays in a position file", RunSearchCommand},
    {"play", "let the assistant play the practice table on a simulated desktop", RunPlayCommand},
    {"read", "read a game-area capture and print what it shows", RunReadCommand},
    {"read-check", "read the game on the display and compare with the table page's truth",
     RunReadCheckCommand},
    {"render", "draw a moment of the practice table, with what a reading must see",
     RunRenderCommand},
    {"calibrate", "learn the game's look from labelled screenshots", RunCalibrateCommand},
    {"baselines", "compare simple players and a clairvoyant bound on seeded deals",
     RunBaselinesCommand},
    {"panel", "draw the assistant's hint panel for a position as a BMP", RunPanelCommand},
    {"glyph-table", "print the text reader's glyph signatures of the table's score digits",
     RunGlyphTableCommand},
    {"windows", "list the desktop's windows and whether each could hold the game",
     RunWindowsCommand},
    {"capture", "save a screenshot of the display or a part of it as a BMP", RunCaptureCommand},
};

}  // namespace

int RunCli(const std::vector<std::string>& args) {
    std::vector<TextRow> commands;
    for (const SubCommand& command : SubCommands) {
        commands.push_back({command.name, command.summary});
    }
    CommandLine commandLine("tarnwick-cli", "",
                            "Headless tools of the Tarnwick Golf Solitaire assistant.");
    commandLine.AddVersion(VersionLine("tarnwick-cli"));
    // Parse fills these two through AddCommands: for "windows --json", chosen becomes "windows"
    // and commandArgs holds "--json". They must therefore outlive the call to Parse.
    std::string chosen;
    std::vector<std::string> commandArgs;
    commandLine.AddCommands(commands, chosen, commandArgs);
    commandLine.SetClosingText("Run 'tarnwick-cli COMMAND --help' for a command's options.");
    // "help" as a first word asks for the help, as --help does.
    if (!args.empty() && args.front() == "help") {
        // The table has no row called help, so the word is caught before Parse sees it. Words
        // after it are ignored: "help search" prints this general help too.
        std::cout << commandLine.Help();
        return ExitOk;
    }
    if (const std::optional<int> status = commandLine.Parse(args)) {
        return *status;
    }
    // When no command was given, chosen is still empty, matches no row and falls through to the
    // help below.
    for (const SubCommand& command : SubCommands) {
        if (chosen == command.name) {
            return command.run(commandArgs);
        }
    }
    // No command at all: what there is to choose from, and a status that a script notices.
    std::cout << commandLine.Help();
    return ExitBadInput;
}

}  // namespace tarnwick

int main(int argc, char** argv) {
    // Comes first because the streams have to be set up before anything is written to them.
    tarnwick::UseBinaryStandardStreams();
    // Leaves out the program's name: for "tarnwick-cli read a.bmp" argc is 3, and the vector holds
    // "read" and "a.bmp".
    return tarnwick::RunCli({argv + 1, argv + argc});
}
