/*
 * Cuts HTTP requests out of the bytes a connection has received so far. The caller appends bytes
 * and calls the parser again while it asks for more; every call starts from the front of the
 * buffer, so no parsing state is kept between calls. The head is checked first, then the body's
 * length, and only a complete request removes its bytes from the buffer.
 */
#include "table/serve/HttpRequest.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

#include "base/ParseNumber.h"

namespace tarnwick {

namespace {

constexpr std::string_view HeadEnd = "\r\n\r\n";
constexpr std::string_view LineEnd = "\r\n";

std::string Lower(std::string_view text) {
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // plain char above 127 may be.
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// An empty name fails, and so does one with a space, so a header written "Host : x" is refused.
bool IsToken(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '_' || c == '.';
    });
}

HttpParse Refuse(int status) {
    return {HttpParse::Outcome::Refused, status};
}

// Reads "METHOD TARGET HTTP/1.x"; false when the line is not of that form.
bool ParseRequestLine(std::string_view line, HttpRequest& request, bool& http11) {
    const std::size_t first = line.find(' ');
    // Without a first space, npos + 1 wraps to 0 and this search fails as well; both results are
    // tested before either is used.
    const std::size_t second = line.find(' ', first + 1);
    if (first == std::string_view::npos || second == std::string_view::npos ||
        line.find(' ', second + 1) != std::string_view::npos) {
        return false;
    }
    const std::string_view method = line.substr(0, first);
    const std::string_view target = line.substr(first + 1, second - first - 1);
    const std::string_view version = line.substr(second + 1);
    if (!IsToken(method) || target.empty() || target.front() != '/' ||
        (version != "HTTP/1.1" && version != "HTTP/1.0")) {
        return false;
    }
    http11 = version == "HTTP/1.1";
    request.method = std::string(method);
    const std::size_t question = target.find('?');
    // Without a question mark the count is npos, and the whole target becomes the path.
    request.path = std::string(target.substr(0, question));
    request.query =
        question == std::string_view::npos ? "" : std::string(target.substr(question + 1));
    return true;
}

}  // namespace

std::string HttpRequest::Header(const std::string& lowerCaseName) const {
    const auto found = headers.find(lowerCaseName);
    return found != headers.end() ? found->second : std::string();
}

HttpParse ParseHttpRequest(std::string& buffer, HttpRequest& request) {
    const std::size_t headEnd = buffer.find(HeadEnd);
    if (headEnd == std::string::npos) {
        return buffer.size() > MaxRequestHeadBytes ? Refuse(431) : HttpParse{};
    }
    // The limit includes the four bytes that end the head, so those bytes may start at 8188 at the
    // latest.
    if (headEnd + HeadEnd.size() > MaxRequestHeadBytes) {
        return Refuse(431);
    }
    // Clears what an earlier request left behind. If the body is still incomplete below, the
    // request stays partly filled and is parsed afresh next time.
    request = HttpRequest{};
    const std::string_view head(buffer.data(), headEnd);
    std::size_t lineEnd = head.find(LineEnd);
    bool http11 = false;
    if (!ParseRequestLine(head.substr(0, lineEnd), request, http11)) {
        return Refuse(400);
    }
    while (lineEnd != std::string_view::npos) {
        const std::size_t start = lineEnd + LineEnd.size();
        lineEnd = head.find(LineEnd, start);
        // On the last header lineEnd is npos; the count is then far too large, and substr cuts it
        // to the end of the head. A request without headers never enters the loop.
        const std::string_view line = head.substr(start, lineEnd - start);
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos || !IsToken(line.substr(0, colon))) {
            return Refuse(400);
        }
        // Names are lowered before the duplicate test, so "Host" and "HOST" count as the same
        // header.
        const std::string name = Lower(line.substr(0, colon));
        // Two Hosts or two lengths could be read differently by two readers: refuse them.
        if (request.headers.contains(name)) {
            return Refuse(400);
        }
        request.headers[name] = std::string(Trim(line.substr(colon + 1)));
    }
    if (request.headers.contains("transfer-encoding")) {
        return Refuse(501);
    }
    std::size_t bodyLength = 0;
    if (const std::string length = request.Header("content-length"); !length.empty()) {
        const std::optional<std::size_t> parsed = ParseNumber<std::size_t>(length);
        if (!parsed) {
            // Digits alone that make no size are a length beyond any: too large, not wrong.
            return Refuse(length.find_first_not_of("0123456789") == std::string::npos ? 413 : 400);
        }
        bodyLength = *parsed;
    }
    // Tested before waiting for the body, so an oversized one is refused on its announced length
    // instead of being collected.
    if (bodyLength > MaxRequestBodyBytes) {
        return Refuse(413);
    }
    const std::size_t bodyStart = headEnd + HeadEnd.size();
    if (buffer.size() < bodyStart + bodyLength) {
        return {};
    }
    request.body = buffer.substr(bodyStart, bodyLength);
    const std::string connection = Lower(request.Header("connection"));
    // HTTP/1.1 keeps the connection unless told to close it; HTTP/1.0 closes unless asked to keep
    // it.
    request.keepAlive = http11 ? connection != "close" : connection == "keep-alive";
    // Bytes after the body belong to the next request and stay at the front for the next call. The
    // head view points into this buffer and must not be used after the erase.
    buffer.erase(0, bodyStart + bodyLength);
    return {HttpParse::Outcome::Complete, 0};
}

}  // namespace tarnwick
