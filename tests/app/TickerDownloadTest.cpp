/*
 * Runs TickerDownload against a local HTTP server and checks that each started download ends in
 * one Finished or one Failed signal, or in none after an abort or destruction. The server is told
 * what to answer for a path, Fetch starts the download and runs the event loop until a signal
 * arrives, and two spies record the signals. The spies count across fetches, so a test that
 * fetches repeatedly has to clear them in between.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <chrono>
#include <memory>

#include "app/TickerDownload.h"
#include "tests/app/LocalHttpServer.h"

namespace tarnwick {
namespace {

using test::LocalHttpServer;

// An upper bound rather than a delay: qWaitFor returns as soon as its condition holds.
constexpr int WaitMs = 5000;

class TickerDownloadTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(server.Listening()); }

    // Starts `download` on the server's `path` and waits for its end.
    void Fetch(const QString& path) {
        // A failed ASSERT leaves only this helper, not the calling test, so the tests check the
        // signal counts themselves.
        ASSERT_TRUE(download.Start(QUrl(server.Url(path))));
        ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() + failed.count() > 0; }, WaitMs));
        EXPECT_FALSE(download.Running());
    }
    // value(0) yields an empty default when no signal came, so a failed download compares unequal
    // instead of indexing out of range.
    QByteArray FinishedBytes() const { return finished.value(0).value(0).toByteArray(); }

    // Members are destroyed in reverse order: the spies go before the download they watch, and the
    // download before its server.
    LocalHttpServer server;
    // The short time limit lets the silent server's case fail well within WaitMs.
    TickerDownload download{nullptr, std::chrono::milliseconds{300}};
    QSignalSpy finished{&download, &TickerDownload::Finished};
    QSignalSpy failed{&download, &TickerDownload::Failed};
};

TEST_F(TickerDownloadTest, FetchesTheFileIntoMemory) {
    server.Set("/tickertext/ticker.txt", LocalHttpServer::File("12/24/2019 9:00 AM\r\nnews\r\n"));
    Fetch("/tickertext/ticker.txt");
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(failed.count(), 0);
    EXPECT_EQ(FinishedBytes(), "12/24/2019 9:00 AM\r\nnews\r\n");
}

TEST_F(TickerDownloadTest, ALongerFileIsCutAtItsLimit) {
    QByteArray body;
    // Counting numbers make the content differ along the file, so a cut that kept the wrong part
    // would show.
    for (int i = 0; body.size() < 3 * TickerDownload::MaxBytes; ++i) {
        body += QByteArray::number(i) + "\n";
    }
    server.Set("/big", LocalHttpServer::File(body));
    Fetch("/big");
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(FinishedBytes(), body.left(TickerDownload::MaxBytes));
}

TEST_F(TickerDownloadTest, FollowsRedirectsToWebAddressesOnly) {
    server.Set("/moved", LocalHttpServer::Redirect(server.Url("/file").toUtf8()));
    server.Set("/file", LocalHttpServer::File("here"));
    Fetch("/moved");
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(FinishedBytes(), "here");

    for (const QByteArray target : {"file:///etc/passwd", "ftp://127.0.0.1/x", "data:,here"}) {
        // Drops the signal of the successful fetch or of the previous round; otherwise the wait in
        // Fetch would be satisfied at once.
        finished.clear();
        server.Set("/elsewhere", LocalHttpServer::Redirect(target));
        Fetch("/elsewhere");
        EXPECT_EQ(finished.count(), 0) << target.constData();
        EXPECT_EQ(failed.count(), 1) << target.constData();
        failed.clear();
    }
}

TEST_F(TickerDownloadTest, FailsOnServerErrorsAndTimeOuts) {
    server.Set("/silent", LocalHttpServer::Silent());
    for (const char* path : {"/missing", "/silent"}) {
        Fetch(path);
        EXPECT_EQ(finished.count(), 0) << path;
        EXPECT_EQ(failed.count(), 1) << path;
        failed.clear();
    }
}

TEST_F(TickerDownloadTest, RefusesAddressesThatAreNotHttpOrHttps) {
    // Besides foreign schemes, the list holds a relative path and web addresses without a host.
    for (const char* url : {"", "file:///etc/passwd", "ftp://127.0.0.1/ticker.txt",
                            "javascript:alert(1)", "data:,news", "/tickertext/ticker.txt",
                            "http://", "https:///path", "mailto:someone@example.org"}) {
        EXPECT_FALSE(download.Start(QUrl(url))) << url;
        EXPECT_FALSE(download.Running()) << url;
    }
    // Runs the event loop for a moment, so that a signal queued by a refused start would be
    // counted.
    QTest::qWait(50);
    EXPECT_EQ(finished.count() + failed.count(), 0);
    EXPECT_TRUE(TickerDownload::IsFetchable(QUrl("https://example.org/tickertext/ticker.txt")));
}

TEST_F(TickerDownloadTest, EndsWithoutASignalWhenAbortedOrDestroyed) {
    server.Set("/silent", LocalHttpServer::Silent());
    ASSERT_TRUE(download.Start(QUrl(server.Url("/silent"))));
    // Waits until the request has reached the server, so the abort hits a download in progress.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.Requests() == 1; }, WaitMs));
    download.Abort();
    EXPECT_FALSE(download.Running());

    auto doomed = std::make_unique<TickerDownload>();
    bool signalled = false;
    QObject::connect(doomed.get(), &TickerDownload::Failed, [&] { signalled = true; });
    QObject::connect(doomed.get(), &TickerDownload::Finished, [&] { signalled = true; });
    ASSERT_TRUE(doomed->Start(QUrl(server.Url("/silent"))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.Requests() == 2; }, WaitMs));
    doomed.reset();
    // Outlasts the 300 ms limit of the aborted download, whose timer must not report a failure
    // afterwards.
    QTest::qWait(500);
    EXPECT_FALSE(signalled);
    EXPECT_EQ(finished.count() + failed.count(), 0);
}

}  // namespace
}  // namespace tarnwick
