#pragma once

#include <string>
#include <vector>

int RunSearchCommand(const std::vector<std::string>& args);
