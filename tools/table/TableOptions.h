#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/Expected.h"
#include "table/PracticeTable.h"
#include "table/serve/ResultsLog.h"

namespace tarnwick {

inline constexpr const char* DefaultTableTitle = "Golf Solitaire - Practice Table";
inline constexpr std::uint16_t DefaultPagePort = 8631;

// What the command line of tarnwick-table asks for.
struct TableOptions {
    TableSettings settings;
    std::string title = DefaultTableTitle;
    std::filesystem::path resultsFile;  // empty: no results are written
    // Serve the table as a web page on 127.0.0.1 instead of opening a window.
    bool serve = false;
    std::uint16_t port = DefaultPagePort;  // 0: any free port
    std::filesystem::path truthFile;       // empty: no truth is written
    // The page lets the browser smooth its canvas at device scales other than 1.
    bool smooth = false;
    bool help = false;
    bool version = false;
};

// The text --help prints.
std::string TableHelp();

// Reads the arguments after the program's name; a string is the one-line reason they were
// refused.
Expected<TableOptions> ParseTableOptions(const std::vector<std::string>& args);

// What every tarnwick-table does first: reads the arguments into `options` and opens the
// results file they name into `results`. An exit status when the program ends here (help
// or version printed, or a refusal printed on standard error), nothing when the table is to
// be shown.
std::optional<int> StartTable(const std::vector<std::string>& args, TableOptions& options,
                              ResultsLog& results);

}  // namespace tarnwick
