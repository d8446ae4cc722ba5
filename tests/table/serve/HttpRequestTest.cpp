/*
 * Feeds raw bytes to the HTTP parser and compares a response's serialised text. The parser works
 * on a buffer that may hold part of a request, exactly one or several: a complete request is cut
 * off the front, an unfinished one leaves the buffer as it was, and a bad one is refused with a
 * status code. The caller can therefore keep appending received bytes and call again.
 */
#include <gtest/gtest.h>

#include <string>

#include "table/serve/HttpRequest.h"
#include "table/serve/HttpResponse.h"

namespace tarnwick {
namespace {

using Outcome = HttpParse::Outcome;

// The body "down 5 60" is 9 bytes long and runs straight into the next GET, so just the length
// tells where one request ends.
TEST(HttpRequestTest, TakesOneRequestOffTheFrontAndLeavesTheNext) {
    std::string buffer =
        "POST /press?x=1 HTTP/1.1\r\nHost: 127.0.0.1:8631\r\nCONTENT-length:  9 \r\n\r\n"
        "down 5 60GET /state HTTP/1.1\r\nHost: localhost:8631\r\nConnection: close\r\n\r\n";
    HttpRequest request;
    ASSERT_EQ(ParseHttpRequest(buffer, request).outcome, Outcome::Complete);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/press");
    EXPECT_EQ(request.query, "x=1");
    // Header names are looked up in lower case however they were sent, and spaces around the value
    // are gone: "  9 " reads as "9".
    EXPECT_EQ(request.Header("host"), "127.0.0.1:8631");
    EXPECT_EQ(request.Header("content-length"), "9");
    EXPECT_EQ(request.body, "down 5 60");
    EXPECT_TRUE(request.keepAlive);

    // The same request object is used again, so the body and keepAlive of the first request must
    // be replaced.
    ASSERT_EQ(ParseHttpRequest(buffer, request).outcome, Outcome::Complete);
    EXPECT_EQ(request.path, "/state");
    EXPECT_EQ(request.body, "");
    EXPECT_FALSE(request.keepAlive);
    EXPECT_TRUE(buffer.empty());
}

TEST(HttpRequestTest, WaitsForTheWholeHeadAndBody) {
    const std::string whole =
        "POST /press HTTP/1.1\r\nHost: a\r\nContent-Length: 8\r\n\r\nup 10 20";
    // The cuts fall before the first byte, inside the request line, halfway through the blank line
    // that ends the head, and one byte short of the body's end.
    for (std::size_t cut :
         {std::size_t{0}, std::size_t{10}, whole.find("\r\n\r\n") + 2, whole.size() - 1}) {
        SCOPED_TRACE(cut);
        std::string buffer = whole.substr(0, cut);
        HttpRequest request;
        EXPECT_EQ(ParseHttpRequest(buffer, request).outcome, Outcome::NeedMore);
        // The buffer has to stay untouched, or the bytes received next would be added to a damaged
        // start.
        EXPECT_EQ(buffer, whole.substr(0, cut));
    }
}

TEST(HttpRequestTest, RefusesMalformedAndOversizedRequests) {
    struct Case {
        std::string name;
        std::string bytes;
        int status;
    };
    // The value alone is as long as the head may be, so with the request line in front the limit
    // is passed.
    const std::string longValue(MaxRequestHeadBytes, 'a');
    // A body that is too long is refused from its stated length, before a byte of it arrives. The
    // twenty-digit length does not fit 64 bits and must end as 413 as well, not wrap round to a
    // small number. The unfinished long head must be refused at once, since waiting for its end
    // would let the buffer grow.
    const Case cases[] = {
        {"no version", "GET /\r\n\r\n", 400},
        {"two spaces", "GET  / HTTP/1.1\r\n\r\n", 400},
        {"absolute target", "GET http://evil/ HTTP/1.1\r\n\r\n", 400},
        {"other protocol", "GET / HTTP/2.0\r\n\r\n", 400},
        {"header without colon", "GET / HTTP/1.1\r\nHost a\r\n\r\n", 400},
        {"two hosts", "GET / HTTP/1.1\r\nHost: a\r\nhost: b\r\n\r\n", 400},
        {"chunked body", "POST /press HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", 501},
        {"length not a number", "POST /press HTTP/1.1\r\nContent-Length: 9x\r\n\r\n", 400},
        {"negative length", "POST /press HTTP/1.1\r\nContent-Length: -1\r\n\r\n", 400},
        {"body too long", "POST /press HTTP/1.1\r\nContent-Length: 257\r\n\r\n", 413},
        {"length overflows", "POST /press HTTP/1.1\r\nContent-Length: 99999999999999999999\r\n\r\n",
         413},
        {"head too long, unfinished", "GET / HTTP/1.1\r\nX: " + longValue, 431},
        {"head too long, finished", "GET / HTTP/1.1\r\nX: " + longValue + "\r\n\r\n", 431},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string buffer = c.bytes;
        HttpRequest request;
        const HttpParse parse = ParseHttpRequest(buffer, request);
        EXPECT_EQ(parse.outcome, Outcome::Refused);
        EXPECT_EQ(parse.status, c.status);
    }
}

// HTTP/1.1 keeps the connection unless told to close it, and HTTP/1.0 closes it unless told to
// keep it. The header's value is matched in any case, as "Close" shows.
TEST(HttpRequestTest, KeepAliveFollowsTheVersionAndTheConnectionHeader) {
    struct Case {
        std::string head;
        bool keepAlive;
    };
    const Case cases[] = {
        {"GET / HTTP/1.1\r\n\r\n", true},
        {"GET / HTTP/1.1\r\nConnection: Close\r\n\r\n", false},
        {"GET / HTTP/1.0\r\n\r\n", false},
        {"GET / HTTP/1.0\r\nConnection: keep-alive\r\n\r\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.head);
        std::string buffer = c.head;
        HttpRequest request;
        ASSERT_EQ(ParseHttpRequest(buffer, request).outcome, Outcome::Complete);
        EXPECT_EQ(request.keepAlive, c.keepAlive);
    }
}

TEST(HttpResponseTest, CarriesItsLengthAndHeaders) {
    HttpResponse response = HttpResponse::Error(405, "/press takes POST");
    response.headers.emplace_back("Allow", "POST");
    response.close = true;
    // The length counts the body with its line feed: 18 for the reason, 2 for the colon and space,
    // 17 for the detail and 1 for the line end make 38. Added headers come after the fixed ones
    // and before Connection.
    EXPECT_EQ(response.Serialise(),
              "HTTP/1.1 405 Method Not Allowed\r\n"
              "Content-Type: text/plain; charset=utf-8\r\n"
              "Content-Length: 38\r\n"
              "Cache-Control: no-store\r\n"
              "X-Content-Type-Options: nosniff\r\n"
              "Allow: POST\r\n"
              "Connection: close\r\n"
              "\r\n"
              "Method Not Allowed: /press takes POST\n");
}

}  // namespace
}  // namespace tarnwick
