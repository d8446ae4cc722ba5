#pragma once

#include <filesystem>
#include <string>

#include "app/TrayBackend.h"
#include "app/UrlOpener.h"
#include "panel/PanelTextPainter.h"
#include "platform/win32/SkinnedWindow.h"

namespace tarnwick {

// The shared window rules' small interfaces, served by the Windows desktop.

// Web pages (http and https only) and files through the shell.
class ShellUrlOpener final : public UrlOpener {
  public:
    bool OpenUrl(const std::string& url) override;
    bool OpenFile(const std::filesystem::path& file) override;
};

// The window's icon in the notification area.
class Win32TrayBackend final : public TrayBackend {
  public:
    explicit Win32TrayBackend(SkinnedWindow& window) : window(window) {}
    bool AddIcon() override;
    void RemoveIcon() override;
    bool TrayPresent() const override;

  private:
    SkinnedWindow& window;
};

// The counters' texts in bold Arial of 13 pixels, drawn by the system into the panel's rows.
class GdiPanelTextPainter final : public PanelTextPainter {
  public:
    void DrawText(PixelBuffer& target, const Rect& box, std::string_view text,
                  COLORREF colour) override;
};

// Plays the sound file of the settings; silent when there is none or it cannot be played.
void PlaySettingsSound(const std::string& fullPath);

}  // namespace tarnwick
