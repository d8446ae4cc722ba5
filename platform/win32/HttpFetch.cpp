/*
 * Downloads one address on a detached thread and hands the outcome over through a shared,
 * mutex-guarded record. Start checks and splits the address with Crack, makes a new record and
 * launches the thread, which runs Fetch and stores its result there. Take and Running look only at
 * the current record. Replacing or dropping that record is therefore enough to abandon a fetch,
 * since the thread keeps its own reference to the old one.
 */
#include "platform/win32/HttpFetch.h"

#include <windows.h>
// After windows.h, whose types it uses.
#include <winhttp.h>

#include <algorithm>
#include <mutex>
#include <thread>

#include "platform/win32/WideText.h"

namespace tarnwick {

// Owned jointly by the HttpFetch and its thread, so it lives until both have let go. The mutex
// guards the other two fields once the thread has started.
struct HttpFetch::Shared {
    std::mutex mutex;
    bool running = false;
    std::optional<Result> result;
};

namespace {

// The parts of an address, when it is http or https with a host.
struct Address {
    std::wstring host;
    std::wstring path;
    INTERNET_PORT port = 0;
    bool secure = false;
};

std::optional<Address> Crack(const std::string& url) {
    const std::wstring wide = WideFromUtf8(url);
    URL_COMPONENTS parts{};
    parts.dwStructSize = sizeof parts;
    // A length of -1 with a null pointer asks for a pointer into the given text instead of a copy.
    // Those parts are not zero-terminated, so they are copied by length below, while the wide text
    // still exists.
    parts.dwHostNameLength = static_cast<DWORD>(-1);
    parts.dwUrlPathLength = static_cast<DWORD>(-1);
    parts.dwExtraInfoLength = static_cast<DWORD>(-1);
    if (wide.empty() ||
        WinHttpCrackUrl(wide.c_str(), static_cast<DWORD>(wide.size()), 0, &parts) == FALSE) {
        return std::nullopt;
    }
    const bool web =
        parts.nScheme == INTERNET_SCHEME_HTTP || parts.nScheme == INTERNET_SCHEME_HTTPS;
    if (!web || parts.dwHostNameLength == 0) {
        return std::nullopt;
    }
    Address address;
    address.host.assign(parts.lpszHostName, parts.dwHostNameLength);
    address.path.assign(parts.lpszUrlPath, parts.dwUrlPathLength);
    if (parts.lpszExtraInfo != nullptr) {
        // The query comes back apart from the path and is joined on again: "/a" and "?b=1" give
        // "/a?b=1".
        address.path.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
    }
    if (address.path.empty()) {
        address.path = L"/";
    }
    address.port = parts.nPort;
    address.secure = parts.nScheme == INTERNET_SCHEME_HTTPS;
    return address;
}

std::string SystemError(const char* step) {
    return std::string(step) + " failed (error " + std::to_string(GetLastError()) + ")";
}

// Closes a WinHTTP handle when it goes.
struct Handle {
    // Locals are destroyed in reverse order, so in Fetch the request closes before its connection,
    // and that before the session.
    HINTERNET value = nullptr;
    ~Handle() {
        if (value != nullptr) {
            WinHttpCloseHandle(value);
        }
    }
};

// Blocks until the answer is read or a step fails. Only the last lines set ok; a failure while
// reading can leave partial bytes in the result, so check ok before using them.
HttpFetch::Result Fetch(const Address& address, const HttpFetch::Limits& limits) {
    HttpFetch::Result result;
    const ULONGLONG deadline = GetTickCount64() + limits.timeoutMs;
    Handle session{WinHttpOpen(L"Tarnwick", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY,
                               WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0)};
    if (session.value == nullptr) {
        result.error = SystemError("WinHttpOpen");
        return result;
    }
    const int timeout = static_cast<int>(limits.timeoutMs);
    WinHttpSetTimeouts(session.value, timeout, timeout, timeout, timeout);
    Handle connection{WinHttpConnect(session.value, address.host.c_str(), address.port, 0)};
    Handle request{connection.value == nullptr
                       ? nullptr
                       : WinHttpOpenRequest(connection.value, L"GET", address.path.c_str(), nullptr,
                                            WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES,
                                            address.secure ? WINHTTP_FLAG_SECURE : 0)};
    if (request.value == nullptr) {
        result.error = SystemError("WinHttpOpenRequest");
        return result;
    }
    DWORD redirects = static_cast<DWORD>(limits.maxRedirects);
    WinHttpSetOption(request.value, WINHTTP_OPTION_MAX_HTTP_AUTOMATIC_REDIRECTS, &redirects,
                     sizeof redirects);
    // WinHTTP follows redirects within these calls, so the status read below belongs to the last
    // answer.
    if (WinHttpSendRequest(request.value, WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA,
                           0, 0, 0) == FALSE ||
        WinHttpReceiveResponse(request.value, nullptr) == FALSE) {
        result.error = SystemError("the request");
        return result;
    }
    // If the query fails, status stays 0 and is refused by the range check below.
    DWORD status = 0;
    DWORD statusSize = sizeof status;
    WinHttpQueryHeaders(request.value, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                        WINHTTP_HEADER_NAME_BY_INDEX, &status, &statusSize,
                        WINHTTP_NO_HEADER_INDEX);
    if (status < 200 || status > 299) {
        result.error = "the server answered " + std::to_string(status);
        return result;
    }
    char buffer[8192];
    // Reaching maxBytes ends the loop as a success, with the rest of the answer left unread.
    while (result.bytes.size() < limits.maxBytes) {
        if (GetTickCount64() > deadline) {
            result.error = "timed out";
            return result;
        }
        DWORD read = 0;
        if (WinHttpReadData(request.value, buffer, sizeof buffer, &read) == FALSE) {
            result.error = SystemError("reading");
            return result;
        }
        // A successful read of zero bytes marks the end of the answer.
        if (read == 0) {
            break;
        }
        // Only what still fits is kept. With a limit of 10000, a first full read adds 8192 bytes
        // and a second at most 1808.
        result.bytes.append(buffer,
                            std::min<std::size_t>(read, limits.maxBytes - result.bytes.size()));
    }
    result.ok = true;
    return result;
}

}  // namespace

HttpFetch::HttpFetch() = default;

HttpFetch::~HttpFetch() = default;

bool HttpFetch::IsFetchable(const std::string& url) {
    // Uses the same check as Start, so the two agree on which addresses are accepted.
    return Crack(url).has_value();
}

bool HttpFetch::Start(const std::string& url, const Limits& limits) {
    const std::optional<Address> address = Crack(url);
    if (!address) {
        return false;
    }
    // A new shared record: a fetch still under way reports into the old one, which nobody
    // reads any more.
    shared = std::make_shared<Shared>();
    // No lock is needed yet, as the thread that shares this record does not exist.
    shared->running = true;
    // The thread captures copies of the record pointer, address and limits and never touches this
    // object, which may be destroyed while the fetch runs.
    std::thread([record = shared, target = *address, limits] {
        Result result = Fetch(target, limits);
        // The result and the flag change under one lock, so a caller that sees Running turn false
        // after a fetch finds its result ready to take.
        const std::lock_guard lock(record->mutex);
        record->result = std::move(result);
        record->running = false;
    }).detach();
    return true;
}

std::optional<HttpFetch::Result> HttpFetch::Take() {
    if (!shared) {
        return std::nullopt;
    }
    const std::lock_guard lock(shared->mutex);
    std::optional<Result> taken = std::move(shared->result);
    // A moved-from optional still counts as holding a value; without the reset a second Take would
    // return an emptied result.
    shared->result.reset();
    return taken;
}

bool HttpFetch::Running() const {
    // There is no record before the first Start or after Cancel.
    if (!shared) {
        return false;
    }
    const std::lock_guard lock(shared->mutex);
    return shared->running;
}

}  // namespace tarnwick
