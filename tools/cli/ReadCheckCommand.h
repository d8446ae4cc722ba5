/*
 * Declares the read-check sub-command's entry point, which takes its argument list.
 */
#pragma once

#include <string>
#include <vector>

namespace tarnwick {

int RunReadCheckCommand(const std::vector<std::string>& args);

}  // namespace tarnwick
