/*
 * Checks the path, opens it, decodes it and converts the result, stopping at the first failure
 * with the path put before the reason.
 */
#include "image/PictureLoad.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "base/Utf8Path.h"
#include "image/CxIOFile.h"
#include "image/PictureFile.h"

namespace tarnwick {

Expected<PixelBuffer> LoadPictureFile(const std::filesystem::path& path) {
    // Only regular files: a folder or a device would report a size that means nothing.
    std::error_code status;
    const std::filesystem::file_type type = std::filesystem::status(path, status).type();
    // Tested before the type, so that the system's own reason is reported rather than the general
    // one below.
    if (status) {
        return Fail(Utf8FromPath(path) + ": " + status.message());
    }
    // status() follows symbolic links, so a link to a regular file passes.
    if (type != std::filesystem::file_type::regular) {
        return Fail(Utf8FromPath(path) + ": not a regular file");
    }
    CxIOFile file;
    if (!file.Open(path, "rb")) {
        return Fail(Utf8FromPath(path) + ": " + std::strerror(errno));
    }
    PictureFile image;
    if (!image.Decode(&file)) {
        return Fail(Utf8FromPath(path) + ": " + image.LastError());
    }
    return image.ToBitmap();
}

}  // namespace tarnwick
