/*
 * Declares the render sub-command's entry point, which takes its argument list.
 */
#pragma once

#include <string>
#include <vector>

namespace tarnwick {

int RunRenderCommand(const std::vector<std::string>& args);

}  // namespace tarnwick
