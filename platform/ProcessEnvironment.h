#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tarnwick {

// What the running process can learn about where it lives: the few system questions the
// settings store asks, kept here so that the store itself stays plain C++.

// The full path of the running executable; empty when the system does not say.
std::filesystem::path ExecutablePath();

// Whether this process may create files in `folder` (an existing folder it can write to).
bool IsFolderWritable(const std::filesystem::path& folder);

// The value of an environment variable; nothing when it is not set.
std::optional<std::string> EnvironmentValue(const char* name);

}  // namespace tarnwick
