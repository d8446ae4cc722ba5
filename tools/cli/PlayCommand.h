/*
 * Declares the play sub-command's entry point, whose int result is its status.
 */
#pragma once

#include <string>
#include <vector>

namespace tarnwick {

int RunPlayCommand(const std::vector<std::string>& args);

}  // namespace tarnwick
