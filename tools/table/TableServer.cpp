#include "tools/table/TableServer.h"

#include <QTcpSocket>
#include <fstream>
#include <iostream>
#include <system_error>

#include "tools/table/TableWidget.h"

namespace tarnwick {

TableServer::TableServer(const TableSettings& settings, ResultsLog results,
                         std::filesystem::path truthFile)
    : settings(settings), results(std::move(results)), truthFile(std::move(truthFile)) {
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

bool TableServer::Listen(std::uint16_t port, std::string& error) {
    if (!server.listen(QHostAddress::LocalHost, port)) {
        error = "can't listen on 127.0.0.1:" + std::to_string(port) + ": " +
                server.errorString().toStdString();
        return false;
    }
    page = std::make_unique<TablePage>(settings, server.serverPort(),
                                       static_cast<std::uint32_t>(elapsed.elapsed()));
    frames.start(TableWidget::FrameMs);
    return true;
}

void TableServer::Accept() {
    while (QTcpSocket* socket = server.nextPendingConnection()) {
        received.insert(socket, std::string());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Receive(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            received.remove(socket);
            socket->deleteLater();
        });
    }
}

void TableServer::Receive(QTcpSocket* socket) {
    const auto found = received.find(socket);
    if (found == received.end()) {
        return;
    }
    std::string& buffer = found.value();
    const QByteArray bytes = socket->readAll();
    buffer.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    HttpRequest request;
    for (;;) {
        const HttpParse parse = ParseHttpRequest(buffer, request);
        if (parse.outcome == HttpParse::Outcome::NeedMore) {
            return;
        }
        HttpResponse response =
            parse.outcome == HttpParse::Outcome::Refused
                ? HttpResponse::Error(parse.status, "the request was refused")
                : page->Handle(request, static_cast<std::uint32_t>(elapsed.elapsed()));
        response.close = parse.outcome == HttpParse::Outcome::Refused || !request.keepAlive;
        const std::string wire = response.Serialise();
        socket->write(wire.data(), static_cast<qint64>(wire.size()));
        if (response.close) {
            received.remove(socket);
            socket->disconnectFromHost();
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
    if (truthFile.empty()) {
        return;
    }
    if (page->ShownVersion() == truthWritten) {
        return;
    }
    const std::optional<Json> truth = page->ShownTruth();
    if (!truth) {
        return;
    }
    // Written beside the file and renamed over it, so a reader never sees half of it.
    std::filesystem::path partial = truthFile;
    partial += ".partial";
    {
        std::ofstream file(partial, std::ios::out | std::ios::trunc);
        file << truth->dump() << '\n';
        if (!file.good()) {
            return;
        }
    }
    std::error_code fault;
    std::filesystem::rename(partial, truthFile, fault);
    if (!fault) {
        truthWritten = page->ShownVersion();
    }
}

}  // namespace tarnwick
