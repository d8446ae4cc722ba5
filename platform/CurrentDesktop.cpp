/*
 * Keeps one process-wide atomic pointer to the desktop in use; it is borrowed and never deleted
 * here, so an installed desktop must outlive its use.
 */
#include "platform/CurrentDesktop.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace tarnwick {

namespace {
std::atomic<Desktop*> installedDesktop{nullptr};
}  // namespace

Desktop& CurrentDesktop() {
    Desktop* desktop = installedDesktop.load();
    if (desktop == nullptr) {
        std::fputs("tarnwick: no desktop backend installed\n", stderr);
        std::abort();
    }
    return *desktop;
}

void InstallDesktop(Desktop* desktop) {
    installedDesktop.store(desktop);
}

// One atomic step installs the new desktop and fetches the old; nested scopes must end in reverse
// order.
ScopedDesktop::ScopedDesktop(Desktop& desktop) : previous(installedDesktop.exchange(&desktop)) {}

ScopedDesktop::~ScopedDesktop() {
    installedDesktop.store(previous);
}

}  // namespace tarnwick
