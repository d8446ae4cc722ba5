/*
 * Declares the search sub-command's entry point, which takes its argument list.
 */
#pragma once

#include <string>
#include <vector>

namespace tarnwick {

int RunSearchCommand(const std::vector<std::string>& args);

}  // namespace tarnwick
