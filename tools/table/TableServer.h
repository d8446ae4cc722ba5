#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QTcpServer>
#include <QTimer>
#include <cstdint>
#include <filesystem>
#include <string>

#include "tools/table/ResultsLog.h"
#include "tools/table/TablePage.h"

class QTcpSocket;

namespace tarnwick {

// Serves the practice table's page on 127.0.0.1 (never on another interface), runs the
// table on the real clock without a window, and writes what the table records: a results
// line per finished game and, when asked, the truth of the frame the page shows.
class TableServer final : public QObject {
  public:
    TableServer(const TableSettings& settings, ResultsLog results, std::filesystem::path truthFile);
    ~TableServer() override;

    // Listens on `port` (0: a free one); false with the reason in `error`.
    bool Listen(std::uint16_t port, std::string& error);
    std::uint16_t Port() const { return server.serverPort(); }

  private:
    void Accept();
    void Receive(QTcpSocket* socket);
    // Moves the table on and writes what it recorded.
    void Tick();
    void WriteTruth();

    TableSettings settings;
    ResultsLog results;
    bool resultsFailed = false;
    std::filesystem::path truthFile;
    std::uint64_t truthWritten = 0;  // the frame version whose truth the file holds
    QElapsedTimer elapsed;
    QTcpServer server;
    std::unique_ptr<TablePage> page;  // made once the port is known
    QHash<QTcpSocket*, std::string> received;
    QTimer frames;
};

}  // namespace tarnwick
