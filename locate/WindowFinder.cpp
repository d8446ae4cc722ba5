/*
 * Picks out windows by visibility, title, class and size, and answers small questions about a
 * single window id. CheckCandidate applies a fixed series of rules to one window record, and
 * ListCandidateWindows keeps the ids that pass it, while FindChildWindowWithTitle searches below a
 * given window by title text. TopLevelOf, ReadClassName and WindowPointToScreen ask the desktop
 * again at each call and have a fallback for an id it cannot describe. Nothing is kept between
 * calls.
 */
#include "locate/WindowFinder.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace tarnwick {

namespace {

// Window texts are read into fixed buffers that keep one place for the terminator, so
// only the first (size - 1) characters of a longer text take part in the tests.
constexpr std::size_t TitleBufferChars = 250;
constexpr std::size_t ClassBufferChars = 100;
constexpr std::size_t ChildTitleBufferChars = 16768;

// The game needs more room than this; smaller windows cannot show it.
constexpr std::int32_t MinWidthExclusive = 450;
constexpr std::int32_t MinHeightExclusive = 400;

// Window classes of the shell, of dialogs and of programs known not to be browsers.
constexpr std::array<std::string_view, 40> SkippedClasses = {
    "ThumbnailClass",
    "Button",
    "Shell_TrayWnd",
    "Progman",
    "SysListView32",
    "SHELLDLL_DefView",
    "SysHeader",
    "CabinetWClass",
    "Desktop User Picture",
    "DV2ControlHost",
    "SideBar",
    "tooltips_class",
    "WorkerW",
    "Internet Explorer_Hidden",
    "ComboLBox",
    "ThumbnailStackClass",
    "#32770",
    "libBRDlg",
    "TCallMonitorForm",
    "HwndWrapper",
    "WindowsForms",
    "ACMON",
    "YahooBuddyMain",
    "ROCKETDOCK",
    "wndclass NumLock OSD",
    "BasicWindow",
    "TStarForm",
    "RfFloatingBar",
    "TForm1",
    "Afx:0000000000400000:0",
    "CompatWindowDesktop",
    "StartMenuSearchPane",
    "MagnifierWindow",
    "SymHTMLDialog",
    "Windows.UI.Core.CoreWindow",
    "PokkiSimpleAppClass",
    "OSKMainClass",
    "CisMainWizard",
    "OtakuSoftware",
    "Qt5QWindow",
};

constexpr std::string_view SkippedStoreTitle = "Microsoft Store";

// The result is a view into the caller's text, which must outlive it. `bufferChars` must be at
// least 1: a 0 would wrap round to the largest size and keep the whole text. With 250, a title of
// 300 characters is cut to 249.
std::string_view Truncated(std::string_view text, std::size_t bufferChars) {
    return text.substr(0, bufferChars - 1);
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// Letters are folded in the ASCII range only, as the system's case-insensitive search does.
bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
    // The step through unsigned char is needed because std::tolower is undefined for negative
    // values, which a plain char can hold for bytes above 127.
    const auto fold = [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    };
    const auto found = std::search(text.begin(), text.end(), part.begin(), part.end(),
                                   [&](char a, char b) { return fold(a) == fold(b); });
    // An empty `part` counts as found, as it does in Contains. The extra test matters when `text`
    // is empty too, because the search then returns the end although it succeeded.
    return found != text.end() || part.empty();
}

}  // namespace

// The first rule that fails decides the answer, so a window that is both hidden and minimised is
// reported as Hidden.
CandidateCheck CheckCandidate(const WindowInfo& window) {
    if (!window.visible) {
        return CandidateCheck::Hidden;
    }
    if (window.minimised) {
        return CandidateCheck::Minimised;
    }
    const std::string_view title = Truncated(window.title, TitleBufferChars);
    if (title.empty()) {
        return CandidateCheck::NoTitle;
    }
    const std::string_view className = Truncated(window.className, ClassBufferChars);
    for (std::string_view skipped : SkippedClasses) {
        // A class is skipped when an entry occurs anywhere in its name, with case respected:
        // "SysHeader" also covers "SysHeader32". A short new entry can therefore rule out more
        // classes than intended.
        if (Contains(className, skipped)) {
            return CandidateCheck::SkippedClass;
        }
    }
    if (Contains(title, SkippedStoreTitle)) {
        return CandidateCheck::SkippedTitle;
    }
    // Both limits are exclusive: 451 x 401 passes, while 450 x 401 and 451 x 400 do not.
    if (window.rect.Width() <= MinWidthExclusive || window.rect.Height() <= MinHeightExclusive) {
        return CandidateCheck::TooSmall;
    }
    return CandidateCheck::Candidate;
}

// Entries already in `list` stay, so the count is kept apart from the list's size.
std::size_t ListCandidateWindows(const Desktop& desktop, std::vector<WindowId>& list) {
    std::size_t added = 0;
    for (const WindowInfo& window : desktop.ListTopLevelWindows()) {
        if (CheckCandidate(window) == CandidateCheck::Candidate) {
            list.push_back(window.id);
            ++added;
        }
    }
    return added;
}

WindowId FindChildWindowWithTitle(const Desktop& desktop, WindowId parent,
                                  const std::vector<std::string>& mustContain,
                                  const std::vector<std::string>& mustNotContain,
                                  bool caseSensitive) {
    const auto has = [caseSensitive](std::string_view title, const std::string& part) {
        return caseSensitive ? Contains(title, part) : ContainsIgnoringCase(title, part);
    };
    for (const WindowInfo& child : desktop.ListChildWindows(parent)) {
        const std::string_view title = Truncated(child.title, ChildTitleBufferChars);
        if (title.empty()) {
            continue;
        }
        const auto hasPart = [&](const std::string& part) { return has(title, part); };
        // An empty `mustContain` accepts every title and an empty `mustNotContain` rejects none.
        // An empty string inside `mustNotContain` rejects every window, since each title contains
        // it.
        if (std::all_of(mustContain.begin(), mustContain.end(), hasPart) &&
            std::none_of(mustNotContain.begin(), mustNotContain.end(), hasPart)) {
            return child.id;
        }
    }
    return NoWindow;
}

WindowId TopLevelOf(const Desktop& desktop, WindowId window) {
    const WindowId root = desktop.DesktopWindow();
    WindowId current = window;
    while (current != NoWindow) {
        const std::optional<WindowInfo> info = desktop.QueryWindow(current);
        // The walk stops at a window whose parent is the desktop or NoWindow, and at one that
        // cannot be queried, whose id is returned as it stands. For a button in a frame on the
        // desktop, the first pass moves to the frame and the second stops there.
        if (!info || info->parent == NoWindow || info->parent == root) {
            break;
        }
        current = info->parent;
    }
    return current;
}

std::string ReadClassName(const Desktop& desktop, WindowId window) {
    const std::optional<WindowInfo> info = desktop.QueryWindow(window);
    // The text is copied because the truncated view points into `info`, which ends with this
    // function.
    return info ? std::string(Truncated(info->className, ClassBufferChars)) : std::string();
}

Point WindowPointToScreen(const Desktop& desktop, WindowId window, Point point) {
    const std::optional<WindowInfo> info = desktop.QueryWindow(window);
    // A window that cannot be queried gets a default Rect, so the caller is not told of the
    // failure. Otherwise a window at (100, 50) turns the point (7, 30) into (107, 80).
    const Rect rect = info ? info->rect : Rect{};
    return {point.x + rect.left, point.y + rect.top};
}

bool IsZeroPoint(Point point) {
    return point.x == 0 && point.y == 0;
}

}  // namespace tarnwick
