#pragma once

#include <filesystem>
#include <string>

#include "app/AutoPlayController.h"

namespace tarnwick {

// An auto-play run's summary as one JSON object: how it ended, its time and cycles, and the
// Games, Tokens and Best counters as the hint panel shows them.
std::string RunReportJson(const RunSummary& summary);

// The summary as one line for a person: how the run ended, its time and the counters.
std::string RunSummaryLine(const RunSummary& summary);

// Writes the report beside `path` and renames it over, so a reader never sees half of it.
// False when it could not be written.
bool WriteRunReport(const std::filesystem::path& path, const RunSummary& summary);

}  // namespace tarnwick
