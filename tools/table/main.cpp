#include <QApplication>
#include <QElapsedTimer>
#include <iostream>
#include <string>
#include <variant>
#include <vector>

#include "tools/cli/SubCommand.h"
#include "tools/table/ResultsLog.h"
#include "tools/table/TableOptions.h"
#include "tools/table/TableWindow.h"

int main(int argc, char** argv) {
    using namespace tarnwick;
    const auto parsed = ParseTableOptions({argv + 1, argv + argc});
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        std::cerr << "tarnwick-table: " << *error << '\n';
        return ExitBadInput;
    }
    const TableOptions& options = std::get<TableOptions>(parsed);
    if (options.help) {
        std::cout << TableUsage;
        return ExitOk;
    }
    ResultsLog results;
    std::string error;
    if (!options.resultsFile.empty() && !results.Open(options.resultsFile, error)) {
        std::cerr << "tarnwick-table: " << error << '\n';
        return ExitBadInput;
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
