#include "tools/cli/WindowsCommand.h"

#include <iostream>
#include <optional>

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
    "out. Run it when the assistant says \"Game Not Found\".\n";

}  // namespace

int RunWindowsCommand(const std::vector<std::string>& args) {
    DesktopKind kind = DefaultDesktopKind();
    bool json = false;
    CommandLine commandLine("tarnwick-cli", "windows", Description);
    AddDesktopOption(commandLine, kind, DesktopOptionText);
    commandLine.AddFlag("--json", json,
                        "print {\"windows\": [...]} instead, one object per window with id, title, "
                        "class, rect, visible, minimised, candidate, rejectedBy");
    commandLine.SetClosingText(
        "Exit status 0 on success, 1 when the desktop cannot be read, 2 for bad input.");
    if (const std::optional<int> status = commandLine.Parse(args)) {
        return *status;
    }

    const Expected<std::unique_ptr<CommandDesktop>> desktop = CommandDesktop::Open(kind);
    if (!desktop) {
        std::cerr << "tarnwick-cli: windows: " << desktop.ErrorText() << '\n';
        return ExitFailure;
    }
    const std::vector<WindowInfo> windows = (*desktop)->Get().ListTopLevelWindows();
    if (const std::string failure = (*desktop)->Failure(); !failure.empty()) {
        std::cerr << "tarnwick-cli: windows: " << failure << '\n';
        return ExitFailure;
    }
    if (json) {
        std::cout << Json{{"windows", WindowVerdictsToJson(windows)}}.dump(2) << '\n';
        return ExitOk;
    }
    PrintWindowVerdicts(std::cout, windows);
    return ExitOk;
}

}  // namespace tarnwick
