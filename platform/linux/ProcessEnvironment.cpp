/*
 * Answers questions about the running process and its surroundings, reporting failure as an empty
 * path, false or no value.
 */
#include "platform/ProcessEnvironment.h"

#include <unistd.h>
#include <cstdlib>
#include <system_error>

namespace tarnwick {

std::filesystem::path ExecutablePath() {
    std::error_code error;
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : path;
}

bool IsFolderWritable(const std::filesystem::path& folder) {
    std::error_code error;
    if (folder.empty() || !std::filesystem::is_directory(folder, error)) {
        return false;
    }
    // Search permission is needed as well to create a file inside.
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

// A variable set to nothing gives an empty string, unlike an unset one. The copy outlasts later
// changes to the environment.
std::optional<std::string> EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) {
        return std::nullopt;
    }
    return std::string(value);
}

}  // namespace tarnwick
