/*
 * Runs an X server and its client programs as child processes and tracks them by process id. Start
 * spawns the server and learns its display number through a pipe; StartWindowManager needs that
 * number both for the child's DISPLAY and for its own connection. Each spawned id is stored before
 * the next step that can fail, so Stop, which the destructor also calls, can signal and reap the
 * process.
 */
#include "platform/x11/XvfbServer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/x11/X11Connection.h"

extern char** environ;

namespace tarnwick {

namespace {

// The descriptor on which Xvfb tells the display number it took, once it accepts clients.
constexpr int DisplayFd = 3;
constexpr auto WindowManagerWait = std::chrono::seconds(10);
constexpr auto PollInterval = std::chrono::milliseconds(20);
// At 20 ms a poll, the probe is shown again about every half second.
constexpr int PollsPerRemap = 25;

// Spawns `command` with `extraEnvironment` added; its process id, or why it cannot run.
Expected<pid_t> Spawn(const std::vector<std::string>& command,
                      const std::vector<std::string>& extraEnvironment,
                      posix_spawn_file_actions_t* actions) {
    assert(!command.empty());
    std::vector<char*> argv;
    for (const std::string& arg : command) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    // Any inherited DISPLAY is left out, so the only one the child can see is the one in
    // `extraEnvironment`.
    std::vector<std::string> environment(extraEnvironment);
    for (char** variable = environ; *variable != nullptr; ++variable) {
        if (std::strncmp(*variable, "DISPLAY=", 8) != 0) {
            environment.emplace_back(*variable);
        }
    }
    // Pointers are taken only once `environment` is complete, since growing the vector could move
    // its strings and leave them dangling.
    std::vector<char*> envp;
    for (std::string& variable : environment) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawnp returns the error number itself, so errno is not consulted.
    const int fault =
        posix_spawnp(&pid, command[0].c_str(), actions, nullptr, argv.data(), envp.data());
    if (fault != 0) {
        return Fail(command[0] + " cannot be started: " + std::strerror(fault) +
                    (fault == ENOENT ? " (is it installed?)" : ""));
    }
    return pid;
}

// Asks the process to end, then waits without a time limit so that no zombie stays. The guard
// matters because kill treats 0 and -1 as groups of processes, not as one id.
void End(pid_t pid) {
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
}

}  // namespace

Expected<std::unique_ptr<XvfbServer>> XvfbServer::Start(const std::string& screen) {
    int pipeEnds[2];
    // Both ends close on exec; only the copy that dup2 makes at DisplayFd stays open in the
    // server.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        return Fail(std::string("cannot make a pipe: ") + std::strerror(errno));
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], DisplayFd);
    Expected<pid_t> spawned = Spawn({"Xvfb", "-displayfd", std::to_string(DisplayFd), "-screen",
                                     "0", screen, "-nolisten", "tcp", "-noreset"},
                                    {}, &actions);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must be closed before reading, or a server that dies would never
    // bring the read loop to end of file.
    close(pipeEnds[1]);
    if (!spawned) {
        close(pipeEnds[0]);
        return std::move(spawned).TakeError();
    }
    std::unique_ptr<XvfbServer> result(new XvfbServer());
    // From here the object owns the process, so the failure return below also ends it through the
    // destructor.
    result->server = *spawned;
    // Blocks until the server is ready or has died (the pipe then closes empty).
    std::string number;
    char c = 0;
    while (read(pipeEnds[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    close(pipeEnds[0]);
    if (number.empty()) {
        return Fail("Xvfb did not start (screen " + screen + ")");
    }
    // If the server wrote "99" and a newline, the display is ":99".
    result->display = ":" + number;
    return result;
}

XvfbServer::~XvfbServer() {
    Stop();
}

Expected<void> XvfbServer::StartWindowManager(const std::vector<std::string>& command) {
    Expected<pid_t> spawned = Spawn(command, {"DISPLAY=" + display}, nullptr);
    if (!spawned) {
        return std::move(spawned).TakeError();
    }
    const pid_t pid = *spawned;
    // Recorded before anything else can fail: after a failed connection or a timeout the manager
    // stays listed until Stop ends it.
    clients.push_back(pid);
    Expected<std::unique_ptr<X11Connection>> opened = X11Connection::Open(display);
    if (!opened) {
        return std::move(opened).TakeError();
    }
    const std::unique_ptr<X11Connection> connection = std::move(opened).Value();
    // A manager names itself before it is ready to take new windows, so readiness is
    // proved with a probe window: shown again until the manager lists it as its client.
    xcb_connection_t* c = connection->Raw();
    const xcb_window_t probe = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, connection->Root(), 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    const auto managed = [&] {
        xcb_ewmh_get_windows_reply_t clients{};
        const xcb_get_property_cookie_t cookie =
            xcb_ewmh_get_client_list_stacking(connection->Ewmh(), connection->ScreenNumber());
        xcb_generic_error_t* fault = nullptr;
        bool listed = false;
        if (xcb_ewmh_get_client_list_stacking_reply(connection->Ewmh(), cookie, &clients, &fault) !=
            0) {
            listed = std::find(clients.windows, clients.windows + clients.windows_len, probe) !=
                     clients.windows + clients.windows_len;
            xcb_ewmh_get_windows_reply_wipe(&clients);
        }
        std::free(fault);
        return listed;
    };
    const auto deadline = std::chrono::steady_clock::now() + WindowManagerWait;
    for (int poll = 0; !managed(); ++poll) {
        // With WNOHANG, waitpid gives 0 while the manager still runs and its id once it has ended.
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            clients.pop_back();  // already reaped: its id may be reused, so never signal it
            return Fail(command[0] + " ended before it took charge of display " + display);
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return Fail(command[0] + " did not take charge of display " + display);
        }
        if (poll % PollsPerRemap == 0) {
            // Mapping a window that is already mapped does nothing, so it is unmapped first to
            // make a fresh request the manager can notice.
            xcb_unmap_window(c, probe);
            xcb_map_window(c, probe);
        }
        connection->Sync();
        std::this_thread::sleep_for(PollInterval);
    }
    xcb_destroy_window(c, probe);
    connection->Sync();
    return {};
}

void XvfbServer::Stop() {
    // Clients go before the server, while their display still exists. Clearing the list and
    // resetting `server` makes a second call harmless, as when the destructor follows an explicit
    // Stop.
    for (pid_t client : clients) {
        End(client);
    }
    clients.clear();
    End(server);
    server = -1;
}

}  // namespace tarnwick
