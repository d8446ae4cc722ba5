#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

// Reads and writes single keys of the settings file. It keeps no file open and caches
// nothing: every call goes to the file, so a change made by hand while the program runs is
// seen by the next read. Cheap to construct; make one where it is needed.
class CConfig {
  public:
    // Text values and whole sections are read up to this many characters.
    static constexpr std::size_t MaxValueChars = 32767;

    // The settings file at its usual place (DefaultIniPath).
    CConfig();
    // Another settings file (the command line's --config, tests).
    explicit CConfig(std::filesystem::path iniPath);
    virtual ~CConfig() = default;

    const std::filesystem::path& Path() const { return iniPath; }

    // A missing key or an empty value gives `defaultValue`; otherwise the value's leading
    // decimal number with optional sign (0 when it does not start with one, the nearest
    // 32-bit value when it is larger).
    std::int32_t GetInt(std::string_view section, std::string_view key,
                        std::int32_t defaultValue) const;
    // The value without surrounding blanks, cut at a NUL and at MaxValueChars; a missing key
    // gives `defaultValue`.
    std::string GetString(std::string_view section, std::string_view key,
                          std::string_view defaultValue) const;
    // Creates the file, the section and the key as needed. The file is replaced in one step;
    // on failure (an unwritable folder, a value with a line break) it stays as it was.
    bool WriteString(std::string_view section, std::string_view key, std::string_view value) const;
    void WriteInt(std::string_view section, std::string_view key, std::int32_t value) const;
    // The entries of a section in file order: `keys` and `values` are emptied and filled in
    // step. A line without '=' gives an empty value; further '=' belong to the value. The
    // entries that fit whole into MaxValueChars characters (each counted with one separator)
    // are returned. Returns the number of entries.
    std::size_t GetSection(std::string_view section, std::vector<std::string>& keys,
                           std::vector<std::string>& values) const;

  private:
    std::filesystem::path iniPath;
};

}  // namespace tarnwick
