#include "app/CSystemTray.h"

namespace tarnwick {

bool CSystemTray::Create() {
    enabled = backend.AddIcon();
    hidden = false;
    return enabled;
}

void CSystemTray::ShowIcon() {
    if (enabled && hidden) {
        hidden = !backend.AddIcon();
    }
}

void CSystemTray::HideIcon() {
    if (enabled && !hidden) {
        backend.RemoveIcon();
        hidden = true;
    }
}

void CSystemTray::RemoveIcon() {
    if (enabled) {
        if (!hidden) {
            backend.RemoveIcon();
        }
        enabled = false;
    }
}

void CSystemTray::ApplySettings(bool minimizeToTray, bool windowVisible) {
    if (minimizeToTray) {
        ShowIcon();
    } else if (windowVisible) {
        HideIcon();
    }
}

bool CSystemTray::Minimise(bool minimizeToTray) {
    if (!minimizeToTray) {
        return false;
    }
    ShowIcon();
    // Hidden, the window comes back only through the icon: with no icon to show (no tray
    // from the start, or the tray gone since) it minimises instead.
    return Shown() && backend.TrayPresent();
}

void CSystemTray::Restored(bool minimizeToTray, bool windowVisible) {
    if (!minimizeToTray && windowVisible) {
        HideIcon();
    }
}

}  // namespace tarnwick
