/*
 * Puts the C output streams into binary mode and, on request, points those that lead nowhere at
 * the console of the process that started this one.
 */
#include "platform/StandardStreams.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

namespace tarnwick {

void UseBinaryStandardStreams() {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

namespace {
bool SentNowhere(DWORD stream) {
    const HANDLE handle = GetStdHandle(stream);
    return handle == nullptr || handle == INVALID_HANDLE_VALUE ||
           GetFileType(handle) == FILE_TYPE_UNKNOWN;
}
}  // namespace

void JoinStartingConsole() {
    const bool output = SentNowhere(STD_OUTPUT_HANDLE);
    const bool error = SentNowhere(STD_ERROR_HANDLE);
    if ((!output && !error) || !AttachConsole(ATTACH_PARENT_PROCESS)) {
        return;
    }
    // A stream already redirected to a file or pipe keeps it: with only stderr leading nowhere,
    // only stderr is reopened.
    if (output) {
        std::freopen("CONOUT$", "w", stdout);
    }
    if (error) {
        std::freopen("CONOUT$", "w", stderr);
    }
}

}  // namespace tarnwick
