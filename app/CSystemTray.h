#pragma once

#include "app/TrayBackend.h"

namespace tarnwick {

// The tray icon and the window's rules around it. The icon is added once when the window
// starts and hidden again at once; the settings and the minimise box show and hide it. When
// the desktop has no tray every operation does nothing; whenever the icon is not in the tray
// the window minimises instead of hiding itself, so it can always be reached.
class CSystemTray {
  public:
    explicit CSystemTray(TrayBackend& backend) : backend(backend) {}
    ~CSystemTray() { RemoveIcon(); }
    CSystemTray(const CSystemTray&) = delete;
    CSystemTray& operator=(const CSystemTray&) = delete;

    // True when the desktop took the icon.
    bool Create();
    void ShowIcon();
    void HideIcon();
    void RemoveIcon();
    bool Enabled() const { return enabled; }
    // The icon is in the tray now.
    bool Shown() const { return enabled && !hidden; }

    // Applying the settings: the icon is shown while MinimizeToTray is on, and hidden
    // otherwise while the window is visible.
    void ApplySettings(bool minimizeToTray, bool windowVisible);
    // The minimise box was pressed. True when the window is to hide into the tray (the
    // icon is then shown); false when it minimises as usual, also when the icon cannot be
    // shown.
    bool Minimise(bool minimizeToTray);
    // The window was shown again from the tray menu or the icon.
    void Restored(bool minimizeToTray, bool windowVisible);

  private:
    TrayBackend& backend;
    bool enabled = false;
    bool hidden = false;
};

}  // namespace tarnwick
