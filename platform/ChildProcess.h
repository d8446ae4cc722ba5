#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "base/Expected.h"

namespace tarnwick {

// One program to run to its end, with its arguments handed over exactly as given (no shell
// reads them, so no character in them has a meaning of its own) and its output in files.
struct ChildProcessRequest {
    std::filesystem::path program;
    std::vector<std::string> arguments;  // UTF-8
    // Changes to this process's environment for the child: names to remove, then names to set.
    std::vector<std::string> unsetVariables;
    std::vector<std::pair<std::string, std::string>> setVariables;
    // Standard output and standard error go to these files, made anew.
    std::filesystem::path outputFile;
    std::filesystem::path errorFile;
};

// Starts the program and waits for it: its exit status (128 + the signal's number for one
// ended by a signal), or the reason it could not be started.
Expected<int> RunChildProcess(const ChildProcessRequest& request);

}  // namespace tarnwick
