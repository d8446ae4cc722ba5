/*
 * Talks to the table server over a real local socket and checks the raw answers. Requests are
 * written as plain bytes, so a test can send two at once or leave one unfinished, which a proper
 * HTTP client would not do. Each test then looks at both the answer and whether the connection
 * stays open.
 */
#include <gtest/gtest.h>

#include <QTcpSocket>
#include <QTest>
#include <string>

#include "tools/table/TableServer.h"

namespace tarnwick {
namespace {

// A server on a free port and one connection to it, spoken to in raw bytes.
struct Connection {
    TableServer server{TableSettings{}, ResultsLog(), {}};
    QTcpSocket socket;
    std::string host;

    Connection() {
        std::string error;
        EXPECT_TRUE(server.Listen(0, error)) << error;
        // The port is chosen by the system, so the Host value can be built only after listening.
        host = "127.0.0.1:" + std::to_string(server.Port());
        socket.connectToHost(QHostAddress::LocalHost, server.Port());
        EXPECT_TRUE(
            QTest::qWaitFor([this] { return socket.state() == QTcpSocket::ConnectedState; }));
    }

    void Send(const std::string& bytes) {
        socket.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    // Everything received until `count` answers are complete or the peer closed.
    std::string Receive(int count) {
        std::string received;
        const bool done = QTest::qWaitFor([&] {
            received += socket.readAll().toStdString();
            int answers = 0;
            // The whole text is searched again on each poll, so the count restarts at zero; an
            // answer counts from its status line on.
            for (std::size_t at = 0; (at = received.find("HTTP/1.1 ", at)) != std::string::npos;
                 ++at) {
                ++answers;
            }
            return answers >= count || socket.state() == QTcpSocket::UnconnectedState;
        });
        EXPECT_TRUE(done) << "no answer in time; received: " << received;
        return received + socket.readAll().toStdString();
    }
};

TEST(TableServerTest, AnswersRequestsInTurnOnOneConnection) {
    Connection connection;
    // Both requests go out in one write. The first names the server's own host, the second a
    // foreign one, which is refused without closing the connection.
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
    // The filler alone is as long as the limit and no blank line ends the head, so the server has
    // to refuse before the request is complete.
    connection.Send("GET / HTTP/1.1\r\nHost: " + connection.host +
                    "\r\nX: " + std::string(MaxRequestHeadBytes, 'a'));
    const std::string answer = connection.Receive(1);
    EXPECT_EQ(answer.find("HTTP/1.1 431 Request Header Fields Too Large"), 0u);
    EXPECT_NE(answer.find("Connection: close"), std::string::npos);
    // The answer can arrive before the close does, hence the separate wait.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return connection.socket.state() == QTcpSocket::UnconnectedState; }));
}

}  // namespace
}  // namespace tarnwick
