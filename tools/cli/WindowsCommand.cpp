/*
 * Runs the windows command: it lists the desktop's windows with their verdicts, then searches for
 * the game and reports where it is. RunWindowsCommand parses the options, opens the chosen
 * desktop, reads the windows and only then calls FindGame, so nothing goes to standard output
 * until both results are in hand. FindGame's answer is a Json value in one of three shapes, which
 * goes into the JSON output as it is or through GameLine into a sentence. A game that is not found
 * is a result, not an error, and still ends with ExitOk.
 */
#include "tools/cli/WindowsCommand.h"

#include <iostream>
#include <optional>
#include <string>

#include "locate/GameScreen.h"
#include "tools/cli/CommandLine.h"
#include "tools/cli/DesktopChoice.h"
#include "tools/cli/SubCommand.h"
#include "tools/cli/WindowVerdicts.h"

namespace tarnwick {

namespace {

const char* const Description =
    "Lists the top-level windows, top of the stacking order first, as the assistant's\n"
    "window search sees them: id, rectangle (frame included), shown or hidden, minimised,\n"
    "class and title, and whether the window could hold the game or which rule rules it\n"
    "out. Run it when the assistant says \"Game Not Found\". Last it says where the game\n"
    "was found and at which display scale, or at which scale it was seen without being\n"
    "readable (a page drawn smoothed).\n";

// Where the game is: the window and the scale it is drawn at, or the scale at which it
// was seen but cannot be read; null when neither. Each region of the window is searched
// once, as the assistant's passes search them one after the other.
Json FindGame(Desktop& desktop) {
    constexpr int Regions = 6;
    // One GameScreen serves all the passes, so that a later pass can go on from where the one
    // before it stopped.
    GameScreen screen(desktop);
    std::int32_t seen = 0;
    for (int pass = 0; pass < Regions; ++pass) {
        if (screen.LocateGameArea()) {
            return {{"window", HexId(screen.Window())}, {"scale", screen.Scale().Percent()}};
        }
        // Keeps the first scale seen, with 0 meaning none yet: passes that give 0, 125 and 150
        // leave 125. A later pass that locates the game returns above, and this value is then
        // dropped.
        seen = seen != 0 ? seen : screen.SeenPercent();
    }
    return seen != 0 ? Json{{"seenAt", seen}} : Json(nullptr);
}

// Tells FindGame's three answers apart: null, an object with seenAt, or one with window and scale.
// The order matters, because reading a key through a const Json requires that the key exists.
std::string GameLine(const Json& game) {
    if (game.is_null()) {
        return "game: not found";
    }
    if (game.contains("seenAt")) {
        return "game: shown at " + game["seenAt"].dump() +
               " %, but not as whole pixels that can be read (is the page smoothed?)";
    }
    // The window is a JSON string, which dump would put in quotes, so its text is taken with get.
    // The scale is a number, and dump gives just its digits.
    return "game: in window " + game["window"].get<std::string>() + ", drawn at " +
           game["scale"].dump() + " %";
}

}  // namespace

int RunWindowsCommand(const std::vector<std::string>& args) {
    // These defaults stand when the matching option is not given.
    DesktopKind kind = DefaultDesktopKind();
    bool json = false;
    CommandLine commandLine("tarnwick-cli", "windows", Description);
    AddDesktopOption(commandLine, kind, DesktopOptionText);
    commandLine.AddFlag("--json", json,
                        "print {\"windows\": [...]} instead, one object per window with id, title, "
                        "class, rect, visible, minimised, candidate, rejectedBy");
    commandLine.SetClosingText(
        "Exit status 0 on success, 1 when the desktop cannot be read, 2 for bad input.");
    // A value here means that the command is over, and it becomes the exit status; an empty
    // optional means carry on.
    if (const std::optional<int> status = commandLine.Parse(args)) {
        return *status;
    }

    const Expected<std::unique_ptr<CommandDesktop>> desktop = CommandDesktop::Open(kind);
    if (!desktop) {
        std::cerr << "tarnwick-cli: windows: " << desktop.ErrorText() << '\n';
        return ExitFailure;
    }
    const std::vector<WindowInfo> windows = (*desktop)->Get().ListTopLevelWindows();
    // The list carries no error of its own, so Failure is asked before the list is used. Without
    // this, a desktop that could not be read might pass for one without windows.
    if (const std::string failure = (*desktop)->Failure(); !failure.empty()) {
        std::cerr << "tarnwick-cli: windows: " << failure << '\n';
        return ExitFailure;
    }
    const Json game = FindGame((*desktop)->Get());
    if (json) {
        std::cout << Json{{"windows", WindowVerdictsToJson(windows)}, {"game", game}}.dump(2)
                  << '\n';
        return ExitOk;
    }
    PrintWindowVerdicts(std::cout, windows);
    std::cout << GameLine(game) << '\n';
    return ExitOk;
}

}  // namespace tarnwick
