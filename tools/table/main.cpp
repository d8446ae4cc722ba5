#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <iostream>
#include <string>
#include <vector>

#include "table/serve/ResultsLog.h"
#include "tools/cli/SubCommand.h"
#include "tools/table/TableOptions.h"
#include "tools/table/TableServer.h"
#include "tools/table/TableWindow.h"

namespace {

// The table as a web page on 127.0.0.1, without a window of its own.
int ServePage(const tarnwick::TableOptions& options, tarnwick::ResultsLog results, char** argv) {
    using namespace tarnwick;
    int qtArgc = 1;
    QCoreApplication application(qtArgc, argv);
    QCoreApplication::setApplicationName("tarnwick-table");
    TableServer server(options.settings, std::move(results), options.truthFile);
    if (const Expected<void> listening = server.Listen(
            options.port, options.smooth ? CanvasScaling::Smoothed : CanvasScaling::Pixelated);
        !listening) {
        std::cerr << "tarnwick-table: " << listening.ErrorText() << '\n';
        return ExitBadInput;
    }
    // Scripts read the address from this line.
    std::cout << "serving the practice table at http://127.0.0.1:" << server.Port() << "/"
              << std::endl;
    return QCoreApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tarnwick;
    TableOptions options;
    ResultsLog results;
    if (const std::optional<int> ended = StartTable({argv + 1, argv + argc}, options, results)) {
        return *ended;
    }
    if (options.serve) {
        return ServePage(options, std::move(results), argv);
    }

    // One screen pixel per page pixel whatever the display's scale setting: the reader
    // that plays this window compares pixels with templates, so Qt must not scale.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    int qtArgc = 1;  // the options are ours; Qt takes its settings from the environment
    QApplication application(qtArgc, argv);
    QApplication::setApplicationName("tarnwick-table");

    QElapsedTimer elapsed;
    elapsed.start();
    TableWindow window(
        options, [&elapsed] { return static_cast<std::uint32_t>(elapsed.elapsed()); },
        std::move(results));
    window.show();
    return QApplication::exec();
}
