#pragma once

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "table/PracticeTable.h"

namespace tarnwick {

inline constexpr const char* DefaultTableTitle = "Golf Solitaire - Practice Table";

// What the command line of tarnwick-table asks for.
struct TableOptions {
    TableSettings settings;
    std::string title = DefaultTableTitle;
    std::filesystem::path resultsFile;  // empty: no results are written
    bool help = false;
};

// The text --help prints.
extern const char* const TableUsage;

// Reads the arguments after the program's name; a string is the one-line reason they were
// refused.
std::variant<TableOptions, std::string> ParseTableOptions(const std::vector<std::string>& args);

}  // namespace tarnwick
