/*
 * Forwards the CxFile operations to a stdio stream that may be absent, in which case they report
 * failure instead of handing null to stdio. Only a successful Open sets ownsStream, which decides
 * whether Close really closes the stream.
 */
#include "image/CxIOFile.h"

#include "platform/FileAccess.h"

namespace tarnwick {

CxIOFile::CxIOFile(std::FILE* stream) : stream(stream) {}

CxIOFile::~CxIOFile() {
    Close();
}

bool CxIOFile::Open(const std::filesystem::path& path, const char* mode) {
    if (stream != nullptr) {
        return false;
    }
    stream = OpenFile(path, mode);
    ownsStream = stream != nullptr;
    return ownsStream;
}

bool CxIOFile::Close() {
    if (stream == nullptr) {
        return false;
    }
    bool closed = true;
    if (ownsStream) {
        // Buffered data may be written only here, so a failed write can first show in this result.
        closed = std::fclose(stream) == 0;
    }
    stream = nullptr;
    ownsStream = false;
    return closed;
}

std::size_t CxIOFile::Read(void* buffer, std::size_t size, std::size_t count) {
    return stream == nullptr ? 0 : std::fread(buffer, size, count, stream);
}

std::size_t CxIOFile::Write(const void* buffer, std::size_t size, std::size_t count) {
    return stream == nullptr ? 0 : std::fwrite(buffer, size, count, stream);
}

bool CxIOFile::Seek(std::int64_t offset, int origin) {
    return stream != nullptr && std::fseek(stream, static_cast<long>(offset), origin) == 0;
}

std::int64_t CxIOFile::Tell() {
    return stream == nullptr ? -1 : std::ftell(stream);
}

std::int64_t CxIOFile::Size() {
    const std::int64_t position = Tell();
    // The length is found by seeking to the end and back. If the way back fails, the result is -1,
    // as the position is lost.
    if (position < 0 || !Seek(0, SEEK_END)) {
        return -1;
    }
    const std::int64_t size = Tell();
    return Seek(position, SEEK_SET) ? size : -1;
}

bool CxIOFile::Flush() {
    return stream != nullptr && std::fflush(stream) == 0;
}

bool CxIOFile::Error() {
    return stream == nullptr || std::ferror(stream) != 0;
}

}  // namespace tarnwick
