/*
 * Checks the ticker strip inside a small window, from the download of a ticker file to the text
 * drawn on screen. Start fetches an address from the local server; the strip then either shows the
 * joined items and keeps running, or stops and stays hidden, with LastError giving the reason if
 * something failed. Because the work goes on in the event loop, the tests wait on Running, Text or
 * the server's request count before they check anything.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <cstring>
#include <memory>

#include "app/TickerStrip.h"
#include "tests/app/LocalHttpServer.h"

namespace tarnwick {
namespace {

using test::LocalHttpServer;

constexpr int WaitMs = 5000;

// Builds one five-line record, and several can be joined into a file. The dates lie so far apart
// that the day of the test run falls between them.
QByteArray Item(const QByteArray& keyword, const QByteArray& text) {
    return "1/1/2000 12:00 AM\r\n12/31/2099 11:59 PM\r\n600\r\n" + keyword + "\r\n" + text + "\r\n";
}

class TickerStripTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.Listening());
        window.resize(227, 328);
        // The strip starts at 227 - 85 = 142 and is 83 wide, so it ends 2 pixels short of the
        // window's right edge.
        strip->setGeometry(227 - 85, 328 - 20, 83, 14);
        window.show();
    }

    LocalHttpServer server;
    QWidget window;
    // The window owns the strip as its parent and deletes it, so the fixture needs no clean-up of
    // its own.
    TickerStrip* strip = new TickerStrip(&window);
};

TEST_F(TickerStripTest, ShowsTheItemsOfADownloadedFileWhiteOnRed) {
    // The keyword is compared with its case: the item marked "pogo" is left out, and the other two
    // are joined with " ... ".
    server.Set("/tickertext/ticker.txt",
               LocalHttpServer::File(Item("POGO", "Hello") + Item("pogo", "never") +
                                     Item("ALL", "World")));
    strip->Start(server.Url("/tickertext/ticker.txt"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !strip->Text().isEmpty(); }, WaitMs))
        << strip->LastError().toStdString();
    EXPECT_EQ(strip->Text(), "Hello ... World");
    EXPECT_TRUE(strip->isVisible());
    EXPECT_TRUE(strip->Running());

    const QImage picture = strip->grab().toImage();
    EXPECT_EQ(picture.pixelColor(0, 0), TickerStrip::BackgroundColour);
    // Green tells the two colours apart, being high in white and low in red.
    bool textDrawn = false;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // The text's white, softened at its edges by the red behind it.
            textDrawn = textDrawn || picture.pixelColor(x, y).green() > 200;
        }
    }
    EXPECT_TRUE(textDrawn);

    strip->Stop();
    EXPECT_FALSE(strip->isVisible());
    EXPECT_FALSE(strip->Running());
    EXPECT_TRUE(strip->Text().isEmpty());
}

TEST_F(TickerStripTest, EndsWhenNothingIsLeftToShow) {
    server.Set("/none", LocalHttpServer::File(Item("pogo", "not for us")));
    strip->Start(server.Url("/none"));
    // The request count shows that the strip stopped after asking the server, not before.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return server.Requests() == 1 && !strip->Running(); }, WaitMs));
    EXPECT_FALSE(strip->isVisible());
    // A file whose items are all for others is no error.
    EXPECT_TRUE(strip->LastError().isEmpty());
}

TEST_F(TickerStripTest, FailuresLeaveTheStripHiddenWithTheReason) {
    server.Set("/empty", LocalHttpServer::File("12/24/2019 9:00 AM\r\n"));
    struct Case {
        QString url;
        const char* error;
    };
    for (const Case& c : {
             Case{"", ""},
             Case{"file:///etc/passwd", "Not an http or https address"},
             Case{server.Url("/missing"), "Failed to download ticker file"},
             Case{server.Url("/empty"), "Ticker file is empty"},
         }) {
        strip->Start(c.url);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !strip->Running(); }, WaitMs));
        // Only the beginning of the message is compared, so further detail may follow it.
        EXPECT_EQ(strip->LastError().left(std::strlen(c.error)).toStdString(), c.error)
            << c.url.toStdString() << ": " << strip->LastError().toStdString();
        EXPECT_FALSE(strip->isVisible()) << c.url.toStdString();
    }
}

TEST_F(TickerStripTest, DestroyedWhileDownloadingItLeavesNothingBehind) {
    server.Set("/silent", LocalHttpServer::Silent());
    strip->Start(server.Url("/silent"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.Requests() == 1; }, WaitMs));
    // A deleted QWidget takes itself off its parent's list, so the window will not delete it
    // again.
    delete strip;
    strip = nullptr;
    // Lets late network events arrive; a callback into the deleted strip would show up here as a
    // crash.
    QTest::qWait(200);
    SUCCEED();
}

}  // namespace
}  // namespace tarnwick
