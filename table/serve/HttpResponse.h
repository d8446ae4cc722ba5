#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tarnwick {

// An answer of the table's page server. Every answer carries its length, so that a
// connection can stay open for the page's next poll.
struct HttpResponse {
    int status = 200;
    std::string contentType = "text/plain; charset=utf-8";
    std::vector<std::pair<std::string, std::string>> headers;  // beside the standard ones
    std::string body;
    bool close = false;  // the server closes the connection after this answer

    // A short plain-text answer for `status` (its reason phrase and a line saying why).
    static HttpResponse Error(int status, const std::string& why);

    // The bytes sent on the wire.
    std::string Serialise() const;
};

// "OK", "Not Found", ...
const char* ReasonPhrase(int status);

}  // namespace tarnwick
