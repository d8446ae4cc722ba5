#include "app/TickerDownload.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <utility>

namespace tarnwick {

TickerDownload::TickerDownload(QObject* parent, std::chrono::milliseconds timeout)
    : QObject(parent) {
    // No disk cache is ever set on `network`: the file stays in memory only.
    this->timeout.setSingleShot(true);
    this->timeout.setInterval(timeout);
    connect(&this->timeout, &QTimer::timeout, this,
            [this] { Fail(QStringLiteral("The download timed out")); });
}

TickerDownload::~TickerDownload() {
    Abort();
}

bool TickerDownload::IsFetchable(const QUrl& url) {
    const QString scheme = url.scheme();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

bool TickerDownload::Start(const QUrl& url) {
    Abort();
    if (!IsFetchable(url)) {
        return false;
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(MaxRedirects);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    reply = network.get(request);
    // Qt buffers no more than the file may hold; the rest waits in the socket until cut.
    reply->setReadBufferSize(MaxBytes);
    // Qt itself stops at a redirect to a scheme it cannot fetch; the check here keeps the
    // rule ours whatever schemes a Qt version learns.
    connect(reply, &QNetworkReply::redirected, this, [this](const QUrl& target) {
        if (IsFetchable(target)) {
            emit reply->redirectAllowed();
        } else {
            Fail(QStringLiteral("Refused a redirect to %1").arg(target.toDisplayString()));
        }
    });
    connect(reply, &QNetworkReply::readyRead, this, &TickerDownload::OnReadyRead);
    connect(reply, &QNetworkReply::finished, this, &TickerDownload::OnFinished);
    timeout.start();
    return true;
}

void TickerDownload::Abort() {
    Release();
}

QByteArray TickerDownload::Release() {
    timeout.stop();
    if (QNetworkReply* done = std::exchange(reply, nullptr)) {
        done->disconnect(this);
        done->abort();
        done->deleteLater();
    }
    return std::exchange(bytes, {});
}

void TickerDownload::OnReadyRead() {
    bytes += reply->read(MaxBytes - bytes.size());
    if (bytes.size() >= MaxBytes) {
        emit Finished(Release());
    }
}

void TickerDownload::OnFinished() {
    if (reply->error() != QNetworkReply::NoError) {
        Fail(reply->errorString());
        return;
    }
    bytes += reply->read(MaxBytes - bytes.size());
    emit Finished(Release());
}

void TickerDownload::Fail(const QString& error) {
    Release();
    emit Failed(error);
}

}  // namespace tarnwick
