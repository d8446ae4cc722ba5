#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "app/AppCommandLine.h"
#include "app/AutoPlayController.h"
#include "base/Expected.h"

namespace tarnwick {

// What the assistant's program does around its window, the same whichever window it shows.

// Answers a bad command line, --help and --version without a window: the exit status, or
// nothing when the window is to open.
std::optional<int> AnswerWithoutWindow(const Expected<AppCommandLine>& parsed);

// The settings file: --config's, else the system's usual place.
std::filesystem::path SettingsFileOf(const AppCommandLine& options);

// Takes the game look the settings name (Look=) before the board builds its reader from it;
// one that cannot be loaded is said in one line and the practice table's look stays.
void UseLookOfSettings(const std::filesystem::path& iniPath);

// Tells every run's end on the console, and writes it to the report when one is asked for.
std::function<void(const RunSummary&)> TellRunEnds(const std::filesystem::path& reportPath);

}  // namespace tarnwick
