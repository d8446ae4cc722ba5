/*
 * Shows the icon only if the desktop has a tray at that moment, and reports whether it did.
 */
#include "app/QtTrayBackend.h"

namespace tarnwick {

bool QtTrayBackend::AddIcon() {
    if (!TrayPresent()) {
        return false;
    }
    icon.show();
    return true;
}

void QtTrayBackend::RemoveIcon() {
    icon.hide();
}

bool QtTrayBackend::TrayPresent() const {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

}  // namespace tarnwick
