#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "base/Expected.h"
#include "table/serve/GameRecord.h"

namespace tarnwick {

// Appends one JSON object a line per finished game to a file, for scripts that check a
// player against the table. Each line is flushed when written, so a reader sees every game
// that ended, even when the window is killed afterwards.
class ResultsLog {
  public:
    // Opens `path` for appending, or says why it cannot.
    Expected<void> Open(const std::filesystem::path& path);
    bool IsOpen() const { return file.is_open(); }

    // Writes the line; false when the write failed (the disk is full, the file went away).
    bool Append(const GameRecord& record);

    // The line written for `record`, without its line end.
    static std::string Line(const GameRecord& record);

  private:
    std::ofstream file;
};

}  // namespace tarnwick
