#include "look/BitmapResources.h"

#include <mutex>
#include <string>
#include <system_error>

#include "image/CxIOFile.h"
#include "image/PictureFile.h"
#include "look/EmbeddedBitmaps.h"

namespace tarnwick {

namespace {
std::mutex overrideMutex;
std::filesystem::path overrideFolder;

std::filesystem::path OverrideFolder() {
    std::lock_guard lock(overrideMutex);
    return overrideFolder;
}

// Decodes the override file for `id` into `image`; false when the folder has none.
bool DecodeOverride(std::uint16_t id, PictureFile& image) {
    const std::filesystem::path folder = OverrideFolder();
    if (folder.empty()) {
        return false;
    }
    // Names are made from the number alone, so the path cannot leave the folder. Templates
    // saved by other tools may be BMP or PNG; a .bmp file wins when both are there.
    for (const char* extension : {".bmp", ".png"}) {
        const std::filesystem::path path = folder / (std::to_string(id) + extension);
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) {
            continue;
        }
        CxIOFile file;
        // A file that is present but unreadable still overrides: the resource is then
        // missing, rather than silently the embedded picture the user meant to replace.
        if (file.Open(path, "rb")) {
            image.Decode(&file);
        }
        return true;
    }
    return false;
}
}  // namespace

void SetBitmapOverrideFolder(const std::filesystem::path& folder) {
    std::lock_guard lock(overrideMutex);
    overrideFolder = folder;
}

PixelBuffer LoadBitmapResource(std::uint16_t id) {
    PictureFile image;
    if (!DecodeOverride(id, image)) {
        for (const EmbeddedBitmap& bitmap : EmbeddedBitmaps()) {
            if (bitmap.id == id) {
                image.Decode({bitmap.bytes, bitmap.size});
                break;
            }
        }
    }
    return image.ToBitmap();
}

}  // namespace tarnwick
