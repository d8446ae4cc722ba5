#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTcpServer>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "base/Expected.h"
#include "table/serve/ResultsLog.h"
#include "table/serve/TablePage.h"
#include "table/serve/TruthFile.h"

class QTcpSocket;

namespace tarnwick {

// What one connection may hold of the page server.
struct ConnectionLimits {
    // A connection without a whole request or an answer taken for this long is closed, so
    // that a client cannot hold one open with half a request or by going quiet.
    std::chrono::milliseconds idleTimeout{30000};
    // Answers not yet taken by the client beyond which the server reads no more of its
    // requests: a client that asks without reading would otherwise queue frame after frame
    // in memory.
    std::int64_t maxUnsentBytes = 4 << 20;
};

// Serves the practice table's page on 127.0.0.1 (never on another interface), runs the
// table on the real clock without a window, and writes what the table records: a results
// line per finished game and, when asked, the truth of the frame the page shows.
class TableServer final : public QObject {
  public:
    TableServer(const TableSettings& settings, ResultsLog results, std::filesystem::path truthFile,
                ConnectionLimits limits = {});
    ~TableServer() override;

    // Listens on `port` (0: a free one), or says why it cannot; the page scales its canvas
    // as `scaling` says.
    Expected<void> Listen(std::uint16_t port, CanvasScaling scaling = CanvasScaling::Pixelated);
    std::uint16_t Port() const { return server.serverPort(); }
    // The bytes of answers that the clients have not yet taken, over all connections.
    std::int64_t UnsentBytes() const;

  private:
    struct Connection {
        std::string received;    // bytes of requests not yet answered
        QTimer* idle = nullptr;  // the socket's child, so it goes with the socket
        bool closing = false;    // answered for the last time; no more requests are read
    };

    void Accept();
    void Receive(QTcpSocket* socket);
    // Moves the table on and writes what it recorded.
    void Tick();
    void WriteTruth();

    TableSettings settings;
    ConnectionLimits limits;
    ResultsLog results;
    bool resultsFailed = false;
    TruthFile truth;
    QElapsedTimer elapsed;
    QTcpServer server;
    std::unique_ptr<TablePage> page;  // made once the port is known
    std::unordered_map<QTcpSocket*, std::unique_ptr<Connection>> connections;
    QTimer frames;
};

}  // namespace tarnwick
