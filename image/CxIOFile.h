#pragma once

#include <cstdio>
#include <filesystem>

#include "image/CxFile.h"

namespace tarnwick {

// A CxFile on a stdio stream. A stream handed in stays the caller's; one opened here is
// closed with the object.
class CxIOFile final : public CxFile {
  public:
    explicit CxIOFile(std::FILE* stream = nullptr);
    ~CxIOFile() override;
    CxIOFile(const CxIOFile&) = delete;
    CxIOFile& operator=(const CxIOFile&) = delete;

    // Opens `path` with a stdio mode ("rb", "wb"); false when a stream is already held or
    // the file cannot be opened.
    bool Open(const std::filesystem::path& path, const char* mode);

    bool Close() override;
    std::size_t Read(void* buffer, std::size_t size, std::size_t count) override;
    std::size_t Write(const void* buffer, std::size_t size, std::size_t count) override;
    bool Seek(std::int64_t offset, int origin) override;
    std::int64_t Tell() override;
    std::int64_t Size() override;
    bool Flush() override;
    bool Error() override;

  private:
    std::FILE* stream;
    bool ownsStream = false;
};

}  // namespace tarnwick
