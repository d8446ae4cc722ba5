#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tarnwick {

// Fetches one http or https address into memory with WinHTTP, on a thread of its own, so
// that the window never waits for the network. Nothing is cached or written to disk. The
// header names no Windows type.
class HttpFetch {
  public:
    struct Limits {
        std::size_t maxBytes = 64 * 1024;  // a longer answer is cut there, which is no error
        std::uint32_t timeoutMs = 10'000;  // for the whole fetch
        int maxRedirects = 5;              // followed only to http and https addresses
    };
    struct Result {
        bool ok = false;
        std::string bytes;
        std::string error;  // why it failed: the system's error, the server's status, time-out
    };

    HttpFetch();
    // A fetch under way goes on to its end on its own thread; its result is dropped.
    ~HttpFetch();
    HttpFetch(const HttpFetch&) = delete;
    HttpFetch& operator=(const HttpFetch&) = delete;

    // True for the addresses this fetches: http or https with a host.
    static bool IsFetchable(const std::string& url);
    // Starts fetching `url`, dropping any fetch under way. False, with nothing started, when
    // `url` is not fetchable.
    bool Start(const std::string& url, const Limits& limits);
    // The result once the fetch has ended, once; nothing while it runs or when none was
    // started.
    std::optional<Result> Take();
    bool Running() const;
    // Drops the fetch under way, if any: its result is never taken.
    void Cancel() { shared.reset(); }

  private:
    struct Shared;
    std::shared_ptr<Shared> shared;
};

}  // namespace tarnwick
