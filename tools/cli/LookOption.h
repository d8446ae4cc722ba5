#pragma once

#include <filesystem>

#include "base/Expected.h"
#include "tools/cli/CommandLine.h"

namespace tarnwick {

// --look DIR: the game's look to read with, a folder that calibrate writes.
void AddLookOption(CommandLine& commandLine, std::filesystem::path& folder);

// Loads the look in `folder` and makes it the one every reader built from now on uses; an
// empty folder keeps the built-in look. Names once, on stderr, the reader's pictures that
// the look lacks (the built-in ones stand in for them).
Expected<void> ApplyLookOption(const std::filesystem::path& folder, const char* command);

}  // namespace tarnwick
