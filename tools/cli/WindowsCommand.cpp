#include "tools/cli/WindowsCommand.h"

#include <cstdio>
#include <iostream>

#include "capture/WindowFinder.h"
#include "game/GameJson.h"
#include "tools/cli/DesktopChoice.h"
#include "tools/cli/SubCommand.h"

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

struct Rule {
    const char* name;
    const char* text;
};

Rule RuleOf(CandidateCheck check) {
    switch (check) {
        case CandidateCheck::Candidate:
            return {"", "candidate"};
        case CandidateCheck::Hidden:
            return {"hidden", "not shown"};
        case CandidateCheck::Minimised:
            return {"minimised", "minimised"};
        case CandidateCheck::NoTitle:
            return {"noTitle", "has no title"};
        case CandidateCheck::SkippedClass:
            return {"skippedClass", "class of a program known not to be a browser"};
        case CandidateCheck::SkippedTitle:
            return {"skippedTitle", "title of a program known not to be a browser"};
        case CandidateCheck::TooSmall:
            return {"tooSmall", "too small for the game (needs more than 450 x 400)"};
    }
    return {"", ""};
}

std::string HexId(WindowId id) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(id));
    return text;
}

Json WindowToJson(const WindowInfo& window, CandidateCheck check) {
    const Rule rule = RuleOf(check);
    return Json{
        {"id", HexId(window.id)},
        {"title", window.title},
        {"class", window.className},
        {"rect",
         {{"left", window.rect.left},
          {"top", window.rect.top},
          {"width", window.rect.Width()},
          {"height", window.rect.Height()}}},
        {"visible", window.visible},
        {"minimised", window.minimised},
        {"candidate", check == CandidateCheck::Candidate},
        {"rejectedBy", check == CandidateCheck::Candidate ? Json(nullptr) : Json(rule.name)}};
}

void PrintWindow(const WindowInfo& window, CandidateCheck check) {
    const Rect& r = window.rect;
    const std::string verdict = check == CandidateCheck::Candidate
                                    ? "candidate"
                                    : std::string("rejected: ") + RuleOf(check).text;
    std::cout << HexId(window.id) << "  " << r.Width() << 'x' << r.Height() << '+' << r.left << '+'
              << r.top << "  " << (window.visible ? "shown" : "hidden")
              << (window.minimised ? ", minimised" : "") << "  class \"" << window.className
              << "\"  title \"" << window.title << "\"\n    " << verdict << '\n';
}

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
        Json list = Json::array();
        for (const WindowInfo& window : windows) {
            list.push_back(WindowToJson(window, CheckCandidate(window)));
        }
        std::cout << Json{{"windows", list}}.dump(2) << '\n';
        return ExitOk;
    }
    if (windows.empty()) {
        std::cout << "no top-level windows\n";
    }
    for (const WindowInfo& window : windows) {
        PrintWindow(window, CheckCandidate(window));
    }
    return ExitOk;
}

}  // namespace tarnwick
