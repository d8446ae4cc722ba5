/*
 * Runs one program to its end and turns the outcome into a number or an error message.
 * RunChildProcess builds the argument and environment strings, has Pointers present them as the
 * null-ended arrays posix_spawn expects, lets the child open its two output files and then blocks
 * until it ends.
 */
#include "platform/ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

extern char** environ;

namespace tarnwick {

namespace {

// The child's environment: ours, less the removed and replaced names, plus the set ones.
std::vector<std::string> ChildEnvironment(const ChildProcessRequest& request) {
    // Only the text before '=' is compared, so removing PATH leaves PATH_EXTRA alone. A name both
    // removed and set ends up with the set value.
    const auto changed = [&request](std::string_view entry) {
        const std::string_view name = entry.substr(0, entry.find('='));
        return std::find(request.unsetVariables.begin(), request.unsetVariables.end(), name) !=
                   request.unsetVariables.end() ||
               std::any_of(request.setVariables.begin(), request.setVariables.end(),
                           [name](const auto& set) { return set.first == name; });
    };
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (!changed(*entry)) {
            entries.emplace_back(*entry);
        }
    }
    for (const auto& [name, value] : request.setVariables) {
        entries.push_back(name + "=" + value);
    }
    return entries;
}

// The pointers lead into the strings themselves, so `texts` must outlive the result and stay
// unchanged until the spawn is done.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// Ties the release of the actions to the scope, so the early returns in RunChildProcess free them
// too. A copy would destroy them twice.
class SpawnActions {
  public:
    SpawnActions() { posix_spawn_file_actions_init(&actions); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
    posix_spawn_file_actions_t* Get() { return &actions; }

  private:
    posix_spawn_file_actions_t actions;
};

}  // namespace

Expected<int> RunChildProcess(const ChildProcessRequest& request) {
    std::vector<std::string> arguments{request.program.string()};
    arguments.insert(arguments.end(), request.arguments.begin(), request.arguments.end());
    std::vector<std::string> environment = ChildEnvironment(request);
    std::vector<char*> argv = Pointers(arguments);
    std::vector<char*> envp = Pointers(environment);

    SpawnActions actions;
    constexpr int flags = O_WRONLY | O_CREAT | O_TRUNC;
    posix_spawn_file_actions_addopen(actions.Get(), STDOUT_FILENO, request.outputFile.c_str(),
                                     flags, 0644);
    posix_spawn_file_actions_addopen(actions.Get(), STDERR_FILENO, request.errorFile.c_str(), flags,
                                     0644);
    pid_t child = 0;
    // posix_spawn returns the error number itself instead of setting errno, and takes the program
    // as a path without searching PATH.
    const int started = posix_spawn(&child, request.program.c_str(), actions.Get(), nullptr,
                                    argv.data(), envp.data());
    if (started != 0) {
        return Fail("cannot start " + request.program.string() + ": " + std::strerror(started));
    }
    int status = 0;
    // A signal can interrupt the wait; giving up then would leave the child running and unreaped.
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            return Fail("lost " + request.program.string() + ": " + std::strerror(errno));
        }
    }
    // An exit code of 3 gives 3. A child killed by SIGKILL (9) gives 137, which looks the same as
    // a program returning 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace tarnwick
