#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>

namespace tarnwick {

// The file-system calls the settings store makes beyond what standard C++ offers: asking
// whether a file may be changed, and making a new file that no one else can open while it is
// being written.

// std::fopen for any path the system can name (Windows paths are UTF-16, which fopen's narrow
// names cannot all spell). Null when the file cannot be opened.
std::FILE* OpenFile(const std::filesystem::path& path, const char* mode);

// Whether this process may change `file`: false when the system refuses it write access, and
// false too when no one has write permission (a file made read-only on purpose, which the
// system would let the superuser write all the same).
bool IsFileWritable(const std::filesystem::path& file);

// Creates `path`, which must not exist yet, with `text` as its contents and gives it `mode`;
// without `mode`, the mode new files get. A file given a mode is open to its owner alone until
// it is whole, so a copy of a private file is never readable by others. False, with no file
// left behind, when anything failed.
bool WriteNewFile(const std::filesystem::path& path, std::string_view text,
                  std::optional<std::filesystem::perms> mode);

}  // namespace tarnwick
