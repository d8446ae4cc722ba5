#pragma once

namespace tarnwick {

// The desktop's notification area as the tray icon uses it. The window's implementation is
// Qt's tray icon; tests fake a desktop with and without a tray.
class TrayBackend {
  public:
    virtual ~TrayBackend() = default;
    // Puts the icon into the tray; false when the desktop has no tray or refuses it.
    virtual bool AddIcon() = 0;
    virtual void RemoveIcon() = 0;
    // The desktop has a tray now; it may come and go while the program runs.
    virtual bool TrayPresent() const = 0;
};

}  // namespace tarnwick
