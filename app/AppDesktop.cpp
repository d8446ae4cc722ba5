/*
 * Builds the desktop the program works on, either a simulated one with a practice table or a real
 * display, and returns it with the ids and callbacks that belong to it. Which real displays can be
 * opened is settled when the program is built, and asking for one that was left out gives an error
 * text.
 */
#include "app/AppDesktop.h"

#include "platform/sim/SimDesktop.h"
#include "table/TableContent.h"

#ifdef TARNWICK_HAVE_X11
#include "platform/x11/X11Desktop.h"
#endif
#ifdef _WIN32
#include "platform/win32/Win32Desktop.h"
#endif

namespace tarnwick {

namespace {

// Written as origin plus size: 1100 by 780, so the right edge is at 1160 and the bottom at 820.
constexpr Rect BrowserRect = {60, 40, 60 + 1100, 40 + 780};
constexpr Point PageOriginInBrowser = {0, 88};  // below the browser's tabs and toolbar
// Starts at x = 1500, to the right of the browser's edge at 1160, so the two windows do not
// overlap.
constexpr Rect OwnRect = {1500, 40, 1500 + 227, 40 + 328};

}  // namespace

AppDesktop MakePracticeDesktop(std::uint64_t seed) {
    auto desktop = std::make_unique<SimDesktop>();
    TableSettings settings;
    settings.seed = seed;
    auto table =
        std::make_shared<TableContent>(*desktop, settings, PageOptions{}, PageOriginInBrowser);
    const WindowId browser = desktop->AddWindow(
        {"Golf Solitaire - Pogo Games - Chromium", "Chrome_WidgetWin_1", BrowserRect}, table);
    const WindowId own = desktop->AddWindow({"Tarnwick", "TarnwickAssistant", OwnRect});
    desktop->BringToFront(browser);
    // The simulated clock stands still unless it is moved, so the three timed stages are passed in
    // one step before the table is handed out.
    desktop->AdvanceTime(PracticeTable::SplashMs + PracticeTable::LoadingMs +
                         PracticeTable::FlightMs);
    AppDesktop result;
    // Taken before the move below empties `desktop`. The object itself stays where it is, so the
    // pointer holds as long as result.desktop does, and the callback must not be called after
    // that.
    SimDesktop* sim = desktop.get();
    result.advanceClock = [sim](std::uint32_t milliseconds) { sim->AdvanceTime(milliseconds); };
    result.desktop = std::move(desktop);
    result.table = std::move(table);
    result.tableWindow = browser;
    result.ownWindow = own;
    return result;
}

Expected<AppDesktop> MakeAppDesktop(DesktopKind kind) {
    if (kind == DesktopKind::Simulated) {
        return MakePracticeDesktop(1);
    }
    if (kind == DesktopKind::Win32) {
#ifdef _WIN32
        AppDesktop result;
        result.desktop = std::make_unique<Win32Desktop>();
        result.ownWindowIsNative = true;
        return result;
#else
        return Fail("the win32 desktop is there only on Windows");
#endif
    }
#ifdef TARNWICK_HAVE_X11
    Expected<std::unique_ptr<X11Desktop>> display = X11Desktop::Open({});
    if (!display) {
        return std::move(display).TakeError();
    }
    AppDesktop result;
    result.desktop = std::move(display).Value();
    result.ownWindowIsNative = true;
    return result;
#else
    return Fail("this build has no X11 support (configure with TARNWICK_X11=ON)");
#endif
}

}  // namespace tarnwick
