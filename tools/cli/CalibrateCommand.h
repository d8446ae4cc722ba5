/*
 * Declares the calibrate command, which takes its arguments and returns the exit status.
 */
#pragma once

#include <string>
#include <vector>

namespace tarnwick {

int RunCalibrateCommand(const std::vector<std::string>& args);

}  // namespace tarnwick
