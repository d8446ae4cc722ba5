#include "tools/table/TableServer.h"

#include <QTcpSocket>
#include <iostream>

#include "tools/table/TableWidget.h"

namespace tarnwick {

TableServer::TableServer(const TableSettings& settings, ResultsLog results,
                         std::filesystem::path truthFile, ConnectionLimits limits)
    : settings(settings), limits(limits), results(std::move(results)), truth(std::move(truthFile)) {
    elapsed.start();
    connect(&server, &QTcpServer::newConnection, this, &TableServer::Accept);
    connect(&frames, &QTimer::timeout, this, &TableServer::Tick);
}

TableServer::~TableServer() {
    // The connections are the listening server's children and close as it goes, after the
    // members their signals reach: cut those signals first.
    for (QTcpSocket* socket : server.findChildren<QTcpSocket*>()) {
        socket->disconnect(this);
    }
}

Expected<void> TableServer::Listen(std::uint16_t port, CanvasScaling scaling) {
    if (!server.listen(QHostAddress::LocalHost, port)) {
        return Fail("can't listen on 127.0.0.1:" + std::to_string(port) + ": " +
                    server.errorString().toStdString());
    }
    page = std::make_unique<TablePage>(settings, server.serverPort(),
                                       static_cast<std::uint32_t>(elapsed.elapsed()), scaling);
    frames.start(TableWidget::FrameMs);
    return {};
}

std::int64_t TableServer::UnsentBytes() const {
    std::int64_t unsent = 0;
    for (const auto& [socket, connection] : connections) {
        unsent += socket->bytesToWrite();
    }
    return unsent;
}

void TableServer::Accept() {
    while (QTcpSocket* socket = server.nextPendingConnection()) {
        // While the server waits for a client to take its answers, Qt reads no more than one
        // request ahead: the rest waits on the client's side.
        socket->setReadBufferSize(MaxRequestHeadBytes + MaxRequestBodyBytes);
        Connection& connection =
            *connections.emplace(socket, std::make_unique<Connection>()).first->second;
        connection.idle = new QTimer(socket);
        connection.idle->setSingleShot(true);
        connection.idle->setInterval(limits.idleTimeout);
        // Abort, not disconnect: a graceful close would wait for a client that reads nothing.
        connect(connection.idle, &QTimer::timeout, socket, &QTcpSocket::abort);
        connection.idle->start();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Receive(socket); });
        // The client took some of an answer: it is alive, and there may be room for the next.
        connect(socket, &QTcpSocket::bytesWritten, connection.idle, qOverload<>(&QTimer::start));
        connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] { Receive(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            connections.erase(socket);
            socket->deleteLater();
        });
    }
}

void TableServer::Receive(QTcpSocket* socket) {
    const auto found = connections.find(socket);
    if (found == connections.end() || found->second->closing) {
        return;
    }
    Connection& connection = *found->second;
    HttpRequest request;
    // Past the cap the remaining requests wait until the client takes some of its answers.
    while (socket->bytesToWrite() <= limits.maxUnsentBytes) {
        const HttpParse parse = ParseHttpRequest(connection.received, request);
        if (parse.outcome == HttpParse::Outcome::NeedMore) {
            if (socket->bytesAvailable() == 0) {
                return;
            }
            const QByteArray bytes = socket->readAll();
            connection.received.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
            continue;
        }
        HttpResponse response =
            parse.outcome == HttpParse::Outcome::Refused
                ? HttpResponse::Error(parse.status, "the request was refused")
                : page->Handle(request, static_cast<std::uint32_t>(elapsed.elapsed()));
        response.close = parse.outcome == HttpParse::Outcome::Refused || !request.keepAlive;
        const std::string wire = response.Serialise();
        socket->write(wire.data(), static_cast<qint64>(wire.size()));
        connection.idle->start();
        if (response.close) {
            connection.closing = true;
            socket->disconnectFromHost();  // may end the connection, and `connection`, at once
            return;
        }
        // A press or a poll changes what the page shows: record it at once.
        Tick();
    }
}

void TableServer::Tick() {
    for (const GameRecord& record : page->Advance(static_cast<std::uint32_t>(elapsed.elapsed()))) {
        if (results.IsOpen() && !resultsFailed && !results.Append(record)) {
            // Said once: the game goes on, but the file is no longer a full record.
            resultsFailed = true;
            std::cerr << "tarnwick-table: writing the results file failed; later games are not "
                         "recorded\n";
        }
    }
    WriteTruth();
}

void TableServer::WriteTruth() {
    if (!truth.Wants(page->ShownVersion())) {
        return;
    }
    if (const std::optional<Json> shown = page->ShownTruth()) {
        truth.Write(page->ShownVersion(), *shown);
    }
}

}  // namespace tarnwick
