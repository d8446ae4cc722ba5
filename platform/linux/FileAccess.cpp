/*
 * Opens, tests and creates files through the C library and POSIX calls. WriteNewFile reports
 * success only once the text, the permissions and the close have all gone through, and otherwise
 * unlinks the file it began.
 */
#include "platform/FileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstddef>

namespace tarnwick {

namespace {

// One write may take only part of the text: if 4 of 10 bytes went out, the loop goes on with the
// other 6.
bool WriteAll(int descriptor, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(descriptor, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

std::FILE* OpenFile(const std::filesystem::path& path, const char* mode) {
    return std::fopen(path.c_str(), mode);
}

bool IsFileWritable(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        return false;
    }
    constexpr mode_t anyoneMayWrite = S_IWUSR | S_IWGRP | S_IWOTH;
    // For root, access alone succeeds even on a 0444 file, so some write bit must be set as well.
    return (info.st_mode & anyoneMayWrite) != 0 && ::access(file.c_str(), W_OK) == 0;
}

bool WriteNewFile(const std::filesystem::path& path, std::string_view text,
                  std::optional<std::filesystem::perms> mode) {
    // O_EXCL also refuses a link planted at `path`, so the text lands nowhere else.
    const mode_t creationMode = mode ? S_IRUSR | S_IWUSR : 0666;
    const int descriptor =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, creationMode);
    if (descriptor < 0) {
        return false;
    }
    bool written = WriteAll(descriptor, text);
    if (written && mode) {
        const auto bits = static_cast<mode_t>(*mode & std::filesystem::perms::mask);
        // Coming after the text, this keeps the file open to its owner alone while it is written.
        // Unlike the mode given to open, it is not cut by the umask.
        written = ::fchmod(descriptor, bits) == 0;
    }
    // close stands first so that it runs even after a failed write.
    written = ::close(descriptor) == 0 && written;
    if (!written) {
        ::unlink(path.c_str());
    }
    return written;
}

}  // namespace tarnwick
