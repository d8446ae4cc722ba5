#pragma once

#include <cstdint>
#include <filesystem>

#include "game/GameJson.h"

namespace tarnwick {

// A file that holds what a reading must give for the picture on show, for tests that watch
// the table from outside: {"version": V, "reading": ...}, V counting the pictures. It is
// replaced whole, so a reader never sees half of it.
class TruthFile {
  public:
    // An empty path keeps no file.
    explicit TruthFile(std::filesystem::path path) : path(std::move(path)) {}

    // Whether picture `version` still has to be written.
    bool Wants(std::uint64_t version) const { return !path.empty() && version != written; }
    // A write that fails is tried again with the next picture.
    void Write(std::uint64_t version, const Json& reading);

  private:
    std::filesystem::path path;
    std::uint64_t written = 0;
};

}  // namespace tarnwick
