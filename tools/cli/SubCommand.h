#pragma once

#include <charconv>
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

// One-line error on stderr, prefixed with the program's name; returns ExitBadInput.
int ReportBadInput(const std::string& message);

// Reads a whole argument as a number within [min, max]; false for anything else.
template <typename Number>
bool ParseNumber(const std::string& text, Number min, Number max, Number& value) {
    const char* end = text.data() + text.size();
    Number parsed{};
    auto [last, fault] = std::from_chars(text.data(), end, parsed);
    if (fault != std::errc() || last != end || parsed < min || parsed > max) {
        return false;
    }
    value = parsed;
    return true;
}

}  // namespace tarnwick
