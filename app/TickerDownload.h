#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <chrono>

class QNetworkReply;

namespace tarnwick {

// Fetches the ticker file into memory on the thread that owns it, so the window never waits
// for the network. Only http and https addresses are fetched, redirects are followed only to
// such addresses, at most MaxBytes are kept (a longer file is cut there, which is no error),
// and a download that has not ended after its time-out fails. Nothing is cached or written
// to disk. Destroying the object ends the download without a signal.
class TickerDownload final : public QObject {
    Q_OBJECT

  public:
    static constexpr qint64 MaxBytes = 64 * 1024;
    static constexpr std::chrono::milliseconds DefaultTimeout{10'000};
    static constexpr int MaxRedirects = 5;

    explicit TickerDownload(QObject* parent = nullptr,
                            std::chrono::milliseconds timeout = DefaultTimeout);
    ~TickerDownload() override;

    // True for the addresses this downloader fetches: http or https with a host.
    static bool IsFetchable(const QUrl& url);

    // Starts fetching `url`, ending any download under way without a signal. Returns false,
    // fetching nothing and signalling nothing, when `url` is not fetchable.
    bool Start(const QUrl& url);
    // Ends the download under way, if any, without a signal.
    void Abort();
    bool Running() const { return reply != nullptr; }

  signals:
    // The file's first bytes, at most MaxBytes of them.
    void Finished(const QByteArray& bytes);
    // Why the download failed: the server's error, a refused redirect or the time-out.
    void Failed(const QString& error);

  private:
    void OnReadyRead();
    void OnFinished();
    void Fail(const QString& error);
    // Ends the reply without a signal and gives back what was read.
    QByteArray Release();

    QNetworkAccessManager network;
    QTimer timeout;
    QNetworkReply* reply = nullptr;
    QByteArray bytes;
};

}  // namespace tarnwick
