#pragma once

#include <string>
#include <vector>

namespace tarnwick {

// Exit statuses shared by every sub-command.
inline constexpr int ExitOk = 0;
inline constexpr int ExitFailure = 1;
inline constexpr int ExitBadInput = 2;

struct SubCommand {
    const char* name;
    const char* summary;
    int (*run)(const std::vector<std::string>& args);
};

}  // namespace tarnwick
