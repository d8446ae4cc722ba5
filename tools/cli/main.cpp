#include <iostream>
#include <string>
#include <vector>

#include "ProjectVersion.h"
#include "tools/cli/BaselinesCommand.h"
#include "tools/cli/CaptureCommand.h"
#include "tools/cli/GlyphTableCommand.h"
#include "tools/cli/PanelCommand.h"
#include "tools/cli/PlayCommand.h"
#include "tools/cli/ReadCheckCommand.h"
#include "tools/cli/ReadCommand.h"
#include "tools/cli/RenderCommand.h"
#include "tools/cli/SearchCommand.h"
#include "tools/cli/SubCommand.h"
#include "tools/cli/TextColumns.h"
#include "tools/cli/WindowsCommand.h"

namespace tarnwick {
namespace {

const SubCommand SubCommands[] = {
    {"search", "find the best line of plays in a position file", RunSearchCommand},
    {"play", "let the assistant play the practice table on a simulated desktop", RunPlayCommand},
    {"read", "read a game-area capture and print what it shows", RunReadCommand},
    {"read-check", "read the game on the display and compare with the table page's truth",
     RunReadCheckCommand},
    {"render", "draw a moment of the practice table, with what a reading must see",
     RunRenderCommand},
    {"baselines", "compare simple players and a clairvoyant bound on seeded deals",
     RunBaselinesCommand},
    {"panel", "draw the assistant's hint panel for a position as a BMP", RunPanelCommand},
    {"glyph-table", "print the text reader's glyph signatures of the table's score digits",
     RunGlyphTableCommand},
    {"windows", "list the desktop's windows and whether each could hold the game",
     RunWindowsCommand},
    {"capture", "save a screenshot of the display or a part of it as a BMP", RunCaptureCommand},
};

void PrintHelp() {
    std::cout << "usage: tarnwick-cli COMMAND [OPTIONS] [ARGS]\n"
                 "\n"
                 "Headless tools of the Tarnwick Golf Solitaire assistant.\n"
                 "\n"
                 "Commands:\n";
    std::vector<TextRow> rows;
    for (const SubCommand& command : SubCommands) {
        rows.push_back({command.name, command.summary});
    }
    std::cout << FormatColumns(rows);
    std::cout << "\nRun 'tarnwick-cli COMMAND --help' for a command's options, "
                 "'tarnwick-cli --version' for the version.\n";
}

}  // namespace

int ReportBadInput(const std::string& message) {
    std::cerr << "tarnwick-cli: " << message << '\n';
    return ExitBadInput;
}

int RunCli(const std::vector<std::string>& args) {
    if (args.empty()) {
        PrintHelp();
        return ExitBadInput;
    }
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        PrintHelp();
        return ExitOk;
    }
    if (args[0] == "--version") {
        std::cout << VersionLine("tarnwick-cli") << '\n';
        return ExitOk;
    }
    for (const SubCommand& command : SubCommands) {
        if (args[0] == command.name) {
            return command.run({args.begin() + 1, args.end()});
        }
    }
    return ReportBadInput("unknown command '" + args[0] + "' (try --help)");
}

}  // namespace tarnwick

int main(int argc, char** argv) {
    return tarnwick::RunCli({argv + 1, argv + argc});
}
