#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tarnwick {

// The settings file's name, kept from the program's first versions so that an existing
// file is found again.
inline constexpr std::string_view IniFileName = "ReruZidavodov.ini";

// Folder of an executable path: everything before its last separator ('/' or '\').
std::string DirectoryOf(std::string_view executablePath);

// The folder of the running executable, without a trailing separator.
std::string GetExeDirectory();

// `file` as a full path: a file with a root ("/x", "C:\x") is returned unchanged, any other
// lands below `baseFolder` ("sounds\ding.wav" in its subfolder sounds). Both separators are
// accepted in either argument, settings files written on Windows included; the result uses
// '/'. The base may carry doubled or trailing separators. An empty base leaves `file` as it
// is.
std::string MakeFullPath(std::string_view baseFolder, std::string_view file);

// What decides where the settings file lives.
struct IniLocationFacts {
    std::filesystem::path exeDirectory;
    bool exeDirectoryWritable = false;
    std::optional<std::string> xdgConfigHome;
    std::optional<std::string> home;
    // Windows' folder for the user's program settings (%APPDATA%); not looked up elsewhere.
    std::optional<std::string> appData;
};

// Beside the executable when that folder is writable (a program unpacked into a folder of
// its own); otherwise, for an installed program, in the user's configuration folder:
// %APPDATA%\Tarnwick\ on Windows; elsewhere $XDG_CONFIG_HOME/tarnwick/ when that is an
// absolute path, else ~/.config/tarnwick/. With no such folder, beside the executable:
// reading works and saving fails quietly.
std::filesystem::path ChooseIniPath(const IniLocationFacts& facts);

// ChooseIniPath for this process.
std::filesystem::path DefaultIniPath();

}  // namespace tarnwick
