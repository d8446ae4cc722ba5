/*
 * Declares the windows command's entry point, which returns the exit status.
 */
#pragma once

#include <string>
#include <vector>

namespace tarnwick {

int RunWindowsCommand(const std::vector<std::string>& args);

}  // namespace tarnwick
