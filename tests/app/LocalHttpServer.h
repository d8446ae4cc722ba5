#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QMap>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <utility>

namespace tarnwick::test {

// A small HTTP server on 127.0.0.1 and a port of the system's choosing, for tests of the
// ticker's download. It answers each path as it was told to, on the test's event loop.
class LocalHttpServer {
  public:
    struct Answer {
        QByteArray status = "200 OK";
        QByteArray extraHeaders;  // each line ended by "\r\n"
        QByteArray body;
        // Takes the request and never answers, for time-outs.
        bool silent = false;
    };
    static Answer File(QByteArray body) { return {"200 OK", {}, std::move(body), false}; }
    static Answer Redirect(const QByteArray& location) {
        return {"302 Found", "Location: " + location + "\r\n", {}, false};
    }
    static Answer Silent() { return {{}, {}, {}, true}; }

    LocalHttpServer() {
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this] {
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                Serve(socket);
            }
        });
    }

    bool Listening() const { return server.isListening(); }
    QString Url(const QString& path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server.serverPort()).arg(path);
    }
    void Set(const QByteArray& path, Answer answer) { answers[path] = std::move(answer); }
    int Requests() const { return requests; }

  private:
    void Serve(QTcpSocket* socket) {
        socket->setParent(&server);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            QByteArray& request = pending[socket];
            request += socket->readAll();
            if (!request.contains("\r\n\r\n")) {
                return;
            }
            ++requests;
            const QByteArray path = request.split(' ').value(1);
            pending.remove(socket);
            const Answer answer = answers.value(path, Answer{"404 Not Found", {}, {}, false});
            if (answer.silent) {
                return;
            }
            socket->write("HTTP/1.1 " + answer.status +
                          "\r\nContent-Length: " + QByteArray::number(answer.body.size()) +
                          "\r\nConnection: close\r\n" + answer.extraHeaders + "\r\n" + answer.body);
            socket->disconnectFromHost();
        });
    }

    QTcpServer server;
    QMap<QByteArray, Answer> answers;
    QMap<QTcpSocket*, QByteArray> pending;
    int requests = 0;
};

}  // namespace tarnwick::test
