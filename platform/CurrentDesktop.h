#pragma once

#include "platform/Desktop.h"

namespace tarnwick {

// The desktop that window finding, capture and input talk to, like the one windowing
// system a process runs on. The program installs its backend once at start-up, before any
// worker thread runs; each test installs its own simulated desktop (see ScopedDesktop).
// Calling CurrentDesktop() with none installed is a programming error and aborts.
Desktop& CurrentDesktop();
void InstallDesktop(Desktop* desktop);

// Installs a desktop for the lifetime of a scope and puts the previous one back.
class ScopedDesktop {
  public:
    explicit ScopedDesktop(Desktop& desktop);
    ~ScopedDesktop();
    ScopedDesktop(const ScopedDesktop&) = delete;
    ScopedDesktop& operator=(const ScopedDesktop&) = delete;

  private:
    Desktop* previous;
};

}  // namespace tarnwick
