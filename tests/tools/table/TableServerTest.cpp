#include <gtest/gtest.h>

#include <QTcpSocket>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "tools/table/TableServer.h"

namespace tarnwick {
namespace {

// A server on a free port and one connection to it, spoken to in raw bytes.
struct Connection {
    TableServer server;
    QTcpSocket socket;
    std::string host;

    explicit Connection(ConnectionLimits limits = {})
        : server(TableSettings{}, ResultsLog(), {}, limits) {
        const Expected<void> listening = server.Listen(0);
        EXPECT_TRUE(listening) << listening.ErrorText();
        host = "127.0.0.1:" + std::to_string(server.Port());
        socket.connectToHost(QHostAddress::LocalHost, server.Port());
        EXPECT_TRUE(
            QTest::qWaitFor([this] { return socket.state() == QTcpSocket::ConnectedState; }));
    }

    void Send(const std::string& bytes) {
        socket.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    // Everything received until `count` answers are complete or the peer closed; `watch`
    // runs at every look.
    std::string Receive(
        int count, const std::function<void()>& watch = [] {},
        std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
        std::string received;
        const bool done = QTest::qWaitFor(
            [&] {
                watch();
                received += socket.readAll().toStdString();
                return Answers(received) >= count || socket.state() == QTcpSocket::UnconnectedState;
            },
            static_cast<int>(timeout.count()));
        EXPECT_TRUE(done) << "no answer in time; received: " << received.substr(0, 200);
        return received + socket.readAll().toStdString();
    }

    // Answers begin with their status line; a frame's pixels cannot hold one, as every
    // fourth byte of them is 0xFF.
    static int Answers(const std::string& received) {
        int answers = 0;
        for (std::size_t at = 0; (at = received.find("HTTP/1.1 ", at)) != std::string::npos; ++at) {
            ++answers;
        }
        return answers;
    }
};

TEST(TableServerTest, AnswersRequestsInTurnOnOneConnection) {
    Connection connection;
    connection.Send("GET /state HTTP/1.1\r\nHost: " + connection.host +
                    "\r\n\r\nGET /state HTTP/1.1\r\nHost: evil.example\r\n\r\n");
    const std::string answers = connection.Receive(2);
    EXPECT_EQ(answers.find("HTTP/1.1 200 OK"), 0u);
    EXPECT_NE(answers.find("\"gamesPlayed\":0"), std::string::npos);
    EXPECT_NE(answers.find("HTTP/1.1 403 Forbidden"), std::string::npos);
    EXPECT_EQ(connection.socket.state(), QTcpSocket::ConnectedState);
}

TEST(TableServerTest, ClosesTheConnectionAfterRefusingAnOversizedRequest) {
    Connection connection;
    connection.Send("GET / HTTP/1.1\r\nHost: " + connection.host +
                    "\r\nX: " + std::string(MaxRequestHeadBytes, 'a'));
    const std::string answer = connection.Receive(1);
    EXPECT_EQ(answer.find("HTTP/1.1 431 Request Header Fields Too Large"), 0u);
    EXPECT_NE(answer.find("Connection: close"), std::string::npos);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return connection.socket.state() == QTcpSocket::UnconnectedState; }));
}

TEST(TableServerTest, AnswersAClientThatDoesNotReadOnlyAsItTakesTheAnswers) {
    // One answer may wait unsent at a time.
    Connection connection(ConnectionLimits{.maxUnsentBytes = 1});
    // The client's Qt takes little off the wire by itself, so that unread answers stay with
    // the server; the requests together are longer than the server reads ahead.
    connection.socket.setReadBufferSize(1 << 20);
    constexpr int Requests = 20;
    const std::string request = "GET /frame?have=0 HTTP/1.1\r\nHost: " + connection.host +
                                "\r\nX-Padding: " + std::string(1000, 'p') + "\r\n\r\n";
    std::string requests;
    for (int i = 0; i < Requests; ++i) {
        requests += request;
    }
    connection.Send(requests);

    std::int64_t mostUnsent = 0;
    const std::string answers = connection.Receive(
        Requests, [&] { mostUnsent = std::max(mostUnsent, connection.server.UnsentBytes()); },
        std::chrono::seconds(30));
    ASSERT_EQ(Connection::Answers(answers), Requests);
    // Every answer is a whole frame of the same size: the first one's head and body.
    const std::size_t length = answers.find("Content-Length: ") + 16;
    const auto answerBytes = static_cast<std::int64_t>(answers.find("\r\n\r\n") + 4 +
                                                       std::stoul(answers.substr(length, 12)));
    EXPECT_GT(mostUnsent, 0);
    EXPECT_LE(mostUnsent, answerBytes + 1);
    EXPECT_EQ(connection.socket.state(), QTcpSocket::ConnectedState);
}

TEST(TableServerTest, ClosesAConnectionThatGoesQuietOrNeverEndsItsRequest) {
    struct Case {
        std::string name;
        std::string bytes;  // after "GET /state HTTP/1.1\r\nHost: <host>"
        bool dribble;       // then a byte more at every look
        int answers;
    };
    const Case cases[] = {
        {"quiet after an answer", "\r\n\r\n", false, 1},
        {"half a request", "\r\n", false, 0},
        {"a header that grows byte by byte", "\r\nX: ", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Connection connection(ConnectionLimits{.idleTimeout = std::chrono::milliseconds(100)});
        connection.Send("GET /state HTTP/1.1\r\nHost: " + connection.host + c.bytes);
        const std::string answers = connection.Receive(c.answers + 1, [&] {
            if (c.dribble && connection.socket.state() == QTcpSocket::ConnectedState) {
                connection.Send("a");
            }
        });
        EXPECT_EQ(Connection::Answers(answers), c.answers);
        EXPECT_EQ(connection.socket.state(), QTcpSocket::UnconnectedState);
    }
}

}  // namespace
}  // namespace tarnwick
