/*
 * Turns a list of windows into a report, as text or as a JSON array, of which ones could hold the
 * game and which rule turned the others away. Both printers ask CheckCandidate once per window and
 * pass its answer to a formatter, and RuleOf words the refusals for both forms. The windows keep
 * the order of the list passed in, and nothing is remembered between calls.
 */
#include "tools/cli/WindowVerdicts.h"

#include <cstdio>
#include <string>

#include "locate/WindowFinder.h"

namespace tarnwick {

namespace {

// The name goes into the JSON as rejectedBy, the text into the printed line. Both point at string
// literals, so a Rule can be copied and returned without owning anything.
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
    // Reached only by a value outside the cases above, which then gets empty strings.
    return {"", ""};
}

Json WindowToJson(const WindowInfo& window, CandidateCheck check) {
    const Rule rule = RuleOf(check);
    // The fields candidate and rejectedBy come from the same check, so they agree: a candidate has
    // null there, not the empty name that RuleOf gives it.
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

void PrintWindow(std::ostream& out, const WindowInfo& window, CandidateCheck check) {
    const Rect& r = window.rect;
    const std::string verdict = check == CandidateCheck::Candidate
                                    ? "candidate"
                                    : std::string("rejected: ") + RuleOf(check).text;
    // A window 800 wide and 600 high at left 10, top 20 starts as 800x600+10+20. The plus signs
    // are fixed separators, so a left edge of -8 comes out as +-8.
    out << HexId(window.id) << "  " << r.Width() << 'x' << r.Height() << '+' << r.left << '+'
        << r.top << "  " << (window.visible ? "shown" : "hidden")
        << (window.minimised ? ", minimised" : "") << "  class \"" << window.className
        << "\"  title \"" << window.title << "\"\n    " << verdict << '\n';
}

}  // namespace

std::string HexId(WindowId id) {
    // A 64-bit id takes at most 0x, 16 digits and the terminator, 19 bytes in all, so 24 are
    // enough. The cast gives %llx the type it requires.
    char text[24];
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(id));
    return text;
}

void PrintWindowVerdicts(std::ostream& out, const std::vector<WindowInfo>& windows) {
    if (windows.empty()) {
        out << "no top-level windows\n";
    }
    for (const WindowInfo& window : windows) {
        PrintWindow(out, window, CheckCandidate(window));
    }
}

Json WindowVerdictsToJson(const std::vector<WindowInfo>& windows) {
    // Starting from an explicit array makes an empty list come out as [], where a default Json
    // would be null.
    Json list = Json::array();
    for (const WindowInfo& window : windows) {
        list.push_back(WindowToJson(window, CheckCandidate(window)));
    }
    return list;
}

}  // namespace tarnwick
