#include "platform/FileAccess.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

namespace tarnwick {

std::FILE* OpenFile(const std::filesystem::path& path, const char* mode) {
    // Modes are plain ASCII ("rb", "wb").
    const std::wstring wideMode(mode, mode + std::strlen(mode));
    return _wfopen(path.c_str(), wideMode.c_str());
}

bool IsFileWritable(const std::filesystem::path& file) {
    const DWORD attributes = GetFileAttributesW(file.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY) != 0 ||
        (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return false;
    }
    // The access list may still refuse writing; opening for it (and changing nothing) asks.
    const HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    CloseHandle(handle);
    return true;
}

bool WriteNewFile(const std::filesystem::path& path, std::string_view text,
                  std::optional<std::filesystem::perms> /*mode*/) {
    // Windows files take their access from the folder they are made in (the user's own
    // profile, for settings), so there are no permission bits to carry over. CREATE_NEW
    // refuses an existing file or link at `path`, so the text lands nowhere else.
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    bool written = true;
    while (written && !text.empty()) {
        const DWORD chunk = static_cast<DWORD>(
            std::min<std::size_t>(text.size(), std::numeric_limits<DWORD>::max()));
        DWORD done = 0;
        written = WriteFile(file, text.data(), chunk, &done, nullptr) != FALSE;
        text.remove_prefix(done);
    }
    written = CloseHandle(file) != FALSE && written;
    if (!written) {
        DeleteFileW(path.c_str());
    }
    return written;
}

}  // namespace tarnwick
