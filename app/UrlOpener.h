#pragma once

#include <filesystem>
#include <string>

namespace tarnwick {

// Hands an address or a file to the desktop's default program (the web browser, a text
// viewer). The window uses the desktop's service; tests record the calls.
class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    // False when the desktop could not open it.
    virtual bool OpenUrl(const std::string& url) = 0;
    virtual bool OpenFile(const std::filesystem::path& file) = 0;
};

}  // namespace tarnwick
