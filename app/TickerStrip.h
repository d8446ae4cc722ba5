#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "app/TickerDownload.h"
#include "notify/TickerRun.h"

namespace tarnwick {

// The status line's news strip. Start downloads the ticker file and scrolls the items meant
// for this program that apply now, white on red; when none is left the strip hides and
// ends. Everything runs on the user-interface thread through Qt's event loop: no thread of
// its own, and nothing runs after the strip is destroyed. The parent places and sizes it.
class TickerStrip final : public QWidget {
    Q_OBJECT

  public:
    static constexpr QColor TextColour{255, 255, 255};
    static constexpr QColor BackgroundColour{255, 0, 0};

    explicit TickerStrip(QWidget* parent);

    // Downloads the ticker file at `url` and then scrolls its items. Ends any run first. An
    // empty address shows nothing; one that is not http or https is refused and fetches
    // nothing.
    void Start(const QString& url);
    // Ends the download or the scrolling and hides the strip. Start may follow.
    void Stop();

    // Downloading or scrolling.
    bool Running() const;
    // The text being scrolled; empty while none is shown.
    const QString& Text() const { return text; }
    // The last failure, for diagnosis; nothing in the window shows it.
    const QString& LastError() const { return lastError; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void OnDownloaded(const QByteArray& bytes);
    void OnDownloadFailed(const QString& error);
    // Works the text out afresh; hides and ends the strip when nothing is left to show.
    void Rebuild();
    void SetText(const std::string& utf8);
    void MeasureFit();

    TickerDownload* download;
    QTimer scrollTimer;
    QTimer rebuildTimer;
    TickerRun run;
    QString text;
    std::u32string characters;
    // How many leading characters fit in the strip.
    std::size_t fitChars = 0;
    // The character at the left edge when the current text was taken, and since when.
    std::size_t firstIndex = 0;
    QElapsedTimer shownFor;
    QString lastError;
};

}  // namespace tarnwick
