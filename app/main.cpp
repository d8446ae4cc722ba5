#include <QApplication>
#include <QScreen>
#include <iostream>
#include <string>
#include <variant>
#include <vector>

#include "app/AppCommandLine.h"
#include "app/AppDesktop.h"
#include "app/CReruZidavodovDlg.h"
#include "app/DialogSizing.h"
#include "settings/SettingsPaths.h"

int main(int argc, char** argv) {
    using namespace tarnwick;
    const auto parsed = ParseAppCommandLine({argv + 1, argv + argc});
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        std::cerr << "tarnwick: " << *error << '\n';
        return 2;
    }
    const AppCommandLine& options = std::get<AppCommandLine>(parsed);
    if (options.help) {
        std::cout << AppUsage;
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
    // The ticker arrives with the status line's news; --no-ticker already keeps it off.
    CReruZidavodovDlg dialog(MakeAppDesktop(), iniPath, dpi);
    dialog.show();
    return QApplication::exec();
}
