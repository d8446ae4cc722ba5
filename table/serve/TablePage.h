#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/GameJson.h"
#include "platform/PixelBuffer.h"
#include "table/PracticeTable.h"
#include "table/TablePainter.h"
#include "table/serve/GameRecord.h"
#include "table/serve/HttpRequest.h"
#include "table/serve/HttpResponse.h"
#include "table/serve/TablePageHtml.h"
#include "table/serve/TableSession.h"

namespace tarnwick {

// The practice table served as a web page: the same session, game and painter as the
// window, answering the page's requests. The page polls for frames, draws them one canvas
// pixel per page pixel and posts the presses of the mouse. Only requests addressed to
// this server by name (Host 127.0.0.1:port or localhost:port) are answered, so that
// another site cannot reach it through a name that resolves to this machine.
//
//   GET  /                 the page
//   GET  /frame?have=V&dpr=R  the page's picture as raw RGBA rows when its version is not V
//                          (else 204); V is what the page shows, R its device pixel ratio
//   GET  /state            JSON: frame versions, presses, counters, pixel ratios seen
//   POST /press            "down X Y" or "up X Y", page pixels; the table acts on "down"
//   POST /miss             a press on the page outside the picture
class TablePage {
  public:
    // Version headers of a frame answer, and its size.
    static constexpr const char* VersionHeader = "X-Frame-Version";
    static constexpr const char* WidthHeader = "X-Frame-Width";
    static constexpr const char* HeightHeader = "X-Frame-Height";

    TablePage(const TableSettings& settings, std::uint16_t port, std::uint32_t now,
              CanvasScaling scaling = CanvasScaling::Pixelated);

    // Moves the table on to `now` and paints it; the games that ended since the last call.
    std::vector<GameRecord> Advance(std::uint32_t now);
    HttpResponse Handle(const HttpRequest& request, std::uint32_t now);

    std::uint64_t FrameVersion() const { return frameVersion; }
    // The frame the page said it shows; 0 before its first poll.
    std::uint64_t ShownVersion() const { return shownVersion; }
    const TableSession& Session() const { return session; }
    std::int32_t Presses() const { return presses; }
    std::int32_t PressesOutside() const { return pressesOutside; }
    // What a reading of the game area must give while the page shows the frame it said it
    // shows (ShownVersion); nullopt before its first poll, or when the frame is older than
    // the recent frames the page keeps.
    std::optional<Json> ShownTruth() const;

  private:
    HttpResponse Frame(const HttpRequest& request);
    HttpResponse Press(const HttpRequest& request, std::uint32_t now);
    HttpResponse State() const;
    bool IsOwnHost(const std::string& host) const;
    bool IsOwnOrigin(const std::string& origin) const;

    std::uint16_t port;
    CanvasScaling scaling;
    PageOptions page;
    TableSession session;
    PixelBuffer painted;
    // The views of the last frames, newest last: the page shows a frame some polls after it
    // was painted, and a flight paints one every few milliseconds.
    std::deque<std::pair<std::uint64_t, TableView>> recentViews;
    std::uint64_t frameVersion = 0;
    std::uint64_t shownVersion = 0;
    std::int32_t presses = 0;
    std::int32_t pressesOutside = 0;
    std::vector<std::string> pixelRatios;  // each ratio the page reported, in order
};

}  // namespace tarnwick
