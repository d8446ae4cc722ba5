#include "settings/TextFile.h"

#include <fstream>
#include <optional>
#include <random>
#include <system_error>

#include "platform/FileAccess.h"

namespace tarnwick {

namespace {

// A name beside `path` that no other writer picks: two programs saving at once must not
// write into each other's temporary file.
std::filesystem::path TemporaryNameBeside(const std::filesystem::path& path) {
    std::random_device random;
    const auto suffix = (static_cast<unsigned long long>(random()) << 32) | random();
    return path.parent_path() / (path.filename().string() + ".tmp" + std::to_string(suffix));
}

// The file a write to `path` lands in: `path` itself, or where its chain of symbolic links
// ends (each relative link read from its own folder), whether or not that file exists yet.
// Nothing for a chain that loops or cannot be read.
std::optional<std::filesystem::path> LinkedFile(std::filesystem::path path) {
    // The system's own limit on links followed in one path.
    constexpr int MaxLinks = 40;
    for (int links = 0; links <= MaxLinks; ++links) {
        std::error_code error;
        const std::filesystem::file_type type = std::filesystem::symlink_status(path, error).type();
        if (type == std::filesystem::file_type::not_found) {
            return path;
        }
        if (error) {
            return std::nullopt;
        }
        if (type != std::filesystem::file_type::symlink) {
            return path;
        }
        const std::filesystem::path link = std::filesystem::read_symlink(path, error);
        if (error) {
            return std::nullopt;
        }
        path = path.parent_path() / link;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ReadTextFile(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        return error ? std::nullopt : std::optional<std::string>(std::string());
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::string text;
    char block[4096];
    while (file.read(block, sizeof block) || file.gcount() > 0) {
        const auto count = static_cast<std::size_t>(file.gcount());
        if (text.size() + count > MaxTextFileBytes) {
            return std::nullopt;
        }
        text.append(block, count);
    }
    if (file.bad()) {
        return std::nullopt;
    }
    return text;
}

bool WriteTextFileAtomically(const std::filesystem::path& path, std::string_view text) {
    const std::optional<std::filesystem::path> target = LinkedFile(path);
    if (!target) {
        return false;
    }
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(*target, error);
    std::optional<std::filesystem::perms> mode;
    if (std::filesystem::exists(status)) {
        // A file made read-only is the user's word that it stays as it is.
        if (!IsFileWritable(*target)) {
            return false;
        }
        mode = status.permissions();
    } else if (status.type() != std::filesystem::file_type::not_found) {
        return false;
    }
    if (target->has_parent_path()) {
        std::filesystem::create_directories(target->parent_path(), error);
        if (error) {
            return false;
        }
    }
    // Beside the target, not the link: a rename does not cross file systems.
    const std::filesystem::path temporary = TemporaryNameBeside(*target);
    if (!WriteNewFile(temporary, text, mode)) {
        return false;
    }
    std::filesystem::rename(temporary, *target, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    return true;
}

}  // namespace tarnwick
