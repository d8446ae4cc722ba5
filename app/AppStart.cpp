/*
 * Does the console and settings work around the window: answers that need no window, the choice of
 * settings file, the game's look and the message when a run ends.
 */
#include "app/AppStart.h"

#include <iostream>

#include "ProjectVersion.h"
#include "app/RunReport.h"
#include "base/Utf8Path.h"
#include "look/Look.h"
#include "settings/CConfig.h"
#include "settings/ProgramOptions.h"
#include "settings/SettingsPaths.h"

namespace tarnwick {

std::optional<int> AnswerWithoutWindow(const Expected<AppCommandLine>& parsed) {
    if (!parsed) {
        std::cerr << "tarnwick: " << parsed.ErrorText() << '\n';
        // Status 2 sets a bad command line apart from the 0 of --help and --version.
        return 2;
    }
    // Tested before the version, so with both options given only the help text is printed.
    if (parsed->help) {
        std::cout << AppUsage;
        return 0;
    }
    if (parsed->version) {
        std::cout << VersionLine("tarnwick") << '\n';
        return 0;
    }
    return std::nullopt;
}

std::filesystem::path SettingsFileOf(const AppCommandLine& options) {
    return options.configFile.empty() ? DefaultIniPath() : PathFromUtf8(options.configFile);
}

void UseLookOfSettings(const std::filesystem::path& iniPath) {
    ProgramOptions settings;
    settings.LoadOptions(CConfig(iniPath));
    if (settings.Look.empty()) {
        return;
    }
    const Expected<Look> look = LoadLook(PathFromUtf8(settings.Look));
    if (look) {
        UseLook(*look);
    } else {
        std::cerr << "tarnwick: " << look.ErrorText() << "; the practice table's look is used\n";
    }
}

std::function<void(const RunSummary&)> TellRunEnds(const std::filesystem::path& reportPath) {
    // The path is captured by value because the returned function outlives the reference it came
    // from.
    return [reportPath](const RunSummary& summary) {
        std::cout << RunSummaryLine(summary) << std::endl;
        // An empty path means no report was asked for, and the test stops there without trying to
        // write.
        if (!reportPath.empty() && !WriteRunReport(reportPath, summary)) {
            std::cerr << "tarnwick: cannot write the report " << Utf8FromPath(reportPath) << '\n';
        }
    };
}

}  // namespace tarnwick
