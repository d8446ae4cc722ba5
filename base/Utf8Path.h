#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tarnwick {

// File names travel through the program as UTF-8, as the command line and settings give
// them. A std::filesystem::path made straight from a std::string reads it in the system's
// narrow encoding, which on Windows is not UTF-8; these two convert explicitly.
inline std::filesystem::path PathFromUtf8(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string Utf8FromPath(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace tarnwick
