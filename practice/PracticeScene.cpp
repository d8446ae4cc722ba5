/*
 * Lays out the simulated screen, creating the table before the browser window that shows it, and
 * raises the browser once all four windows exist.
 */
#include "practice/PracticeScene.h"

namespace tarnwick {

PracticeScene::PracticeScene(const TableSettings& settings, const PageOptions& page,
                             const PageScale& scale) {
    desktop.AddWindow({"Inbox - Mail", "MailClient", {900, 300, 1800, 1000}});
    desktop.AddWindow({"Terminal", "XTerm", {20, 600, 820, 1060}});
    table = std::make_shared<TableContent>(desktop, settings, page, PageOriginInBrowser, scale);
    // At scale 1 the window is 1100 by 780, at another scale 1900 by 1060.
    browser = desktop.AddWindow({"Golf Solitaire - Pogo Games - Chromium", "Chrome_WidgetWin_1",
                                 scale.IsUnit() ? BrowserRect : ScaledBrowserRect},
                                table);
    assistant = desktop.AddWindow({"Tarnwick", "TarnwickAssistant", {1500, 40, 1800, 300}});
    desktop.BringToFront(browser);
    desktop.SetCursorPosition({1700, 1050});
}

}  // namespace tarnwick
