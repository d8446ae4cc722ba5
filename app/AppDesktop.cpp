#include "app/AppDesktop.h"

#include "platform/sim/SimDesktop.h"
#include "table/TableContent.h"

namespace tarnwick {

namespace {

constexpr Rect BrowserRect = {60, 40, 60 + 1100, 40 + 780};
constexpr Point PageOriginInBrowser = {0, 88};  // below the browser's tabs and toolbar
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
    desktop->AdvanceTime(PracticeTable::SplashMs + PracticeTable::LoadingMs +
                         PracticeTable::FlightMs);
    AppDesktop result;
    SimDesktop* sim = desktop.get();
    result.advanceClock = [sim](std::uint32_t milliseconds) { sim->AdvanceTime(milliseconds); };
    result.desktop = std::move(desktop);
    result.table = std::move(table);
    result.tableWindow = browser;
    result.ownWindow = own;
    return result;
}

AppDesktop MakeAppDesktop() {
    // The X11 backend takes this place once it is built: return it when a display opens.
    return MakePracticeDesktop(1);
}

}  // namespace tarnwick
