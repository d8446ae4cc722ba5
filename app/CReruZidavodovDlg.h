#pragma once

#include <QTimer>
#include <QWidget>
#include <array>
#include <filesystem>
#include <string>

#include "app/AppDesktop.h"
#include "app/BitmapButton.h"
#include "app/HintPanelWidget.h"
#include "assistant/CReruZidavodovBoard.h"
#include "settings/ProgramOptions.h"

namespace tarnwick {

// The assistant's main window: the skin with the hint panel, the four bitmap buttons and
// the status line. It owns the board and drives it from its commands and timers.
class CReruZidavodovDlg final : public QWidget {
    Q_OBJECT

  public:
    // Button and pane positions in client pixels at 96 dpi.
    static constexpr QPoint ShowHintPos{16, 236};
    static constexpr QPoint AutoPlayPos{120, 236};
    static constexpr QPoint PlayHintPos{16, 270};
    static constexpr QPoint CollapsePos{120, 270};

    // `iniPath` is the settings file; `logicalDpi` the screen's mean logical dpi.
    CReruZidavodovDlg(AppDesktop desktop, std::filesystem::path iniPath, int logicalDpi);
    ~CReruZidavodovDlg() override;

    void ShowHint();
    void PlayHint();
    void CollapseExpand();
    // Makes the settings record take effect; `atStartUp` also plays the start-up sound.
    void ApplySettings(bool atStartUp);
    // Opens the Options dialog; OK saves and applies what it edited.
    void OpenOptions();
    // Takes options edited in the Options dialog: saves them and makes them take effect.
    void AcceptOptions(const ProgramOptions& edited);
    // Repaints the panel and copies the board's status to pane 0.
    void RefreshDisplay();
    // One tick of the buttons timer: enables the buttons and keeps the hint current.
    void OnButtonsTimer();

    bool SetStatusText(int pane, const std::string& text);
    const std::string& StatusText(int pane) const { return statusTexts[pane]; }
    bool Expanded() const { return expanded; }
    CReruZidavodovBoard& Board() { return board; }
    const AppDesktop& Desktop() const { return desktop; }
    HintPanelWidget& Panel() { return *panel; }
    BitmapButton& ShowHintButton() { return *showHintButton; }
    BitmapButton& PlayHintButton() { return *playHintButton; }
    BitmapButton& AutoPlayButton() { return *autoPlayButton; }
    BitmapButton& CollapseButton() { return *collapseButton; }
    ProgramOptions& Options() { return options; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void OnReReadTimer();
    void OnHintTimeout();
    void ShowAbout();

    AppDesktop desktop;
    int hintRetries = 0;
    CReruZidavodovBoard board;
    bool running = false;
    std::filesystem::path iniPath;
    ProgramOptions options;
    bool expanded = true;
    QPixmap skin;
    std::array<std::string, 2> statusTexts;
    HintPanelWidget* panel;
    BitmapButton* showHintButton;
    BitmapButton* autoPlayButton;
    BitmapButton* playHintButton;
    BitmapButton* collapseButton;
    QTimer reReadTimer;
    QTimer hintTimeoutTimer;
    QTimer buttonsTimer;
};

}  // namespace tarnwick
