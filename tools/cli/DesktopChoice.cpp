/*
 * Opens the desktop that a command works on and hides its kind behind one interface. Open maps the
 * chosen kind to a small owner class: the simulated one holds a whole practice scene, the others
 * take over a desktop that was created just before them. A kind that this build or platform lacks
 * is refused at run time with a one-line reason, so the option can list the same names everywhere.
 */
#include "tools/cli/DesktopChoice.h"

#include "practice/PracticeScene.h"
#include "tools/cli/CommandLine.h"

#ifdef TARNWICK_HAVE_X11
#include "platform/x11/X11Desktop.h"
#endif
#ifdef _WIN32
#include "platform/win32/Win32Desktop.h"
#endif

namespace tarnwick {

namespace {

// The desktop is part of the scene, so a reference from Get is good only as long as this object
// lives.
class SimulatedCommandDesktop final : public CommandDesktop {
  public:
    SimulatedCommandDesktop() : scene(TableSettings{}, PageOptions{}) {}
    Desktop& Get() override { return scene.desktop; }
    std::string Failure() const override { return {}; }

  private:
    PracticeScene scene;
};

#ifdef TARNWICK_HAVE_X11
class X11CommandDesktop final : public CommandDesktop {
  public:
    explicit X11CommandDesktop(std::unique_ptr<X11Desktop> opened) : desktop(std::move(opened)) {}
    Desktop& Get() override { return *desktop; }
    std::string Failure() const override { return desktop->Failure(); }

  private:
    std::unique_ptr<X11Desktop> desktop;
};
#endif

// The Windows desktop is always there for a program that runs on it.
class NativeCommandDesktop final : public CommandDesktop {
  public:
    explicit NativeCommandDesktop(std::unique_ptr<Desktop> opened) : desktop(std::move(opened)) {}
    Desktop& Get() override { return *desktop; }
    std::string Failure() const override { return {}; }

  private:
    std::unique_ptr<Desktop> desktop;
};

}  // namespace

void AddDesktopOption(CommandLine& commandLine, DesktopKind& kind, std::string_view text) {
    commandLine.AddChoice("--desktop", kind, DesktopKindFromName, "sim, x11 or win32", "KIND",
                          text);
}

Expected<std::unique_ptr<CommandDesktop>> CommandDesktop::Open(DesktopKind kind) {
    if (kind == DesktopKind::Simulated) {
        return std::unique_ptr<CommandDesktop>(std::make_unique<SimulatedCommandDesktop>());
    }
    if (kind == DesktopKind::Win32) {
#ifdef _WIN32
        return std::unique_ptr<CommandDesktop>(
            std::make_unique<NativeCommandDesktop>(std::make_unique<Win32Desktop>()));
#else
        return Fail("the win32 desktop is there only on Windows");
#endif
    }
#ifdef TARNWICK_HAVE_X11
    // Whatever is neither simulated nor win32 ends up here. An error from opening the display goes
    // to the caller unchanged, so the wrapper below is built only around an opened desktop.
    Expected<std::unique_ptr<X11Desktop>> desktop = X11Desktop::Open({});
    if (!desktop) {
        return std::move(desktop).TakeError();
    }
    return std::unique_ptr<CommandDesktop>(
        std::make_unique<X11CommandDesktop>(std::move(desktop).Value()));
#else
    return Fail("this build has no X11 support (configure with TARNWICK_X11=ON)");
#endif
}

}  // namespace tarnwick
