#include "settings/TextFile.h"

#include <fstream>
#include <random>
#include <system_error>

namespace tarnwick {

namespace {

// A name beside `path` that no other writer picks: two programs saving at once must not
// write into each other's temporary file.
std::filesystem::path TemporaryNameBeside(const std::filesystem::path& path) {
    std::random_device random;
    const auto suffix = (static_cast<unsigned long long>(random()) << 32) | random();
    return path.parent_path() / (path.filename().string() + ".tmp" + std::to_string(suffix));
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
    std::error_code error;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), error);
        if (error) {
            return false;
        }
    }
    const std::filesystem::path temporary = TemporaryNameBeside(path);
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
        file.close();
        if (!file) {
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    return true;
}

}  // namespace tarnwick
