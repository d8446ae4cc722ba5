#pragma once

#include <QWidget>
#include <filesystem>
#include <functional>
#include <optional>

#include "calibration/CalibrationSession.h"
#include "platform/PixelBuffer.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace tarnwick {

class ScreenPreview;

// The look-calibration wizard: the person gives the game area's top-left once (a click on
// the screen's preview, typed X,Y, or Find through the anchor the look holds), brings the
// game to each screen and presses Capture, names each unknown glyph by keyboard, watches the
// list of what is still missing, tries the draft with Test and writes the folder with Save.
// Every control has a keyboard accelerator, so the wizard can be driven without a mouse.
class WizardWindow : public QWidget {
    Q_OBJECT

  public:
    // `captureScreen` takes a picture of the whole screen; `draftFolder` holds the draft.
    WizardWindow(std::function<PixelBuffer()> captureScreen, LearntLook start,
                 const std::filesystem::path& draftFolder);

    // The last line the wizard told the person, for the tests.
    QString Status() const;
    const CalibrationSession& Session() const { return session; }

    void Capture();
    void NameGlyph();
    void Test();
    void Save();
    void Find();

  private:
    void ShowScreen(const PixelBuffer& screen);
    void ShowNextGlyph();
    void ShowMissing();
    void Tell(const QString& text);
    std::optional<Point> Area() const;

    std::function<PixelBuffer()> captureScreen;
    CalibrationSession session;
    PixelBuffer lastScreen;

    ScreenPreview* preview;
    QLineEdit* areaEdit;
    QComboBox* screenChoice;
    QCheckBox* alternateLayout;
    QCheckBox* undoShown;
    QCheckBox* stockButtonShown;
    QLineEdit* scoreEdit;
    QLabel* glyph;
    QLineEdit* nameEdit;
    QListWidget* missing;
    QLineEdit* folderEdit;
    QLabel* status;
};

}  // namespace tarnwick
