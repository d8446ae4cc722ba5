#include <QApplication>
#include <QScreen>
#include <iostream>
#include <optional>

#include "app/AppCommandLine.h"
#include "app/AppDesktop.h"
#include "app/AppStart.h"
#include "app/CReruZidavodovDlg.h"
#include "app/DialogSizing.h"
#include "base/Utf8Path.h"

int main(int argc, char** argv) {
    using namespace tarnwick;
    const Expected<AppCommandLine> parsed = ParseAppCommandLine({argv + 1, argv + argc});
    if (const std::optional<int> status = AnswerWithoutWindow(parsed)) {
        return *status;
    }
    const AppCommandLine& options = *parsed;

    // The window is sized in pixels from the screen's dpi, as the skin's pictures are.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    int qtArgc = 1;  // the options are ours; Qt takes its settings from the environment
    QApplication application(qtArgc, argv);
    QApplication::setApplicationName("tarnwick");

    const QScreen* screen = QGuiApplication::primaryScreen();
    const int dpi = screen != nullptr ? MeanDpi(static_cast<int>(screen->logicalDotsPerInchX()),
                                                static_cast<int>(screen->logicalDotsPerInchY()))
                                      : 96;
    const std::filesystem::path iniPath = SettingsFileOf(options);
    Expected<AppDesktop> desktop = MakeAppDesktop(options.desktop.value_or(DefaultDesktopKind()));
    if (!desktop) {
        std::cerr << "tarnwick: " << desktop.ErrorText() << '\n';
        return 1;
    }
    UseLookOfSettings(iniPath);
    // Hidden into the tray, the window is not the last one closed; it ends the program itself.
    QApplication::setQuitOnLastWindowClosed(false);
    CReruZidavodovDlg dialog(std::move(desktop).Value(), iniPath, dpi);
    if (!options.noTicker &&
        !QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier)) {
        dialog.StartTicker();
    }
    dialog.Controller().onRunEnded = TellRunEnds(PathFromUtf8(options.reportFile));
    dialog.show();
    if (options.start) {
        dialog.Controller().StartWhenGameFound();
    }
    return QApplication::exec();
}
