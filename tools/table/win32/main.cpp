// tarnwick-table on Windows: the practice table in a plain window of its own, one screen pixel
// per page pixel, played with the mouse. F2 or Ctrl+N deals the next game, Ctrl+Q quits.
#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "platform/StandardStreams.h"
#include "platform/win32/FrameWindow.h"
#include "table/serve/ResultsLog.h"
#include "table/serve/TableScreen.h"
#include "tools/cli/SubCommand.h"
#include "tools/table/TableOptions.h"

namespace tarnwick {
namespace {

// At 15 ms a tick, the window is asked for about 66 ticks a second.
constexpr std::uint32_t FrameMs = 15;
constexpr std::uint16_t KeyF2 = 0x71;
constexpr std::uint16_t KeyN = 'N';
constexpr std::uint16_t KeyQ = 'Q';

// Milliseconds since the first call, which sets the start, so times begin near 0. The steady clock
// is not moved by changes to the system time. The 32-bit result wraps to 0 after 4,294,967,296 ms,
// about 49 days.
std::uint32_t Now() {
    static const auto start = std::chrono::steady_clock::now();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now() - start)
                                          .count());
}

// The handlers hold references to the locals of this function, so they must not run after it
// returns. The window is declared last and is therefore destroyed first, while everything its
// handlers use still exists.
int ShowTable(const TableOptions& options, ResultsLog results) {
    TableScreen screen(options.settings, Now(), options.truthFile);
    bool resultsFailed = false;
    // The window needs its handlers when it is built, and the handlers need the window to draw on.
    // This pointer breaks the circle: it is null until the window exists, so no handler may draw
    // before it is set.
    FrameWindow* shown = nullptr;
    // Carries out what one step of the screen reported: finished games go to the log first, then
    // the status line and the picture are redrawn, each only if it changed.
    const auto apply = [&](const TableScreen::Changes& changes) {
        for (const GameRecord& record : changes.finished) {
            if (results.IsOpen() && !resultsFailed && !results.Append(record)) {
                // Said once: the game goes on, but the file is no longer a full record.
                resultsFailed = true;
                std::cerr << "tarnwick-table: writing the results file failed; later games "
                             "are not recorded\n";
            }
        }
        if (changes.status) {
            shown->ShowStatus(screen.StatusText());
        }
        if (changes.picture) {
            shown->ShowPicture(screen.Picture());
        }
    };
    FrameWindow::Handlers handlers;
    handlers.press = [&](Point pixel) { apply(screen.Press(pixel, Now())); };
    // Pointer moves bring no Changes, just a yes or no for redrawing, so they bypass `apply`.
    handlers.moved = [&](Point pixel) {
        if (screen.PointerAt(pixel)) {
            shown->ShowPicture(screen.Picture());
        }
    };
    handlers.left = [&] {
        if (screen.PointerLeft()) {
            shown->ShowPicture(screen.Picture());
        }
    };
    // The tick passes the current time and not a count of ticks, so a late tick does not make the
    // game's clock fall behind.
    handlers.tick = [&] { apply(screen.Advance(Now())); };
    handlers.key = [&](std::uint16_t key, bool control) {
        // F2 works with or without Ctrl, while N and Q do nothing unless Ctrl is held.
        if (key == KeyF2 || (control && key == KeyN)) {
            apply(screen.NewGame(Now()));
        } else if (control && key == KeyQ) {
            shown->Close();
        }
    };
    FrameWindow window(options.title, screen.PageSize(), FrameMs, std::move(handlers));
    shown = &window;
    // `apply` draws only on a reported change, so the opening picture and counters are shown by
    // hand before the loop starts.
    window.ShowPicture(screen.Picture());
    window.ShowStatus(screen.StatusText());
    return window.Run();
}

}  // namespace
}  // namespace tarnwick

int main(int argc, char** argv) {
    using namespace tarnwick;
    UseBinaryStandardStreams();
    TableOptions options;
    ResultsLog results;
    if (const std::optional<int> ended = StartTable({argv + 1, argv + argc}, options, results)) {
        return *ended;
    }
    if (options.serve) {
        std::cerr << "tarnwick-table: --serve is in the Linux build only\n";
        return ExitBadInput;
    }
    return ShowTable(options, std::move(results));
}
