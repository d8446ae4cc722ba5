/*
 * Turns an answer into the bytes for the connection: status line, headers, a blank line, then the
 * body. The same phrase lookup serves the status line and the text of error answers.
 */
#include "table/serve/HttpResponse.h"

namespace tarnwick {

const char* ReasonPhrase(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 204:
            return "No Content";
        case 400:
            return "Bad Request";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 413:
            return "Content Too Large";
        case 431:
            return "Request Header Fields Too Large";
        case 501:
            return "Not Implemented";
        // A status without a case here would go out with its own number but this phrase, so a new
        // one needs its case.
        default:
            return "Internal Server Error";
    }
}

HttpResponse HttpResponse::Error(int status, const std::string& why) {
    HttpResponse response;
    response.status = status;
    // Error(404, "no such page") gives the body "Not Found: no such page" and a line end.
    response.body = std::string(ReasonPhrase(status)) + ": " + why + "\n";
    return response;
}

std::string HttpResponse::Serialise() const {
    std::string wire = "HTTP/1.1 " + std::to_string(status) + " " + ReasonPhrase(status) + "\r\n";
    wire += "Content-Type: " + contentType + "\r\n";
    // Counts bytes, not characters; the client finds the end of the body by it.
    wire += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    // Nothing the server sends is to be kept: every frame and state is of this moment.
    wire += "Cache-Control: no-store\r\n";
    wire += "X-Content-Type-Options: nosniff\r\n";
    for (const auto& [name, value] : headers) {
        wire += name + ": " + value + "\r\n";
    }
    wire += close ? "Connection: close\r\n" : "Connection: keep-alive\r\n";
    wire += "\r\n";
    wire += body;
    return wire;
}

}  // namespace tarnwick
