#include "platform/ProcessEnvironment.h"

#include <windows.h>

#include <cstdlib>
#include <string>

#include "platform/win32/WideText.h"

namespace tarnwick {

std::filesystem::path ExecutablePath() {
    // The path may be longer than MAX_PATH; grow until it fits.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return {};
        }
        if (length < path.size()) {
            path.resize(length);
            return std::filesystem::path(path);
        }
        path.resize(path.size() * 2);
    }
}

bool IsFolderWritable(const std::filesystem::path& folder) {
    std::error_code error;
    if (folder.empty() || !std::filesystem::is_directory(folder, error)) {
        return false;
    }
    // Access rights on Windows live in the folder's access list, which the read-only
    // attribute does not show: the one sure answer is to make a file there, and drop it.
    const std::filesystem::path probe =
        folder / (L"tarnwick-write-check-" + std::to_wstring(GetCurrentProcessId()));
    const HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    CloseHandle(file);
    return true;
}

std::optional<std::string> EnvironmentValue(const char* name) {
    const wchar_t* value = _wgetenv(WideFromUtf8(name).c_str());
    if (value == nullptr) {
        return std::nullopt;
    }
    return Utf8FromWide(value);
}

}  // namespace tarnwick
