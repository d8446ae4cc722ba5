#pragma once

#include <cstddef>
#include <map>
#include <string>

namespace tarnwick {

// One HTTP/1.1 request as the table's page server takes it: small, with a body only when
// Content-Length gives one (no chunked bodies; the page never sends them).
struct HttpRequest {
    std::string method;
    std::string path;                            // the target up to '?'
    std::string query;                           // after '?', undecoded
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
    bool keepAlive = true;  // HTTP/1.1 without "Connection: close"

    // The header's value, empty when the request has none.
    std::string Header(const std::string& lowerCaseName) const;
};

// Request line and headers together; a longer head is refused.
inline constexpr std::size_t MaxRequestHeadBytes = 8192;
// The page's bodies are a few numbers; anything longer is refused.
inline constexpr std::size_t MaxRequestBodyBytes = 256;

struct HttpParse {
    enum class Outcome { NeedMore, Complete, Refused };
    Outcome outcome = Outcome::NeedMore;
    int status = 0;  // Refused: the status to answer with before closing the connection
};

// Takes the first whole request off the front of `buffer` (the bytes received so far on a
// connection) into `request`. NeedMore leaves the buffer as it is; Refused gives the status
// for a malformed or oversized request, whose connection is then closed.
HttpParse ParseHttpRequest(std::string& buffer, HttpRequest& request);

}  // namespace tarnwick
