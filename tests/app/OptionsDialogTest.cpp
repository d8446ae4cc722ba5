/*
 * Drives COptionsDlg through its own widgets and checks which options come out. Each test builds a
 * dialog from a ProgramOptions and an ini path, changes controls directly, ends it with accept()
 * or reject() and, after accept(), reads the result from Options(). The fixture supplies a scratch
 * folder whose ini file carries the play speed unit and, in the last test, the settings of a main
 * window. That test also hands the accepted options to the window with AcceptOptions and reads the
 * file back.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <filesystem>
#include <fstream>

#include "app/COptionsDlg.h"
#include "app/CReruZidavodovDlg.h"
#include "settings/CConfig.h"

namespace tarnwick {
namespace {

class OptionsDialogTest : public testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's files.
        // Tests within one process get the same name, so TearDown has to empty the folder between
        // them.
        folder = std::filesystem::temp_directory_path() /
                 ("tarnwick-options-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        iniPath = folder / "ReruZidavodov.ini";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // dialog or window opens the file.
    void WriteIni(const std::string& text) { std::ofstream(iniPath) << text; }
    std::string ReadIni() const {
        std::ifstream in(iniPath);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    std::filesystem::path folder;
    std::filesystem::path iniPath;
};

TEST_F(OptionsDialogTest, SliderStepsFollowThePlaySpeedUnit) {
    struct Case {
        const char* ini;
        int slider;
        const char* caption;
        // Zero means the slider is left where the dialog opened it.
        int movedTo;
        std::int32_t stored;
    };
    // The opening step is the stored speed divided by the unit, truncated. With a unit of 300 the
    // default 3500 gives 11, which the caption shows, while the slider stops at 10; accepting
    // without a move stores 10 * 300 = 3000. In the last case 3500 / 1000000000 is 0, yet the
    // slider rests at 1, and step 3 would make 3000000000, so the largest 32-bit value is stored.
    for (const Case& c : {
             Case{"", 7, "Play Speed      7", 2, 1000},
             Case{"[OPTIONS]\nPlaySpeedMin=300\n", 10, "Play Speed      11", 0, 3000},
             // A unit of zero would divide by zero; the usual unit stands in.
             Case{"[OPTIONS]\nPlaySpeedMin=0\n", 7, "Play Speed      7", 0, 3500},
             // A unit so large that unit times step leaves 32 bits: the slowest speed the
             // setting holds, never a wrapped negative one.
             Case{"[OPTIONS]\nPlaySpeedMin=1000000000\n", 1, "Play Speed      0", 3, 2147483647},
         }) {
        WriteIni(c.ini);
        ProgramOptions options;
        COptionsDlg dialog(options, iniPath, nullptr);
        EXPECT_EQ(dialog.speed->value(), c.slider) << c.ini;
        EXPECT_EQ(dialog.speedBox->title(), QString(c.caption)) << c.ini;
        if (c.movedTo != 0) {
            dialog.speed->setValue(c.movedTo);
            EXPECT_EQ(dialog.speedBox->title(), QString("Play Speed      %1").arg(c.movedTo));
        }
        dialog.accept();
        EXPECT_EQ(dialog.Options().PlaySpeed, c.stored) << c.ini;
    }
}

TEST_F(OptionsDialogTest, BoxesEnableTheirControlsAndDefaultRestores) {
    ProgramOptions options;
    options.nPredict = 4;
    options.bTreasureChests = 1;
    options.AlwaysHint = 7;  // not a box state: shown clear
    options.PlayTime = 9;    // not in the list: no selection
    COptionsDlg dialog(options, iniPath, nullptr);
    EXPECT_FALSE(dialog.alwaysHint->isChecked());
    EXPECT_EQ(dialog.playTime->currentIndex(), -1);
    EXPECT_FALSE(dialog.soundFile->isEnabled());
    EXPECT_FALSE(dialog.playButton->isEnabled());

    dialog.alwaysPlayAgain->setChecked(false);
    EXPECT_FALSE(dialog.playTime->isEnabled());
    dialog.playSoundStartup->setChecked(true);
    EXPECT_TRUE(dialog.soundFile->isEnabled());
    EXPECT_TRUE(dialog.browseButton->isEnabled());
    // Gives the look folder a value, so that the empty Look at the end shows the restore cleared
    // it.
    dialog.lookFolder->setText(QStringLiteral("/looks/the game"));

    dialog.RestoreDefaults();
    EXPECT_TRUE(dialog.alwaysPlayAgain->isChecked());
    EXPECT_TRUE(dialog.playTime->isEnabled());
    EXPECT_FALSE(dialog.soundFile->isEnabled());
    dialog.accept();
    // nPredict keeps its 4 through the restore, whereas bTreasureChests goes back to 0.
    EXPECT_EQ(dialog.Options().nPredict, 4);
    EXPECT_EQ(dialog.Options().bTreasureChests, 0);
    EXPECT_EQ(dialog.Options().AlwaysHint, 1);
    EXPECT_EQ(dialog.Options().PlayTime, 0);
    EXPECT_EQ(dialog.Options().SoundFile, "Morvane.wav");
    EXPECT_EQ(dialog.Options().Look, "");
}

TEST_F(OptionsDialogTest, TheLookFolderIsKeptAsChosen) {
    ProgramOptions options;
    options.Look = "/looks/first";
    COptionsDlg dialog(options, iniPath, nullptr);
    EXPECT_EQ(dialog.lookFolder->text(), QStringLiteral("/looks/first"));
    // The space and the apostrophe must come through without quoting or escaping.
    dialog.lookFolder->setText(QStringLiteral("/looks/the game's"));
    dialog.accept();
    EXPECT_EQ(dialog.Options().Look, "/looks/the game's");
}

TEST_F(OptionsDialogTest, OkSavesAndAppliesCancelChangesNothing) {
    WriteIni("[OPTIONS]\nAlwaysHint=1\nAlwaysOnTop=0\nPlaySpeed=3500\n");
    CReruZidavodovDlg window(MakePracticeDesktop(3), iniPath, 96);
    // Taken after the window is built, so anything its construction writes to the file does not
    // count as a change made by the dialog.
    const std::string before = ReadIni();
    {
        // The inner scope destroys the rejected dialog before the file is compared, so its
        // destructor is covered as well.
        COptionsDlg dialog(window.Options(), iniPath, nullptr);
        dialog.RestoreDefaults();
        dialog.alwaysHint->setChecked(false);
        dialog.reject();
    }
    EXPECT_EQ(ReadIni(), before);
    EXPECT_EQ(window.Options().AlwaysHint, 1);

    COptionsDlg dialog(window.Options(), iniPath, nullptr);
    dialog.alwaysHint->setChecked(false);
    dialog.speed->setValue(3);
    // The board still uses the specified engine here, so the later change to Strong must come from
    // the accepted options.
    EXPECT_EQ(window.Board().hintEngine, HintEngine::Specified);
    dialog.strongHints->setChecked(true);
    dialog.accept();
    window.AcceptOptions(dialog.Options());
    EXPECT_EQ(window.Options().AlwaysHint, 0);
    EXPECT_FALSE(window.Board().showMarkers);
    EXPECT_EQ(window.Board().hintEngine, HintEngine::Strong);
    ProgramOptions saved;
    saved.LoadOptions(CConfig(iniPath));
    EXPECT_EQ(saved, window.Options());
    // The file sets no PlaySpeedMin, so the unit is 500 and step 3 stores 1500.
    EXPECT_EQ(saved.PlaySpeed, 1500);
    EXPECT_EQ(saved.HintEngine, "strong");
}

}  // namespace
}  // namespace tarnwick
