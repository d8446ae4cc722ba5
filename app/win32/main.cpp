// tarnwick on Windows: the assistant's own window, built on Win32, with the same options
// and rules as the Linux window.
#include <iostream>
#include <string>
#include <vector>

#include "ProjectVersion.h"
#include "app/AppCommandLine.h"
#include "app/AppDesktop.h"
#include "app/DialogSizing.h"
#include "app/RunReport.h"
#include "app/win32/AssistantWindow.h"
#include "base/Utf8Path.h"
#include "platform/StandardStreams.h"
#include "platform/win32/DesktopServices.h"
#include "settings/SettingsPaths.h"

int main(int argc, char** argv) {
    using namespace tarnwick;
    UseBinaryStandardStreams();
    const Expected<AppCommandLine> parsed = ParseAppCommandLine({argv + 1, argv + argc});
    if (!parsed) {
        std::cerr << "tarnwick: " << parsed.ErrorText() << '\n';
        return 2;
    }
    const AppCommandLine& options = *parsed;
    if (options.help) {
        std::cout << AppUsage;
        return 0;
    }
    if (options.version) {
        std::cout << VersionLine("tarnwick") << '\n';
        return 0;
    }
    const std::filesystem::path iniPath =
        options.configFile.empty() ? DefaultIniPath() : PathFromUtf8(options.configFile);
    Expected<AppDesktop> desktop = MakeAppDesktop(options.desktop.value_or(DefaultDesktopKind()));
    if (!desktop) {
        std::cerr << "tarnwick: " << desktop.ErrorText() << '\n';
        return 1;
    }
    const SkinnedWindow::Dpi dpi = SkinnedWindow::ScreenDpi();
    AssistantWindow window(std::move(desktop).Value(), iniPath, MeanDpi(dpi.x, dpi.y));
    if (!options.noTicker && !ControlKeyHeld()) {
        window.StartTicker();
    }
    // Every run's end is told on the console, and written to the report when asked.
    const std::filesystem::path reportPath = PathFromUtf8(options.reportFile);
    window.Controller().onRunEnded = [reportPath](const RunSummary& summary) {
        std::cout << RunSummaryLine(summary) << std::endl;
        if (!reportPath.empty() && !WriteRunReport(reportPath, summary)) {
            std::cerr << "tarnwick: cannot write the report " << Utf8FromPath(reportPath) << '\n';
        }
    };
    if (options.start) {
        window.Controller().StartWhenGameFound();
    }
    return window.Run();
}
