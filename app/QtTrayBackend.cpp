#include "app/QtTrayBackend.h"

namespace tarnwick {

bool QtTrayBackend::AddIcon() {
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        return false;
    }
    icon.show();
    return true;
}

void QtTrayBackend::RemoveIcon() {
    icon.hide();
}

}  // namespace tarnwick
