/*
 * Loads what is left of a stream into one byte vector and reports failures as messages, running
 * out of memory included.
 */
#include "image/CxFileBytes.h"

#include <new>

#include "image/PictureLimits.h"

namespace tarnwick {

Expected<std::vector<std::uint8_t>> ReadRestOfFile(CxFile* file) {
    if (file == nullptr) {
        return Fail("null file handler");
    }
    const std::int64_t size = file->Size();
    const std::int64_t position = file->Tell();
    if (size < 0 || position < 0 || position > size) {
        return Fail("can't tell the file's size");
    }
    // The check above keeps this difference from being negative, so the cast preserves its value.
    const auto length = static_cast<std::uint64_t>(size - position);
    if (length > MaxPictureFileBytes) {
        return Fail("file too large to read");
    }
    std::vector<std::uint8_t> bytes;
    try {
        bytes.resize(static_cast<std::size_t>(length));
    } catch (const std::bad_alloc&) {
        return Fail("file too large to read");
    }
    // Items of one byte make the result a byte count, so a short read shows.
    if (file->Read(bytes.data(), 1, bytes.size()) != bytes.size()) {
        return Fail("can't read the whole file");
    }
    return bytes;
}

}  // namespace tarnwick
