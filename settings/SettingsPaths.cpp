/*
 * Decides where the settings file lives and turns file names into full paths. DefaultIniPath
 * gathers the facts from the process and the disk, then ChooseIniPath picks a location from those
 * values alone, so each outcome can be tried with made-up facts. The other helpers treat paths as
 * plain text, which lets Windows spellings work on every platform.
 */
#include "settings/SettingsPaths.h"

#include <algorithm>

#include "platform/ProcessEnvironment.h"

namespace tarnwick {

namespace {

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

bool HasRoot(std::string_view file) {
    // A drive letter counts on every platform, so "C:\x" is not put below the base folder
    // elsewhere either.
    const bool drive = file.size() >= 2 && file[1] == ':' &&
                       ((file[0] >= 'A' && file[0] <= 'Z') || (file[0] >= 'a' && file[0] <= 'z'));
    return drive || (!file.empty() && IsSeparator(file.front()));
}

std::string WithSlashes(std::string_view text) {
    std::string result(text);
    std::replace(result.begin(), result.end(), '\\', '/');
    return result;
}

}  // namespace

std::string DirectoryOf(std::string_view executablePath) {
    const std::size_t last = executablePath.find_last_of("/\\");
    return std::string(last == std::string_view::npos ? std::string_view()
                                                      : executablePath.substr(0, last));
}

std::string GetExeDirectory() {
    return DirectoryOf(ExecutablePath().string());
}

std::string MakeFullPath(std::string_view baseFolder, std::string_view file) {
    if (baseFolder.empty() || HasRoot(file)) {
        return std::string(file);
    }
    std::string base = WithSlashes(baseFolder) + "/";
    // The slash is added without looking, and this loop removes any excess: "C:\app\" becomes
    // "C:/app//", then "C:/app/". Erasing one slash per pass also shrinks longer runs.
    for (std::size_t doubled = base.find("//"); doubled != std::string::npos;
         doubled = base.find("//")) {
        base.erase(doubled, 1);
    }
    return base + WithSlashes(file);
}

std::filesystem::path ChooseIniPath(const IniLocationFacts& facts) {
    if (!facts.exeDirectoryWritable) {
        if (facts.appData && !facts.appData->empty()) {
            return std::filesystem::path(*facts.appData) / "Tarnwick" / IniFileName;
        }
        // A relative or empty value is passed over, and the home folder gets its turn.
        if (facts.xdgConfigHome && std::filesystem::path(*facts.xdgConfigHome).is_absolute()) {
            return std::filesystem::path(*facts.xdgConfigHome) / "tarnwick" / IniFileName;
        }
        if (facts.home && !facts.home->empty()) {
            return std::filesystem::path(*facts.home) / ".config" / "tarnwick" / IniFileName;
        }
    }
    // Reached with a writable folder and also when no user folder was found.
    return facts.exeDirectory / IniFileName;
}

std::filesystem::path DefaultIniPath() {
    IniLocationFacts facts;
    facts.exeDirectory = GetExeDirectory();
    // Needs exeDirectory, so that is set first.
    facts.exeDirectoryWritable = IsFolderWritable(facts.exeDirectory);
#ifdef _WIN32
    facts.appData = EnvironmentValue("APPDATA");
#else
    facts.xdgConfigHome = EnvironmentValue("XDG_CONFIG_HOME");
    facts.home = EnvironmentValue("HOME");
#endif
    return ChooseIniPath(facts);
}

}  // namespace tarnwick
