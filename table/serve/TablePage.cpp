/*
 * Serves the practice table to a browser page and keeps track of what that page shows. Advance
 * moves the session on and repaints; a changed picture gets a new version, and the view behind it
 * is remembered. Handle checks and routes requests: the page polls for frames by naming the
 * version it has, and posts its presses. That named version also selects the view ShownTruth
 * describes, so the truth matches the picture in the browser, which may be older than the newest
 * one.
 */
#include "table/serve/TablePage.h"

#include <algorithm>
#include <cstring>
#include <sstream>

#include "base/ParseNumber.h"
#include "table/TableTruth.h"
#include "table/serve/TablePageHtml.h"

namespace tarnwick {

namespace {

// Pixel ratios kept for /state: enough to see a zoom and its reset, never unbounded.
constexpr std::size_t MaxPixelRatios = 32;
// Limits each kept ratio's text, as the count above limits their number.
constexpr std::size_t MaxPixelRatioText = 32;
// Browsers zoom from a quarter to a few times over; a ratio beyond these is no page's.
constexpr double MinPixelRatio = 0.25;
constexpr double MaxPixelRatio = 8.0;
// Frames whose truth is kept: a second of a flight, far more than the page lags behind.
constexpr std::size_t RecentFrames = 64;

// The value of `name` in a query "a=1&b=2"; nullopt when absent.
std::optional<std::string> QueryValue(const std::string& query, const std::string& name) {
    std::istringstream fields(query);
    for (std::string field; std::getline(fields, field, '&');) {
        // The size test makes the look at the next character valid, and the '=' keeps "dp" from
        // matching "dpr=2". The first match wins, and "have=" gives an empty value, not nullopt.
        if (field.size() > name.size() && field.compare(0, name.size(), name) == 0 &&
            field[name.size()] == '=') {
            return field.substr(name.size() + 1);
        }
    }
    return std::nullopt;
}

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    // The sizes must be compared first, because std::equal reads as many characters of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The painter's blue, green, red, unused bytes as the canvas's red, green, blue, alpha.
std::string ToRgba(const PixelBuffer& pixels) {
    std::string rgba(static_cast<std::size_t>(pixels.width) * pixels.height * 4, '\0');
    auto* out = reinterpret_cast<std::uint8_t*>(rgba.data());
    for (std::int32_t y = 0; y < pixels.height; ++y) {
        const std::uint8_t* in = pixels.Row(y);
        for (std::int32_t x = 0; x < pixels.width; ++x, in += 4, out += 4) {
            // Input bytes 10, 20, 30, 0 become 30, 20, 10, 255. Alpha is set to opaque here
            // because the input's fourth byte carries no meaning.
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
            out[3] = 0xFF;
        }
    }
    return rgba;
}

HttpResponse NoContent() {
    HttpResponse response;
    response.status = 204;
    return response;
}

}  // namespace

TablePage::TablePage(const TableSettings& settings, std::uint16_t port, std::uint32_t now,
                     CanvasScaling scaling)
    : port(port), scaling(scaling), session(settings, now) {
    // The skin must be set before the first painting below, which gives early requests a picture
    // to fetch.
    page.skin = settings.skin;
    Advance(now);
}

std::vector<GameRecord> TablePage::Advance(std::uint32_t now) {
    std::vector<GameRecord> records = session.Advance(now);
    const TableView view = session.Table().View();
    PixelBuffer next = TablePainter::PaintPage(view, page);
    // Comparing the pixels keeps the version unchanged while nothing visible moves, so polls can
    // be answered without a body. The view kept for a version is therefore the one from when its
    // picture first appeared.
    if (next.bytes != painted.bytes) {
        painted = std::move(next);
        ++frameVersion;
        recentViews.emplace_back(frameVersion, view);
        // After version 100 is added, versions 37 to 100 remain.
        if (recentViews.size() > RecentFrames) {
            recentViews.pop_front();
        }
    }
    return records;
}

HttpResponse TablePage::Handle(const HttpRequest& request, std::uint32_t now) {
    // Comes before the routing, so a request under another host name gets 403 whatever its path.
    if (!IsOwnHost(request.Header("host"))) {
        return HttpResponse::Error(403,
                                   "this server answers only to 127.0.0.1:" + std::to_string(port) +
                                       " and localhost:" + std::to_string(port));
    }
    struct Route {
        const char* path;
        const char* method;
    };
    static constexpr Route Routes[] = {
        {"/", "GET"}, {"/frame", "GET"}, {"/state", "GET"}, {"/press", "POST"}, {"/miss", "POST"}};
    // Each path stands in the table once, so the path alone picks the route, and a wrong method
    // can be told apart from an unknown page.
    const auto route = std::find_if(std::begin(Routes), std::end(Routes),
                                    [&](const Route& r) { return request.path == r.path; });
    if (route == std::end(Routes)) {
        return HttpResponse::Error(404, "no such page");
    }
    if (request.method != route->method) {
        HttpResponse refused = HttpResponse::Error(405, request.path + " takes " + route->method);
        refused.headers.emplace_back("Allow", route->method);
        return refused;
    }
    // A page of another site may post here by this server's own name; browsers say
    // where such a post comes from.
    if (request.method == "POST" && request.headers.contains("origin") &&
        !IsOwnOrigin(request.Header("origin"))) {
        return HttpResponse::Error(403, "posts are taken only from the table's own page");
    }
    if (request.path == "/") {
        HttpResponse response;
        response.contentType = "text/html; charset=utf-8";
        response.body = TablePageHtml(scaling);
        return response;
    }
    if (request.path == "/frame") {
        return Frame(request);
    }
    if (request.path == "/state") {
        return State();
    }
    if (request.path == "/press") {
        return Press(request, now);
    }
    // "/miss": a press on the page beside the picture.
    ++pressesOutside;
    return NoContent();
}

HttpResponse TablePage::Frame(const HttpRequest& request) {
    // A missing value is parsed as empty text, so absent and unreadable versions share one answer.
    const std::optional<std::uint64_t> have =
        ParseNumber<std::uint64_t>(QueryValue(request.query, "have").value_or(""));
    if (!have) {
        return HttpResponse::Error(400, "/frame needs have=V, the version the page shows");
    }
    if (const std::optional<std::string> ratio = QueryValue(request.query, "dpr")) {
        if (ratio->size() > MaxPixelRatioText ||
            !ParseNumberIn<double>(*ratio, MinPixelRatio, MaxPixelRatio)) {
            return HttpResponse::Error(400,
                                       "dpr must be the page's device pixel ratio, a number from "
                                       "0.25 to 8");
        }
        // Only a repeat of the latest ratio is dropped: 1, 1.5, 1 keeps all three, which shows the
        // zoom and its reset. Ratios are compared as text, and once the list is full new ones are
        // ignored.
        if ((pixelRatios.empty() || pixelRatios.back() != *ratio) &&
            pixelRatios.size() < MaxPixelRatios) {
            pixelRatios.push_back(*ratio);
        }
    }
    // A version this server never sent (the page outlived an earlier server) shows nothing
    // of ours: it gets the frame.
    shownVersion = *have <= frameVersion ? *have : 0;
    // The shown version was recorded just above for either answer. A frame sent now counts as
    // shown only when a later poll names it.
    if (*have == frameVersion) {
        return NoContent();
    }
    HttpResponse response;
    response.contentType = "application/octet-stream";
    // The body is bare pixels, so the page needs the size from these headers, and the version to
    // name in its next poll.
    response.headers = {{VersionHeader, std::to_string(frameVersion)},
                        {WidthHeader, std::to_string(painted.width)},
                        {HeightHeader, std::to_string(painted.height)}};
    response.body = ToRgba(painted);
    return response;
}

HttpResponse TablePage::Press(const HttpRequest& request, std::uint32_t now) {
    std::istringstream fields(request.body);
    std::string edge;
    std::string xText;
    std::string yText;
    std::string rest;
    // Exactly three words are needed: the read of a fourth must fail, so "down 10 20 5" is
    // refused.
    const bool wellFormed =
        (fields >> edge >> xText >> yText) && !(fields >> rest) && (edge == "down" || edge == "up");
    const std::optional<std::int32_t> pressX = ParseNumber<std::int32_t>(xText);
    const std::optional<std::int32_t> pressY = ParseNumber<std::int32_t>(yText);
    if (!wellFormed || !pressX || !pressY) {
        return HttpResponse::Error(400, "a press is \"down X Y\" or \"up X Y\"");
    }
    const std::int32_t x = *pressX;
    const std::int32_t y = *pressY;
    // The last valid position is one less than the width or height of the newest picture, which
    // may be newer than the one the page shows.
    if (x < 0 || y < 0 || x >= painted.width || y >= painted.height) {
        return HttpResponse::Error(400, "the press lies outside the page's picture");
    }
    // As in the window, the press of the button is the click; its release does nothing.
    if (edge == "down") {
        ++presses;
        // Page coordinates become game-area ones: with the area's left edge at 100, a press at 130
        // arrives as 30. A press in the margin is passed on too, and can have negative
        // coordinates.
        session.Press({x - page.areaLeft, y - page.areaTop}, now);
    }
    return NoContent();
}

// Reports the newest version beside the one the page last named, so a script can tell whether the
// browser has caught up.
HttpResponse TablePage::State() const {
    HttpResponse response;
    response.contentType = "application/json";
    response.body = Json{
        {"frame", frameVersion},
        {"shown", shownVersion},
        {"presses", presses},
        {"pressesOutside", pressesOutside},
        {"gamesPlayed", session.Counters().gamesPlayed},
        {"tokens", session.Counters().ShownTokens()},
        {"best", session.Counters().bestTokens},
        {"pixelRatios",
         pixelRatios}}.dump();
    return response;
}

// Gives nullopt when no kept view has the shown version, for instance after 64 newer pictures have
// pushed it out.
std::optional<Json> TablePage::ShownTruth() const {
    for (const auto& [version, view] : recentViews) {
        if (version == shownVersion) {
            return TableTruth(view, false);
        }
    }
    return std::nullopt;
}

// The port must be present and match; for port 8080, "LOCALHOST:8080" passes and "localhost" alone
// does not.
bool TablePage::IsOwnHost(const std::string& host) const {
    const std::string suffix = ":" + std::to_string(port);
    return EqualsIgnoringCase(host, "127.0.0.1" + suffix) ||
           EqualsIgnoringCase(host, "localhost" + suffix);
}

bool TablePage::IsOwnOrigin(const std::string& origin) const {
    return origin.starts_with("http://") && IsOwnHost(origin.substr(7));
}

}  // namespace tarnwick
