/*
 * Builds the options dialog and moves values between its controls and its own copy of the program
 * options. ToControls fills the controls from the copy and FromControls reads them back, both by
 * way of a plain form record whose rules for defaults, enabling and speed steps are kept apart
 * from Qt. The copy can change before the user confirms, since testing a sound or restoring the
 * defaults writes to it, so its values should be used only after the dialog was accepted.
 */
#include "app/COptionsDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QVBoxLayout>
#include "app/OptionsForm.h"
#include "app/SoundPlayer.h"
#include "settings/SettingsPaths.h"

namespace tarnwick {

namespace {

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// `initial` is copied, so edits do not touch the caller's options. The ini path is kept to read
// the least play speed, which is needed to turn a speed into a slider step and back.
COptionsDlg::COptionsDlg(const ProgramOptions& initial, std::filesystem::path ini, QWidget* parent)
    : QDialog(parent), options(initial), iniPath(std::move(ini)) {
    setWindowTitle(QStringLiteral("Program Options"));

    // The group boxes are created without a parent. Adding them to the dialog's layout further
    // down makes the dialog their owner, and it deletes them.
    auto* game = new QGroupBox(QStringLiteral("Game"));
    alwaysOnTop = new QCheckBox(QStringLiteral("Always on top"));
    alwaysHint = new QCheckBox(QStringLiteral("Always hint"));
    minimizeToTray = new QCheckBox(QStringLiteral("Minimize to tray"));
    strongHints = new QCheckBox(QStringLiteral("Strong hints"));
    strongHints->setToolTip(
        QStringLiteral("Weigh every play over many ways the unseen cards may lie"));
    auto* gameLayout = new QVBoxLayout(game);
    gameLayout->addWidget(alwaysOnTop);
    gameLayout->addWidget(alwaysHint);
    gameLayout->addWidget(minimizeToTray);
    gameLayout->addWidget(strongHints);

    auto* autoPlay = new QGroupBox(QStringLiteral("Auto Play"));
    alwaysPlayAgain = new QCheckBox(QStringLiteral("Always play again"));
    playTime = new QComboBox;
    // The list position is what the form carries as the play time, and PlayTimeLimitMs looks the
    // setting up in a table of its own, so the order of the choices must match the hours there.
    for (const char* choice : PlayTimeChoices) {
        playTime->addItem(QString::fromUtf8(choice));
    }
    auto* autoPlayLayout = new QGridLayout(autoPlay);
    autoPlayLayout->addWidget(alwaysPlayAgain, 0, 0, 1, 2);
    autoPlayLayout->addWidget(new QLabel(QStringLiteral("Play Time:")), 1, 0);
    autoPlayLayout->addWidget(playTime, 1, 1);

    auto* sound = new QGroupBox(QStringLiteral("Sound"));
    playSoundStartup = new QCheckBox(QStringLiteral("Play sound on startup"));
    soundFile = new QLineEdit;
    playButton = new QPushButton(style()->standardIcon(QStyle::SP_MediaPlay), QString());
    browseButton = new QPushButton(style()->standardIcon(QStyle::SP_DirOpenIcon), QString());
    playButton->setToolTip(QStringLiteral("Play the sound"));
    browseButton->setToolTip(QStringLiteral("Choose a sound file"));
    auto* soundLayout = new QGridLayout(sound);
    soundLayout->addWidget(playSoundStartup, 0, 0, 1, 3);
    soundLayout->addWidget(soundFile, 1, 0);
    soundLayout->addWidget(playButton, 1, 1);
    soundLayout->addWidget(browseButton, 1, 2);

    auto* look = new QGroupBox(QStringLiteral("Game Look (from the next start)"));
    lookFolder = new QLineEdit;
    lookFolder->setPlaceholderText(QStringLiteral("the practice table's"));
    lookFolder->setToolTip(QStringLiteral(
        "The folder that 'tarnwick-cli calibrate' made from the game's screenshots"));
    browseLookButton = new QPushButton(style()->standardIcon(QStyle::SP_DirOpenIcon), QString());
    browseLookButton->setToolTip(QStringLiteral("Choose the look's folder"));
    auto* lookLayout = new QHBoxLayout(look);
    lookLayout->addWidget(lookFolder, 1);
    lookLayout->addWidget(browseLookButton);

    speedBox = new QGroupBox;
    speed = new QSlider(Qt::Horizontal);
    speed->setRange(1, SlowestSpeedStep);
    speed->setTickPosition(QSlider::TicksBothSides);
    speed->setTickInterval(1);
    speed->setSingleStep(1);
    speed->setPageStep(1);
    auto* speedLayout = new QHBoxLayout(speedBox);
    speedLayout->addWidget(new QLabel(QStringLiteral("fast")));
    speedLayout->addWidget(speed);
    speedLayout->addWidget(new QLabel(QStringLiteral("slow")));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // A button with the reset role triggers neither accepted nor rejected, so it needs the
    // connection of its own below and leaves the dialog open.
    defaultButton = buttons->addButton(QStringLiteral("Default"), QDialogButtonBox::ResetRole);

    auto* top = new QHBoxLayout;
    top->addWidget(game);
    top->addWidget(autoPlay);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(sound);
    layout->addWidget(look);
    layout->addWidget(speedBox);
    layout->addWidget(buttons);

    // Connected only now that the controls exist: UpdateEnabled reads them through ControlValues,
    // and a signal arriving earlier would meet pointers not yet set.
    connect(buttons, &QDialogButtonBox::accepted, this, &COptionsDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &COptionsDlg::reject);
    connect(defaultButton, &QPushButton::clicked, this, &COptionsDlg::RestoreDefaults);
    connect(alwaysPlayAgain, &QCheckBox::toggled, this, &COptionsDlg::UpdateEnabled);
    connect(playSoundStartup, &QCheckBox::toggled, this, &COptionsDlg::UpdateEnabled);
    connect(speed, &QSlider::valueChanged, this, &COptionsDlg::ShowSpeed);
    connect(playButton, &QPushButton::clicked, this, &COptionsDlg::TestSound);
    connect(browseButton, &QPushButton::clicked, this, &COptionsDlg::Browse);
    connect(browseLookButton, &QPushButton::clicked, this, &COptionsDlg::BrowseLook);

    // Comes last, as filling the controls already sets off the connected signals.
    ToControls();
}

void COptionsDlg::ToControls() {
    const OptionsFormValues values = FormValuesFor(options, ReadPlaySpeedMin(iniPath));
    alwaysOnTop->setChecked(values.alwaysOnTop);
    alwaysHint->setChecked(values.alwaysHint);
    minimizeToTray->setChecked(values.minimizeToTray);
    alwaysPlayAgain->setChecked(values.alwaysPlayAgain);
    playSoundStartup->setChecked(values.playSoundStartup);
    strongHints->setChecked(values.strongHints);
    playTime->setCurrentIndex(values.playTime);
    soundFile->setText(FromUtf8(values.soundFile));
    // The look is this dialog's alone: the Windows dialog leaves it as it is.
    lookFolder->setText(FromUtf8(options.Look));
    const int position = values.speedStep;
    {
        // The slider shows a step past its ends at the nearest end; the caption the step.
        const QSignalBlocker blocker(speed);
        // Without the blocker, a step past the end would reach ShowSpeed as the slider's nearest
        // end.
        speed->setValue(position);
    }
    // Called by hand because the blocked signal did not do it, and given the step itself, not the
    // slider's value.
    ShowSpeed(position);
    // A check box signals only when its state changes, so boxes that already had the right value
    // would leave the enabling out of date.
    UpdateEnabled();
}

OptionsFormValues COptionsDlg::ControlValues() const {
    OptionsFormValues values;
    values.alwaysOnTop = alwaysOnTop->isChecked();
    values.alwaysHint = alwaysHint->isChecked();
    values.minimizeToTray = minimizeToTray->isChecked();
    values.alwaysPlayAgain = alwaysPlayAgain->isChecked();
    values.playSoundStartup = playSoundStartup->isChecked();
    values.strongHints = strongHints->isChecked();
    values.playTime = playTime->currentIndex();
    values.soundFile = soundFile->text().toStdString();
    values.speedStep = speed->value();
    return values;
}

void COptionsDlg::FromControls() {
    TakeFormValues(ControlValues(), options);
    // The form record has no field for the look, so it is copied separately, just as ToControls
    // sets it separately.
    options.Look = lookFolder->text().toStdString();
}

void COptionsDlg::ShowSpeed(int position) {
    speedBox->setTitle(FromUtf8(SpeedCaption(position)));
}

void COptionsDlg::UpdateEnabled() {
    const OptionsFormEnabling enabled = EnabledControls(ControlValues());
    playTime->setEnabled(enabled.playTime);
    soundFile->setEnabled(enabled.sound);
    playButton->setEnabled(enabled.sound);
    browseButton->setEnabled(enabled.sound);
}

void COptionsDlg::RestoreDefaults() {
    // Starts from the dialog's copy, not from the controls, so edits not yet read back are dropped
    // when ToControls refills them.
    options = DefaultOptionsKeepingHidden(options);
    ToControls();
}

void COptionsDlg::TestSound() {
    // Reads the controls first so that the sound tested is the one now typed in the field,
    // confirmed or not.
    FromControls();
    if (options.SoundFile.empty()) {
        return;
    }
    if (!SoundPlayer::Available()) {
        // Say why nothing is heard rather than stay silent without a reason.
        QMessageBox::information(this, windowTitle(),
                                 QStringLiteral("This build of Tarnwick cannot play sounds."));
        return;
    }
    // The file name is resolved against the program's folder, not the current directory.
    SoundPlayer::Play(MakeFullPath(GetExeDirectory(), options.SoundFile));
}

void COptionsDlg::Browse() {
    const QString file =
        QFileDialog::getOpenFileName(nullptr, QStringLiteral("Sound file"), QStringLiteral("*.wav"),
                                     QStringLiteral("Sounds (*.wav);;All files (*)"));
    // A cancelled file dialog returns an empty string, which leaves the present choice as it is.
    if (!file.isEmpty()) {
        options.SoundFile = file.toStdString();
        soundFile->setText(file);
    }
}

void COptionsDlg::BrowseLook() {
    const QString folder =
        QFileDialog::getExistingDirectory(nullptr, QStringLiteral("Game look"), lookFolder->text());
    // Only the field is changed here; FromControls carries the folder into the options later.
    if (!folder.isEmpty()) {
        lookFolder->setText(folder);
    }
}

void COptionsDlg::accept() {
    // The slider holds a step, not a speed, and the conversion needs the least speed, which is
    // read again from the ini file.
    options.PlaySpeed = PlaySpeedForStep(speed->value(), ReadPlaySpeedMin(iniPath));
    FromControls();
    // The base call closes the dialog with the accepted result, so the options must be complete
    // before it.
    QDialog::accept();
}

}  // namespace tarnwick
