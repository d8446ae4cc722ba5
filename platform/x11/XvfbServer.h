#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Expected.h"

namespace tarnwick {

// A private X server (Xvfb) on a display number it picks itself among the free ones, for
// tests and benchmarks, with the programs started on it (a window manager, say). Every
// process is ended by its id when the object goes, so nothing outlives the run.
class XvfbServer {
  public:
    // `screen` is Xvfb's WIDTHxHEIGHTxDEPTH. Fails when Xvfb is not installed or does not
    // start.
    static Expected<std::unique_ptr<XvfbServer>> Start(const std::string& screen);

    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // ":N", for the DISPLAY variable or a connection.
    const std::string& Display() const { return display; }

    // Starts a window manager on the display and waits until it has taken charge of it.
    Expected<void> StartWindowManager(const std::vector<std::string>& command);

    // Ends the server (and what runs on it) now, as a crash of the display would.
    void Stop();

  private:
    XvfbServer() = default;

    int server = -1;  // process ids
    std::vector<int> clients;
    std::string display;
};

}  // namespace tarnwick
