/*
 * Drives the practice table's web page through its request handler, with requests built in memory
 * and a clock moved by hand, so no socket or waiting is involved. Presses arrive in page pixels
 * and have to reach the game shifted by the game area's offset. Frame polls work in both
 * directions: the page names the version it shows, the answer brings a newer picture if there is
 * one, and the named version decides which truth counts as shown. Most refusals are checked twice,
 * by status and by the state they must leave alone.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "table/TableGeometry.h"
#include "table/TablePainter.h"
#include "table/serve/TablePage.h"

namespace tarnwick {
namespace {

using namespace TableGeometry;

constexpr std::uint16_t Port = 8631;
// 24 and 120 are the game area's offset from the page's left and top edge. They are written out
// here, so a changed default offset makes the size checks fail.
constexpr std::int32_t PageWidth = 24 + GameAreaWidth + PageMarginRight;
constexpr std::int32_t PageHeight = 120 + GameAreaHeight + PageMarginBottom;

// Builds what the parser would hand over: path and query split at the question mark, header names
// in lower case. The Host is one the page accepts, so a test changes it just where the host
// matters.
HttpRequest Request(const std::string& method, const std::string& target,
                    const std::string& body = "") {
    HttpRequest request;
    request.method = method;
    const std::size_t question = target.find('?');
    // Without a question mark the position is npos, and substr then takes the whole target.
    request.path = target.substr(0, question);
    request.query = question == std::string::npos ? "" : target.substr(question + 1);
    request.headers["host"] = "127.0.0.1:" + std::to_string(Port);
    request.body = body;
    return request;
}

// Gives an empty string for a header that is not there, which the tests use to check that Allow is
// absent. The name has to match in case.
std::string Header(const HttpResponse& response, const std::string& name) {
    for (const auto& [key, value] : response.headers) {
        if (key == name) {
            return value;
        }
    }
    return "";
}

// A page on a clock the test moves by hand, at the board of deal 1 in columns.
struct ClockedPage {
    // Must stay above page: members are initialised in the order they are declared, and page is
    // given this value.
    std::uint32_t now = 5000;
    TablePage page{TableSettings{1, TableLayout::Columns}, Port, now};

    // One Advance over the three spans added together has to take the table all the way to the
    // board. Until then there may be no game for a test to look at.
    void SkipToBoard() {
        now += PracticeTable::SplashMs + PracticeTable::LoadingMs + PracticeTable::FlightMs;
        page.Advance(now);
    }
    HttpResponse Send(const HttpRequest& request) { return page.Handle(request, now); }
};

// An unknown path gives 404 whatever the method, while a known path with the wrong method gives
// 405 and names the right one in Allow. HEAD gets no special treatment as a kind of GET.
TEST(TablePageTest, AnswersOnlyTheKnownPathsWithTheirMethods) {
    struct Case {
        std::string method;
        std::string target;
        int status;
        std::string allow;
    };
    const Case cases[] = {
        {"GET", "/", 200, ""},
        {"GET", "/state", 200, ""},
        {"GET", "/frame?have=0", 200, ""},
        {"POST", "/miss", 204, ""},
        {"POST", "/press", 400, ""},  // known, but without a press in its body
        {"GET", "/index.html", 404, ""},
        {"GET", "/../etc/passwd", 404, ""},
        {"POST", "/", 405, "GET"},
        {"HEAD", "/", 405, "GET"},
        {"GET", "/press", 405, "POST"},
        {"DELETE", "/frame", 405, "GET"},
        {"PUT", "/miss", 405, "POST"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method + " " + c.target);
        // A new page for each case, so no case sees the effect of another.
        ClockedPage table;
        const HttpResponse response = table.Send(Request(c.method, c.target));
        EXPECT_EQ(response.status, c.status);
        EXPECT_EQ(Header(response, "Allow"), c.allow);
    }
}

TEST(TablePageTest, ThePageNamesTheGameAndNeedsNothingFromElsewhere) {
    ClockedPage table;
    const HttpResponse page = table.Send(Request("GET", "/"));
    EXPECT_EQ(page.contentType, "text/html; charset=utf-8");
    EXPECT_NE(page.body.find("<title>Golf Solitaire - Tarnwick practice table</title>"),
              std::string::npos);
    // With no web address and no src attribute in it, the page has nothing to fetch its parts from
    // by those means.
    EXPECT_EQ(page.body.find("http:"), std::string::npos);
    EXPECT_EQ(page.body.find("https:"), std::string::npos);
    EXPECT_EQ(page.body.find("src="), std::string::npos);
}

// At display scales other than 1 the reader needs each page pixel as a block of whole
// screen pixels; only the smoothed page leaves the browser its own filtering.
TEST(TablePageTest, TheCanvasIsPixelatedUnlessSmoothed) {
    // Returns the whole page text for a scaling, not just the canvas's style.
    const auto canvasStyle = [](CanvasScaling scaling) {
        TablePage page{TableSettings{}, Port, 0, scaling};
        return page.Handle(Request("GET", "/"), 0).body;
    };
    EXPECT_NE(canvasStyle(CanvasScaling::Pixelated).find("image-rendering: pixelated"),
              std::string::npos);
    const std::string smoothed = canvasStyle(CanvasScaling::Smoothed);
    EXPECT_EQ(smoothed.find("image-rendering"), std::string::npos);
    // Shows that the canvas is still there, so the missing style above does not come from an empty
    // or broken page.
    EXPECT_NE(smoothed.find("<canvas id=\"table\""), std::string::npos);
}

// Host has to be one of the page's own names with its exact port, and an Origin, where one is
// sent, has to be the page's own as well. A request without Origin passes. The two own names may
// be mixed: a page opened as localhost may post to 127.0.0.1.
TEST(TablePageTest, RefusesOtherHostsAndForeignPosts) {
    struct Case {
        std::string name;
        std::string host;    // "-" for none
        std::string origin;  // "" for none
        std::string method;
        std::string path;
        int status;
    };
    const Case cases[] = {
        {"own address", "127.0.0.1:8631", "", "GET", "/state", 200},
        {"own name, any case", "LocalHost:8631", "", "GET", "/state", 200},
        {"no Host", "-", "", "GET", "/state", 403},
        {"rebound name", "evil.example:8631", "", "GET", "/state", 403},
        {"other port", "127.0.0.1:8632", "", "GET", "/state", 403},
        {"no port", "127.0.0.1", "", "GET", "/state", 403},
        {"port prefix", "127.0.0.1:86310", "", "GET", "/state", 403},
        {"own origin", "127.0.0.1:8631", "http://localhost:8631", "POST", "/miss", 204},
        {"foreign origin", "127.0.0.1:8631", "http://evil.example", "POST", "/miss", 403},
        {"opaque origin", "127.0.0.1:8631", "null", "POST", "/miss", 403},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClockedPage table;
        HttpRequest request = Request(c.method, c.path);
        if (c.host == "-") {
            request.headers.erase("host");
        } else {
            request.headers["host"] = c.host;
        }
        if (!c.origin.empty()) {
            request.headers["origin"] = c.origin;
        }
        EXPECT_EQ(table.Send(request).status, c.status);
    }
    // The status alone does not show that the refusal came before the miss was counted, so the
    // count is checked too.
    ClockedPage table;
    HttpRequest foreign = Request("POST", "/miss");
    foreign.headers["origin"] = "http://evil.example";
    table.Send(foreign);
    EXPECT_EQ(table.page.PressesOutside(), 0);
}

TEST(TablePageTest, APressReachesTheTableAtThePagePixelItNames) {
    // The stock card takes presses on exactly its pixels: one off at any edge shows a
    // mapping from page to game area that is shifted.
    const PageOptions page;
    struct Case {
        std::int32_t x;
        std::int32_t y;
        std::string edge;
        bool deals;
    };
    // The first two cases are the card's opposite corners, the last pixels that still count. The
    // next four lie one pixel outside its left, top, right and bottom edge.
    const Case cases[] = {
        {StockX, StockY, "down", true},
        {StockX + CardWidth - 1, StockY + CardHeight - 1, "down", true},
        {StockX - 1, StockY, "down", false},
        {StockX, StockY - 1, "down", false},
        {StockX + CardWidth, StockY + 10, "down", false},
        {StockX + 10, StockY + CardHeight, "down", false},
        {StockX + 10, StockY + 10, "up", false},  // the table acts on the press alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.edge << " " << c.x << "," << c.y);
        ClockedPage table;
        table.SkipToBoard();
        // Read before the press, so the check holds for any stock size: a deal takes exactly one
        // card from it.
        const std::int32_t stockBefore = table.page.Session().Table().Game()->StockLeft();
        const HttpResponse response =
            table.Send(Request("POST", "/press",
                               c.edge + " " + std::to_string(page.areaLeft + c.x) + " " +
                                   std::to_string(page.areaTop + c.y)));
        // A press beside the card is still a valid point on the picture, so it is answered like
        // one that deals.
        EXPECT_EQ(response.status, 204);
        EXPECT_EQ(table.page.Session().Table().Game()->StockLeft(),
                  stockBefore - (c.deals ? 1 : 0));
        // Presses beside the card count too, while releases do not.
        EXPECT_EQ(table.page.Presses(), c.edge == "down" ? 1 : 0);
    }
}

TEST(TablePageTest, RefusesPressesThatAreNotAPointOnThePicture) {
    // A body is exactly three parts: a lower-case edge word and two whole numbers. Points run from
    // 0 to PageWidth - 1 and PageHeight - 1, so the sizes themselves are already outside.
    // 99999999999 is more than 32 bits hold and must be refused, not cut down to some point on the
    // page.
    const std::string bodies[] = {
        "",
        "down",
        "down 10",
        "down 10 20 30",
        "press 10 20",
        "DOWN 10 20",
        "down ten 20",
        "down 10.5 20",
        "down -1 20",
        "down 10 -1",
        "down " + std::to_string(PageWidth) + " 20",
        "down 10 " + std::to_string(PageHeight),
        "down 99999999999 20",
    };
    for (const std::string& body : bodies) {
        SCOPED_TRACE(body);
        ClockedPage table;
        // Goes to the board first, where a press taken by mistake could change the stock.
        table.SkipToBoard();
        const std::int32_t stockBefore = table.page.Session().Table().Game()->StockLeft();
        EXPECT_EQ(table.Send(Request("POST", "/press", body)).status, 400);
        EXPECT_EQ(table.page.Session().Table().Game()->StockLeft(), stockBefore);
        EXPECT_EQ(table.page.Presses(), 0);
    }
    // The counterpart of the two size cases above: the last pixel in the bottom right corner is
    // accepted, even while the splash is showing.
    ClockedPage table;
    EXPECT_EQ(table
                  .Send(Request("POST", "/press",
                                "down " + std::to_string(PageWidth - 1) + " " +
                                    std::to_string(PageHeight - 1)))
                  .status,
              204);
}

TEST(TablePageTest, SendsAFrameOnlyWhenThePageShowsAnOlderOne) {
    ClockedPage table;
    // Version 0 is older than the first frame, so a page that has shown nothing yet gets a picture
    // at once.
    const HttpResponse first = table.Send(Request("GET", "/frame?have=0&dpr=1.100000023841858"));
    ASSERT_EQ(first.status, 200);
    EXPECT_EQ(first.contentType, "application/octet-stream");
    EXPECT_EQ(Header(first, "X-Frame-Width"), std::to_string(PageWidth));
    EXPECT_EQ(Header(first, "X-Frame-Height"), std::to_string(PageHeight));
    // Four bytes a pixel and no padding between rows. It also keeps the offsets below inside the
    // body.
    ASSERT_EQ(first.body.size(), static_cast<std::size_t>(PageWidth) * PageHeight * 4);
    const std::string version = Header(first, "X-Frame-Version");
    EXPECT_EQ(version, std::to_string(table.page.FrameVersion()));

    // The painter's blue, green, red bytes as red, green, blue, opaque.
    const PixelBuffer painted =
        TablePainter::PaintPage(table.page.Session().Table().View(), PageOptions{});
    // The first pixel, one near the middle and the last. An offset must be a multiple of 4 to
    // begin a pixel; for the middle one that needs an even number of pixels on the page.
    for (std::size_t at : {std::size_t{0}, first.body.size() / 2 + 8, first.body.size() - 4}) {
        SCOPED_TRACE(at);
        const std::uint8_t* bgr = painted.bytes.data() + at;
        EXPECT_EQ(static_cast<std::uint8_t>(first.body[at]), bgr[2]);
        EXPECT_EQ(static_cast<std::uint8_t>(first.body[at + 1]), bgr[1]);
        EXPECT_EQ(static_cast<std::uint8_t>(first.body[at + 2]), bgr[0]);
        EXPECT_EQ(static_cast<std::uint8_t>(first.body[at + 3]), 0xFF);
    }

    // Polling with the current version does two things: there is nothing newer to send, and the
    // page has now confirmed that it shows this frame.
    EXPECT_EQ(table.Send(Request("GET", "/frame?have=" + version + "&dpr=1")).status, 204);
    EXPECT_EQ(table.page.ShownVersion(), table.page.FrameVersion());
    ASSERT_TRUE(table.page.ShownTruth().has_value());

    // The splash gives way to the loading screen: a new frame, but the truth stays that of
    // the splash the page still shows until it says otherwise.
    const Json splash = *table.page.ShownTruth();
    EXPECT_EQ(splash["screen"], "splash");
    table.now += PracticeTable::SplashMs;
    table.page.Advance(table.now);
    EXPECT_EQ(*table.page.ShownTruth(), splash);
    // Sending the new picture is not enough to change the truth, because this poll still names the
    // old version.
    const HttpResponse loading = table.Send(Request("GET", "/frame?have=" + version));
    EXPECT_EQ(loading.status, 200);
    EXPECT_EQ(*table.page.ShownTruth(), splash);
    // Now the page names the loading frame as its own, and the truth moves on with it.
    table.Send(Request("GET", "/frame?have=" + Header(loading, "X-Frame-Version")));
    EXPECT_EQ((*table.page.ShownTruth())["screen"], "loading");

    const HttpResponse state = table.Send(Request("GET", "/state"));
    // The ratios are kept as the text the page sent, in order of arrival. The polls in between
    // carried no dpr and added nothing.
    EXPECT_NE(state.body.find(R"("pixelRatios":["1.100000023841858","1"])"), std::string::npos);
}

TEST(TablePageTest, RefusesFramePollsWithoutAVersionOrWithAStrangeRatio) {
    // The version is required and must be a number; dpr may be left out, but once given it has to
    // be a plain finite number from 0.25 to 8. The long 1.000...1 lies inside that range and is
    // refused all the same. 0.2499 and 8.001 lie just beyond the two limits, and 1e400 is too
    // large for a double.
    const std::string targets[] = {
        "/frame",
        "/frame?have=",
        "/frame?have=x",
        "/frame?have=1&dpr=",
        "/frame?have=1&dpr=abc",
        "/frame?have=1&dpr=0",
        "/frame?have=1&dpr=-1",
        "/frame?have=1&dpr=1.0000000000000000000000000000001",
        "/frame?have=1&dpr=inf",
        "/frame?have=1&dpr=-inf",
        "/frame?have=1&dpr=infinity",
        "/frame?have=1&dpr=nan",
        "/frame?have=1&dpr=1e400",
        "/frame?have=1&dpr=0.2499",
        "/frame?have=1&dpr=8.001",
    };
    for (const std::string& target : targets) {
        SCOPED_TRACE(target);
        ClockedPage table;
        EXPECT_EQ(table.Send(Request("GET", target)).status, 400);
        // The list must still be empty: a refused ratio is not recorded.
        EXPECT_NE(table.Send(Request("GET", "/state")).body.find(R"("pixelRatios":[])"),
                  std::string::npos);
    }
}

// Both limits belong to the range, so 0.25 and 8 themselves are taken.
TEST(TablePageTest, TakesPixelRatiosFromAQuarterToEight) {
    for (const std::string ratio : {"0.25", "1", "2.625", "8"}) {
        SCOPED_TRACE(ratio);
        ClockedPage table;
        EXPECT_EQ(table.Send(Request("GET", "/frame?have=0&dpr=" + ratio)).status, 200);
        // The searched text stops after the ratio without its closing quote, so it checks how the
        // first entry begins.
        EXPECT_NE(table.Send(Request("GET", "/state")).body.find(R"("pixelRatios":[")" + ratio),
                  std::string::npos);
    }
}

}  // namespace
}  // namespace tarnwick
