#include <QApplication>
#include <QScreen>
#include <iostream>
#include <string>
#include <vector>

#include "ProjectVersion.h"
#include "app/AppCommandLine.h"
#include "app/AppDesktop.h"
#include "app/CReruZidavodovDlg.h"
#include "app/DialogSizing.h"
#include "app/RunReport.h"
#include "base/Utf8Path.h"
#include "look/Look.h"
#include "settings/ProgramOptions.h"
#include "settings/SettingsPaths.h"

int main(int argc, char** argv) {
    using namespace tarnwick;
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

    // The window is sized in pixels from the screen's dpi, as the skin's pictures are.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    int qtArgc = 1;  // the options are ours; Qt takes its settings from the environment
    QApplication application(qtArgc, argv);
    QApplication::setApplicationName("tarnwick");

    const QScreen* screen = QGuiApplication::primaryScreen();
    const int dpi = screen != nullptr ? MeanDpi(static_cast<int>(screen->logicalDotsPerInchX()),
                                                static_cast<int>(screen->logicalDotsPerInchY()))
                                      : 96;
    const std::filesystem::path iniPath =
        options.configFile.empty() ? DefaultIniPath() : std::filesystem::path(options.configFile);
    Expected<AppDesktop> desktop = MakeAppDesktop(options.desktop.value_or(DefaultDesktopKind()));
    if (!desktop) {
        std::cerr << "tarnwick: " << desktop.ErrorText() << '\n';
        return 1;
    }
    // The game's look is taken before the board builds its reader from it.
    ProgramOptions settings;
    settings.LoadOptions(CConfig(iniPath));
    if (!settings.Look.empty()) {
        const Expected<Look> look = LoadLook(PathFromUtf8(settings.Look));
        if (look) {
            UseLook(*look);
        } else {
            std::cerr << "tarnwick: " << look.ErrorText()
                      << "; the practice table's look is used\n";
        }
    }
    // Hidden into the tray, the window is not the last one closed; it ends the program itself.
    QApplication::setQuitOnLastWindowClosed(false);
    CReruZidavodovDlg dialog(std::move(desktop).Value(), iniPath, dpi);
    if (!options.noTicker &&
        !QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier)) {
        dialog.StartTicker();
    }
    // Every run's end is told on the terminal, and written to the report when asked.
    const std::filesystem::path reportPath = options.reportFile;
    dialog.Controller().onRunEnded = [reportPath](const RunSummary& summary) {
        std::cout << RunSummaryLine(summary) << std::endl;
        if (!reportPath.empty() && !WriteRunReport(reportPath, summary)) {
            std::cerr << "tarnwick: cannot write the report " << reportPath << '\n';
        }
    };
    dialog.show();
    if (options.start) {
        dialog.Controller().StartWhenGameFound();
    }
    return QApplication::exec();
}
