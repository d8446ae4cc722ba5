#pragma once

#include <QSystemTrayIcon>

#include "app/TrayBackend.h"

namespace tarnwick {

// The tray icon through Qt; it exists (hidden) for the window's life so that its menu and
// signals can be wired once.
class QtTrayBackend final : public TrayBackend {
  public:
    explicit QtTrayBackend(QSystemTrayIcon& icon) : icon(icon) {}
    bool AddIcon() override;
    void RemoveIcon() override;
    bool TrayPresent() const override;

  private:
    QSystemTrayIcon& icon;
};

}  // namespace tarnwick
