#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tarnwick {

// Settings files are small; anything larger than this is not a settings file we wrote,
// and reading it whole would let a stray file exhaust memory.
inline constexpr std::size_t MaxTextFileBytes = 4u << 20;

// The whole file; an empty text when it does not exist; nothing when it cannot be read or
// is larger than MaxTextFileBytes.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path);

// Replaces the file's contents as one step: the text goes to a new file beside it, which
// is then renamed over the old one, so a reader sees either the old file or the new one and
// a failed write leaves the old file whole. The file keeps its mode; a symbolic link is
// written through, its target replaced and the link left as it is; a file that may not be
// written (IsFileWritable) is left alone. Creates the folder when it is missing. False
// when anything failed.
bool WriteTextFileAtomically(const std::filesystem::path& path, std::string_view text);

}  // namespace tarnwick
