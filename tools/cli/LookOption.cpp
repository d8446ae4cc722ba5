/*
 * Adds the --look option and puts the chosen look into use. A folder that cannot be loaded is an
 * error for the caller to report, while a look that lacks some pictures is used all the same and
 * only gives a warning.
 */
#include "tools/cli/LookOption.h"

#include <iostream>
#include <string>

#include "look/Look.h"

namespace tarnwick {

void AddLookOption(CommandLine& commandLine, std::filesystem::path& folder) {
    commandLine.AddFileName("--look", folder, "DIR",
                            "read with the game's look in DIR (as calibrate writes it) instead of "
                            "the practice table's");
}

Expected<void> ApplyLookOption(const std::filesystem::path& folder, const char* command) {
    if (folder.empty()) {
        return {};
    }
    Expected<Look> look = LoadLook(folder);
    if (!look) {
        return std::move(look).TakeError();
    }
    UseLook(*look);
    const std::vector<std::uint16_t> missing = MissingTemplateIds(*look);
    if (!missing.empty()) {
        std::string ids;
        for (const std::uint16_t id : missing) {
            // The space goes before every id but the first, so 5 and 12 give "5 12".
            ids += (ids.empty() ? "" : " ") + std::to_string(id);
        }
        std::cerr << "tarnwick-cli: " << command << ": look '" << look->name << "' has no picture "
                  << ids << "; the built-in ones stand in\n";
    }
    return {};
}

}  // namespace tarnwick
