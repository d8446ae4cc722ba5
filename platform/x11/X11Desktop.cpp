#include "platform/x11/X11Desktop.h"

#include <chrono>
#include <thread>

#include "platform/x11/X11Capture.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11Input.h"
#include "platform/x11/X11Windows.h"

namespace tarnwick {

struct X11Desktop::Parts {
    Parts(std::unique_ptr<X11Connection> openConnection, bool allowSharedMemory)
        : connection(std::move(openConnection)),
          windows(*connection),
          capture(*connection, allowSharedMemory),
          input(*connection) {}

    std::unique_ptr<X11Connection> connection;
    X11Windows windows;
    X11Capture capture;
    X11Input input;
};

Expected<std::unique_ptr<X11Desktop>> X11Desktop::Open(const Options& options) {
    Expected<std::unique_ptr<X11Connection>> connection = X11Connection::Open(options.display);
    if (!connection) {
        return std::move(connection).TakeError();
    }
    return std::unique_ptr<X11Desktop>(new X11Desktop(
        std::make_unique<Parts>(std::move(connection).Value(), options.allowSharedMemory)));
}

X11Desktop::X11Desktop(std::unique_ptr<Parts> madeParts) : parts(std::move(madeParts)) {}

X11Desktop::~X11Desktop() = default;

std::string X11Desktop::Failure() const {
    return parts->connection->Failure();
}

X11Desktop::CaptureMethod X11Desktop::ActiveCaptureMethod() const {
    return parts->capture.ActiveMethod() == X11Capture::Method::SharedMemory
               ? CaptureMethod::SharedMemory
               : CaptureMethod::GetImage;
}

WindowId X11Desktop::DesktopWindow() const {
    return parts->connection->Root();
}

std::vector<WindowInfo> X11Desktop::ListTopLevelWindows() const {
    return parts->windows.ListTopLevel();
}

std::vector<WindowInfo> X11Desktop::ListChildWindows(WindowId parent) const {
    return parts->windows.ListDescendants(parent);
}

std::optional<WindowInfo> X11Desktop::QueryWindow(WindowId window) const {
    return parts->windows.Query(window);
}

bool X11Desktop::IsWindow(WindowId window) const {
    return parts->windows.Query(window).has_value();
}

WindowId X11Desktop::WindowFromPoint(Point screen) const {
    return parts->windows.AtPoint(screen);
}

WindowId X11Desktop::ForegroundWindow() const {
    return parts->windows.Foreground();
}

void X11Desktop::BringToFront(WindowId window) {
    parts->windows.BringToFront(window);
}

bool X11Desktop::CaptureScreen(const Rect& screen, PixelBuffer& out) const {
    return parts->capture.Capture(screen, out);
}

int X11Desktop::ColourDepth() const {
    return parts->capture.BitsPerPixel();
}

Size X11Desktop::ScreenSize() const {
    const xcb_screen_t& screen = parts->connection->Screen();
    return {screen.width_in_pixels, screen.height_in_pixels};
}

bool X11Desktop::SendMouse(const MouseInput& mouse) {
    return parts->input.SendMouse(mouse);
}

bool X11Desktop::SendKey(const KeyInput& key) {
    return parts->input.SendKey(key);
}

Point X11Desktop::CursorPosition() const {
    return parts->input.CursorPosition();
}

bool X11Desktop::IsPrimaryButtonHeld() const {
    return parts->input.IsPrimaryButtonHeld();
}

bool X11Desktop::AreButtonsSwapped() const {
    return parts->input.AreButtonsSwapped();
}

std::uint32_t X11Desktop::TickCount() const {
    // Truncating to 32 bits gives the wrap-around that callers already allow for.
    const auto sinceBoot = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(sinceBoot).count());
}

void X11Desktop::Sleep(std::uint32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace tarnwick
