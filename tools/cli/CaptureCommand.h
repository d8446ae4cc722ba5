/*
 * Declares the capture command, which takes its arguments and returns the exit status.
 */
#pragma once

#include <string>
#include <vector>

namespace tarnwick {

int RunCaptureCommand(const std::vector<std::string>& args);

}  // namespace tarnwick
