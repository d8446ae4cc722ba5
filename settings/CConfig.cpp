/*
 * Serves single settings by parsing the whole file into an IniDocument on every call and, for a
 * write, putting the edited text back. Reads take a file they cannot read as empty and so end at
 * the caller's default, while writes refuse it. The path is the only state, so nothing has to be
 * loaded first or flushed afterwards.
 */
#include "settings/CConfig.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "settings/IniDocument.h"
#include "settings/SettingsPaths.h"
#include "settings/TextFile.h"

namespace tarnwick {

namespace {

// The file as it is now; an unreadable one reads as empty, like a missing one.
IniDocument ReadDocument(const std::filesystem::path& path) {
    const std::optional<std::string> text = ReadTextFile(path);
    return IniDocument::Parse(text ? *text : std::string());
}

std::int32_t LeadingNumber(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // One more than the largest 32-bit value, so that the smallest stays exact: "-2147483648" is
    // kept, while "2147483648" ends as 2147483647.
    constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            break;
        }
        // Capping after each digit keeps the 64-bit product from overflowing, however many digits
        // follow.
        magnitude = std::min(magnitude * 10 + (c - '0'), limit);
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

CConfig::CConfig() : iniPath(DefaultIniPath()) {}

CConfig::CConfig(std::filesystem::path iniPath) : iniPath(std::move(iniPath)) {}

std::int32_t CConfig::GetInt(std::string_view section, std::string_view key,
                             std::int32_t defaultValue) const {
    const std::optional<std::string> value = ReadDocument(iniPath).Find(section, key);
    if (!value || value->empty()) {
        return defaultValue;
    }
    return LeadingNumber(*value);
}

std::string CConfig::GetString(std::string_view section, std::string_view key,
                               std::string_view defaultValue) const {
    std::optional<std::string> value = ReadDocument(iniPath).Find(section, key);
    if (!value) {
        return std::string(defaultValue);
    }
    // Without a NUL, find gives npos, the largest size there is, and the minimum ignores it.
    value->resize(std::min({value->size(), value->find('\0'), MaxValueChars}));
    return std::move(*value);
}

bool CConfig::WriteString(std::string_view section, std::string_view key,
                          std::string_view value) const {
    const std::optional<std::string> text = ReadTextFile(iniPath);
    if (!text) {
        // A file we cannot read whole is not ours to rewrite: keep it.
        return false;
    }
    IniDocument document = IniDocument::Parse(*text);
    // Set comes first, so a refused name or value never reaches the file.
    return document.Set(section, key, value) && WriteTextFileAtomically(iniPath, document.Text());
}

void CConfig::WriteInt(std::string_view section, std::string_view key, std::int32_t value) const {
    WriteString(section, key, std::to_string(value));
}

std::size_t CConfig::GetSection(std::string_view section, std::vector<std::string>& keys,
                                std::vector<std::string>& values) const {
    keys.clear();
    values.clear();
    // One character for the separator after each entry, one for the end of the list.
    std::size_t used = 1;
    // Entries returns a vector of its own, which the loop keeps alive after the temporary document
    // is gone; a reference into the document would dangle here.
    for (auto& [key, value] : ReadDocument(iniPath).Entries(section)) {
        // "Look=a" counts 4 + 1 + 1 + 1 = 7, a lone "Look" 5.
        const std::size_t length = key.size() + value.size() + (value.empty() ? 0 : 1) + 1;
        if (used + length > MaxValueChars) {
            // Stopping here, even if a shorter entry further on would fit, makes the result an
            // unbroken start of the section.
            break;
        }
        used += length;
        keys.push_back(std::move(key));
        values.push_back(std::move(value));
    }
    return keys.size();
}

}  // namespace tarnwick
