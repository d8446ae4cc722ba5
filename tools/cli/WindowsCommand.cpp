#include "tools/cli/WindowsCommand.h"

#include <iostream>

#include "tools/cli/DesktopChoice.h"
#include "tools/cli/SubCommand.h"
#include "tools/cli/WindowVerdicts.h"

namespace tarnwick {

namespace {

const char* const Usage =
    "usage: tarnwick-cli windows [--desktop sim|x11] [--json]\n"
    "\n"
    "Lists the top-level windows, top of the stacking order first, as the assistant's\n"
    "window search sees them: id, rectangle (frame included), shown or hidden, minimised,\n"
    "class and title, and whether the window could hold the game or which rule rules it\n"
    "out. Run it when the assistant says \"Game Not Found\".\n"
    "\n"
    "  --desktop KIND  x11 (the display in DISPLAY; the default when it is set) or sim\n"
    "                  (the simulated screen that 'play' uses; the default otherwise)\n"
    "  --json          print {\"windows\": [...]} instead, one object per window with\n"
    "                  id, title, class, rect, visible, minimised, candidate, rejectedBy\n"
    "  --help          show this text\n"
    "\n"
    "Exit status 0 on success, 1 when the desktop cannot be read, 2 for bad input.\n";

}  // namespace

int RunWindowsCommand(const std::vector<std::string>& args) {
    DesktopKind kind = DefaultDesktopKind();
    bool json = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--help" || args[i] == "-h") {
            std::cout << Usage;
            return ExitOk;
        }
        if (args[i] == "--json") {
            json = true;
        } else if (args[i] == "--desktop") {
            if (const auto error = ParseDesktopOption(args, i, "windows", kind)) {
                return ReportBadInput(*error);
            }
        } else {
            return ReportBadInput("windows: unknown argument " + args[i] + " (try --help)");
        }
    }

    std::string error;
    const std::unique_ptr<CommandDesktop> desktop = CommandDesktop::Open(kind, error);
    if (!desktop) {
        std::cerr << "tarnwick-cli: windows: " << error << '\n';
        return ExitFailure;
    }
    const std::vector<WindowInfo> windows = desktop->Get().ListTopLevelWindows();
    if (const std::string failure = desktop->Failure(); !failure.empty()) {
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
