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
    // Without a tray the window would be lost once hidden: it minimises instead.
    if (!minimizeToTray || !enabled) {
        return false;
    }
    ShowIcon();
    return true;
}

void CSystemTray::Restored(bool minimizeToTray, bool windowVisible) {
    if (!minimizeToTray && windowVisible) {
        HideIcon();
    }
}

}  // namespace tarnwick
