#pragma once

#include <QDialog>
#include <filesystem>

#include "app/OptionsForm.h"
#include "settings/ProgramOptions.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSlider;

namespace tarnwick {

// The Program Options dialog: edits a copy of the options; the caller takes the copy back,
// saves and applies it only when the dialog ends with OK.
class COptionsDlg final : public QDialog {
    Q_OBJECT

  public:
    // `iniPath` is where the hand-set PlaySpeedMin is read, at every use.
    COptionsDlg(const ProgramOptions& options, std::filesystem::path iniPath, QWidget* parent);

    const ProgramOptions& Options() const { return options; }

    // The controls, for tests.
    QCheckBox* alwaysOnTop;
    QCheckBox* alwaysHint;
    QCheckBox* minimizeToTray;
    QCheckBox* strongHints;
    QCheckBox* alwaysPlayAgain;
    QComboBox* playTime;
    QCheckBox* playSoundStartup;
    QLineEdit* soundFile;
    QPushButton* playButton;
    QPushButton* browseButton;
    QLineEdit* lookFolder;
    QPushButton* browseLookButton;
    QGroupBox* speedBox;
    QSlider* speed;
    QPushButton* defaultButton;

    void accept() override;
    void RestoreDefaults();

  private:
    // The controls show `options`, by the shared form rules.
    void ToControls();
    void FromControls();
    void ShowSpeed(int position);
    void UpdateEnabled();
    void TestSound();
    void Browse();
    void BrowseLook();
    OptionsFormValues ControlValues() const;

    ProgramOptions options;
    std::filesystem::path iniPath;
};

}  // namespace tarnwick
