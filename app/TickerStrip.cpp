/*
 * Turns a downloaded ticker file into a line of text that moves with the clock. The bytes go from
 * the download into `run`, whose text SetText takes over together with the index it starts from
 * and a fresh `shownFor`. One timer only asks for repaints, and paintEvent works the position out
 * from the time elapsed, so a late tick never slows the scrolling. The other timer has the text
 * rebuilt as the wall clock moves on. Stop undoes all of it and also begins each Start.
 */
#include "app/TickerStrip.h"

#include <QDateTime>
#include <QPainter>
#include <QUrl>
#include <chrono>

#include "notify/TickerScroll.h"
#include "notify/TickerText.h"

namespace tarnwick {
namespace {

// The local wall clock, to compare with the items' periods, which are written in it.
std::int64_t WallClockNow() {
    // Read once, so that date and time belong to the same moment even at midnight.
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    return WallClockSeconds({date.year(), date.month(), date.day(), time.hour(), time.minute()}) +
           time.second();
}

}  // namespace

TickerStrip::TickerStrip(QWidget* parent) : QWidget(parent), download(new TickerDownload(this)) {
    // Qt clears nothing behind an opaque widget, so paintEvent must fill the whole rectangle
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
    connect(download, &TickerDownload::Finished, this, &TickerStrip::OnDownloaded);
    connect(download, &TickerDownload::Failed, this, &TickerStrip::OnDownloadFailed);
    scrollTimer.setInterval(TickerScrollPeriod);
    connect(&scrollTimer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    rebuildTimer.setInterval(TickerRebuildPeriod);
    connect(&rebuildTimer, &QTimer::timeout, this, &TickerStrip::Rebuild);
}

void TickerStrip::Start(const QString& url) {
    Stop();
    lastError.clear();
    if (!url.isEmpty() && !download->Start(QUrl(url))) {
        lastError = QStringLiteral("Not an http or https address: %1").arg(url);
    }
}

void TickerStrip::Stop() {
    download->Abort();
    scrollTimer.stop();
    rebuildTimer.stop();
    run = TickerRun();
    SetText({});
    hide();
}

bool TickerStrip::Running() const {
    // Both timers start and stop together, so one of them stands for scrolling.
    return download->Running() || rebuildTimer.isActive();
}

void TickerStrip::OnDownloaded(const QByteArray& bytes) {
    if (!run.Start({bytes.constData(), static_cast<std::size_t>(bytes.size())}, WallClockNow())) {
        lastError = QStringLiteral("Ticker file is empty");
        return;
    }
    SetText(run.Text());
    // The timers start even for an empty text, so that a later Rebuild can still show the strip.
    setVisible(!text.isEmpty());
    scrollTimer.start();
    rebuildTimer.start();
}

void TickerStrip::OnDownloadFailed(const QString& error) {
    lastError = QStringLiteral("Failed to download ticker file: %1").arg(error);
}

void TickerStrip::Rebuild() {
    if (!run.Rebuild(WallClockNow())) {
        Stop();
        return;
    }
    SetText(run.Text());
    show();
}

void TickerStrip::SetText(const std::string& utf8) {
    const QString next = QString::fromUtf8(utf8);
    if (next == text) {
        return;
    }
    // Must come before `characters` and `fitChars` change: the index is worked out from the old
    // text and how long it was shown.
    firstIndex = ContinueIndex(characters, fitChars, firstIndex,
                               std::chrono::milliseconds(shownFor.elapsed()));
    text = next;
    characters = text.toStdU32String();
    MeasureFit();
    shownFor.start();
    update();
}

void TickerStrip::MeasureFit() {
    const QFontMetrics metrics = fontMetrics();
    const auto fits = [&](std::size_t count) {
        return metrics.horizontalAdvance(
                   QString::fromUcs4(characters.data(), static_cast<qsizetype>(count))) <= width();
    };
    // The most leading characters that fit, found by halving: widths grow with the count.
    std::size_t low = 0;
    std::size_t high = characters.size();
    while (low < high) {
        // Rounded up, or low 6 and high 7 would give 6 for ever. With 10 characters of which 6
        // fit, it tries 5, 8, 6 and 7 and ends at 6.
        const std::size_t middle = low + (high - low + 1) / 2;
        if (fits(middle)) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    fitChars = low;
}

void TickerStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), BackgroundColour);
    if (characters.empty()) {
        return;
    }
    const TickerFrame frame = TickerFrameAt(characters, fitChars, firstIndex,
                                            std::chrono::milliseconds(shownFor.elapsed()),
                                            static_cast<std::size_t>(width()));
    painter.setPen(TextColour);
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     QString::fromStdU32String(frame.shown));
}

void TickerStrip::resizeEvent(QResizeEvent*) {
    // Only the fit depends on the width; the text keeps its place and its clock.
    MeasureFit();
}

}  // namespace tarnwick
