/*
 * Connects the program's platform-neutral interfaces for links, tray icon and panel text to the
 * Windows calls that serve them. The methods keep no state of their own and pass their work
 * straight on.
 */
#include "app/win32/Win32Services.h"

#include "app/MenuCommands.h"
#include "base/Utf8Path.h"
#include "panel/SkinLayout.h"
#include "platform/win32/DesktopServices.h"

namespace tarnwick {

bool ShellUrlOpener::OpenUrl(const std::string& url) {
    // The shell would run a program or open a local file as readily as a page.
    return IsWebAddress(url) && OpenWithShell(url);
}

bool ShellUrlOpener::OpenFile(const std::filesystem::path& file) {
    return OpenWithShell(file);
}

bool Win32TrayBackend::AddIcon() {
    return window.AddTrayIcon("Tarnwick");
}

void Win32TrayBackend::RemoveIcon() {
    window.RemoveTrayIcon();
}

bool Win32TrayBackend::TrayPresent() const {
    // Asked of the class, not of `window`: the answer does not depend on this one window.
    return SkinnedWindow::TrayPresent();
}

void GdiPanelTextPainter::DrawText(PixelBuffer& target, const Rect& box, std::string_view text,
                                   COLORREF colour) {
    DrawTextIntoPixels(target, box, text, colour, FontPixelHeight(10), true);
}

void PlaySettingsSound(const std::string& fullPath) {
    // The settings hold the name as UTF-8, so it is converted explicitly to keep letters outside
    // ASCII intact.
    PlaySoundFile(PathFromUtf8(fullPath));
}

}  // namespace tarnwick
