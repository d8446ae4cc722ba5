#pragma once

#include <cstddef>
#include <cstdint>

namespace tarnwick {

// A byte stream the image codecs read from and write to, so that they do not care whether
// the bytes live in a file or elsewhere.
class CxFile {
  public:
    virtual ~CxFile() = default;

    virtual bool Close() = 0;
    // Returns the number of whole items read or written.
    virtual std::size_t Read(void* buffer, std::size_t size, std::size_t count) = 0;
    virtual std::size_t Write(const void* buffer, std::size_t size, std::size_t count) = 0;
    // `origin` is SEEK_SET, SEEK_CUR or SEEK_END.
    virtual bool Seek(std::int64_t offset, int origin) = 0;
    virtual std::int64_t Tell() = 0;
    // The length in bytes, or -1 when it cannot be told.
    virtual std::int64_t Size() = 0;
    virtual bool Flush() = 0;
    virtual bool Error() = 0;
};

}  // namespace tarnwick
