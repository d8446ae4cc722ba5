/*
 * Declares the panel command, which takes its arguments and returns the exit status.
 */
#pragma once

#include <string>
#include <vector>

namespace tarnwick {

int RunPanelCommand(const std::vector<std::string>& args);

}  // namespace tarnwick
