// tarnwick on Windows: the assistant's own window, built on Win32, with the same options
// and rules as the Linux window.
#include <iostream>
#include <optional>

#include "app/AppCommandLine.h"
#include "app/AppDesktop.h"
#include "app/AppStart.h"
#include "app/DialogSizing.h"
#include "app/win32/AssistantWindow.h"
#include "base/Utf8Path.h"
#include "platform/StandardStreams.h"
#include "platform/win32/DesktopServices.h"

// Settles first whether a window is needed at all, then builds the desktop access, the look and
// the window in that order, and ends with the window's own exit status.
int main(int argc, char** argv) {
    using namespace tarnwick;
    // Comes before anything is printed, so that messages reach the console the program was started
    // from.
    JoinStartingConsole();
    UseBinaryStandardStreams();
    const Expected<AppCommandLine> parsed = ParseAppCommandLine({argv + 1, argv + argc});
    // A failed parse must be answered here, because `parsed` is dereferenced right below.
    if (const std::optional<int> status = AnswerWithoutWindow(parsed)) {
        return *status;
    }
    const AppCommandLine& options = *parsed;
    const std::filesystem::path iniPath = SettingsFileOf(options);
    Expected<AppDesktop> desktop = MakeAppDesktop(options.desktop.value_or(DefaultDesktopKind()));
    if (!desktop) {
        std::cerr << "tarnwick: " << desktop.ErrorText() << '\n';
        return 1;
    }
    UseLookOfSettings(iniPath);
    const SkinnedWindow::Dpi dpi = SkinnedWindow::ScreenDpi();
    AssistantWindow window(std::move(desktop).Value(), iniPath, MeanDpi(dpi.x, dpi.y));
    // The news strip stays off by option, or when Ctrl is held during the start.
    if (!options.noTicker && !ControlKeyHeld()) {
        window.StartTicker();
    }
    // Set before a run can be started below, so that the end of even a very short run is reported.
    window.Controller().onRunEnded = TellRunEnds(PathFromUtf8(options.reportFile));
    if (options.start) {
        window.Controller().StartWhenGameFound();
    }
    return window.Run();
}
