/*
 * Starts the real program on a private X server and checks that its main window appears with the
 * right caption and size. The test opens its own connection to the same display and polls the
 * window list until the caption turns up. RunningApp ties the process to a scope, so the program
 * is ended before the desktop connection and the server go away.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/x11/X11Desktop.h"
#include "platform/x11/XvfbServer.h"
#include "tests/support/SkipUnlessCi.h"
#include "tests/support/WaitFor.h"

extern char** environ;

namespace tarnwick {
namespace {

// The real program, started on a private display and ended by its process id.
class RunningApp {
  public:
    RunningApp(const std::string& display, const std::filesystem::path& ini) {
        // The two settings made here replace the inherited ones, which the loop leaves out so that
        // neither name appears twice.
        std::vector<std::string> env = {"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb"};
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string_view text = *entry;
            if (!text.starts_with("DISPLAY=") && !text.starts_with("QT_QPA_PLATFORM=")) {
                env.emplace_back(text);
            }
        }
        std::vector<std::string> args = {TARNWICK_APP_PATH, "--config",  ini.string(),
                                         "--no-ticker",     "--desktop", "x11"};
        // These hold pointers into the strings of args and env, so neither list may change between
        // here and the spawn. Both arrays must end in a null pointer.
        std::vector<char*> argv, envp;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        for (std::string& entry : env) {
            envp.push_back(entry.data());
        }
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) {
            pid = -1;
        }
    }
    ~RunningApp() {
        // A failed start leaves pid at -1, and kill with -1 would signal every process this user
        // may signal.
        if (pid > 0) {
            kill(pid, SIGTERM);
            // Waits for the program to end, so it is gone before the test removes its folder, and
            // leaves no zombie.
            waitpid(pid, nullptr, 0);
        }
    }
    bool Started() const { return pid > 0; }

  private:
    pid_t pid = -1;
};

TEST(AppWindowX11Test, TheWindowAppearsWithItsCaptionAndSize) {
    Expected<std::unique_ptr<XvfbServer>> started = XvfbServer::Start("1920x1080x24");
    if (!started) {
        TARNWICK_SKIP_UNLESS_CI("no private X server: " << started.ErrorText());
    }
    const std::unique_ptr<XvfbServer> server = std::move(started).Value();
    // The process id keeps test runs at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tarnwick-app-x11-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path ini = folder / "ReruZidavodov.ini";
    // The temporary stream closes at the end of this statement, so the settings are on disk before
    // the program starts.
    std::ofstream(ini) << "[OPTIONS]\nAlwaysOnTop=0\n";

    std::optional<WindowInfo> found;
    {
        Expected<std::unique_ptr<X11Desktop>> opened = X11Desktop::Open({server->Display(), true});
        ASSERT_TRUE(opened) << opened.ErrorText();
        const std::unique_ptr<X11Desktop> desktop = std::move(opened).Value();
        RunningApp app(server->Display(), ini);
        ASSERT_TRUE(app.Started());
        test::WaitFor([&] {
            for (const WindowInfo& window : desktop->ListTopLevelWindows()) {
                if (window.title == "Tarnwick 2.2 - Pogo Version" && window.visible) {
                    found = window;
                    return true;
                }
            }
            return false;
        });
    }
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(found) << "the window did not appear";
    // No window manager here: the window's rectangle is its own, the menu bar over the
    // skin's 227 x 328.
    EXPECT_EQ(found->rect.right - found->rect.left, 227);
    // What is left of the height after the skin's 328 is the menu bar, whose exact height depends
    // on font and style, so only a range is checked.
    const int menuBar = found->rect.bottom - found->rect.top - 328;
    EXPECT_GT(menuBar, 0);
    EXPECT_LT(menuBar, 60);
}

}  // namespace
}  // namespace tarnwick
