#pragma once

#include "app/UrlOpener.h"

namespace tarnwick {

// Opens addresses and files with the desktop's default programs (QDesktopServices).
class QtUrlOpener final : public UrlOpener {
  public:
    bool OpenUrl(const std::string& url) override;
    bool OpenFile(const std::filesystem::path& file) override;
};

}  // namespace tarnwick
