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
#include <algorithm>
#include <cstdint>
#include <limits>

#include "app/SoundPlayer.h"
#include "assistant/StrongHint.h"
#include "settings/SettingsPaths.h"

namespace tarnwick {

namespace {

constexpr int SlowestStep = 10;

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A box shows 0 clear and 1 or 2 ticked; other values are taken as 0, as the box could not
// show them.
void ShowFlag(QCheckBox* box, std::int32_t& flag) {
    if (flag < 0 || flag > 2) {
        flag = 0;
    }
    box->setChecked(flag != 0);
}

}  // namespace

COptionsDlg::COptionsDlg(const ProgramOptions& initial, std::filesystem::path ini, QWidget* parent)
    : QDialog(parent), options(initial), iniPath(std::move(ini)) {
    setWindowTitle(QStringLiteral("Program Options"));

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
    playTime->addItems({QStringLiteral("never stop"), QStringLiteral("1 hour"),
                        QStringLiteral("2 hours"), QStringLiteral("4 hours"),
                        QStringLiteral("8 hours"), QStringLiteral("16 hours"),
                        QStringLiteral("24 hours")});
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
    speed->setRange(1, SlowestStep);
    speed->setTickPosition(QSlider::TicksBothSides);
    speed->setTickInterval(1);
    speed->setSingleStep(1);
    speed->setPageStep(1);
    auto* speedLayout = new QHBoxLayout(speedBox);
    speedLayout->addWidget(new QLabel(QStringLiteral("fast")));
    speedLayout->addWidget(speed);
    speedLayout->addWidget(new QLabel(QStringLiteral("slow")));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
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

    connect(buttons, &QDialogButtonBox::accepted, this, &COptionsDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &COptionsDlg::reject);
    connect(defaultButton, &QPushButton::clicked, this, &COptionsDlg::RestoreDefaults);
    connect(alwaysPlayAgain, &QCheckBox::toggled, this, &COptionsDlg::UpdateEnabled);
    connect(playSoundStartup, &QCheckBox::toggled, this, &COptionsDlg::UpdateEnabled);
    connect(speed, &QSlider::valueChanged, this, &COptionsDlg::ShowSpeed);
    connect(playButton, &QPushButton::clicked, this, &COptionsDlg::TestSound);
    connect(browseButton, &QPushButton::clicked, this, &COptionsDlg::Browse);
    connect(browseLookButton, &QPushButton::clicked, this, &COptionsDlg::BrowseLook);

    ToControls();
}

int COptionsDlg::PlaySpeedMin() const {
    const std::int32_t step =
        CConfig(iniPath).GetInt(SettingsKeys::OptionsSection, SettingsKeys::PlaySpeedMin,
                                SettingsKeys::DefaultPlaySpeedMin);
    // Only a hand-edited file can hold a step of zero or less; it would divide by zero.
    return step > 0 ? step : SettingsKeys::DefaultPlaySpeedMin;
}

void COptionsDlg::ToControls() {
    ShowFlag(alwaysOnTop, options.AlwaysOnTop);
    ShowFlag(alwaysHint, options.AlwaysHint);
    ShowFlag(minimizeToTray, options.MinimizeToTray);
    ShowFlag(alwaysPlayAgain, options.AlwaysPlayAgain);
    ShowFlag(playSoundStartup, options.PlaySoundStartup2);
    strongHints->setChecked(HintEngineFromName(options.HintEngine) == HintEngine::Strong);
    // A value outside the list shows no selection.
    playTime->setCurrentIndex(
        options.PlayTime >= 0 && options.PlayTime < playTime->count() ? options.PlayTime : -1);
    soundFile->setText(FromUtf8(options.SoundFile));
    lookFolder->setText(FromUtf8(options.Look));
    const int position = options.PlaySpeed / PlaySpeedMin();
    {
        // The slider shows a step past its ends at the nearest end; the caption the step.
        const QSignalBlocker blocker(speed);
        speed->setValue(position);
    }
    ShowSpeed(position);
    UpdateEnabled();
}

void COptionsDlg::FromControls() {
    options.AlwaysOnTop = alwaysOnTop->isChecked() ? 1 : 0;
    options.AlwaysHint = alwaysHint->isChecked() ? 1 : 0;
    options.MinimizeToTray = minimizeToTray->isChecked() ? 1 : 0;
    options.AlwaysPlayAgain = alwaysPlayAgain->isChecked() ? 1 : 0;
    options.PlaySoundStartup2 = playSoundStartup->isChecked() ? 1 : 0;
    options.HintEngine =
        HintEngineName(strongHints->isChecked() ? HintEngine::Strong : HintEngine::Specified);
    options.PlayTime = playTime->currentIndex();
    options.SoundFile = soundFile->text().toStdString();
    options.Look = lookFolder->text().toStdString();
}

void COptionsDlg::ShowSpeed(int position) {
    speedBox->setTitle(QStringLiteral("Play Speed      %1").arg(position));
}

void COptionsDlg::UpdateEnabled() {
    playTime->setEnabled(alwaysPlayAgain->isChecked());
    const bool sound = playSoundStartup->isChecked();
    soundFile->setEnabled(sound);
    playButton->setEnabled(sound);
    browseButton->setEnabled(sound);
}

void COptionsDlg::RestoreDefaults() {
    const ProgramOptions defaults;
    const std::int32_t keptPredict = options.nPredict;
    const std::int32_t keptMeld = options.bMeldImmediately;
    options = defaults;
    options.nPredict = keptPredict;
    options.bMeldImmediately = keptMeld;
    ToControls();
}

void COptionsDlg::TestSound() {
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
    SoundPlayer::Play(MakeFullPath(GetExeDirectory(), options.SoundFile));
}

void COptionsDlg::Browse() {
    const QString file =
        QFileDialog::getOpenFileName(nullptr, QStringLiteral("Sound file"), QStringLiteral("*.wav"),
                                     QStringLiteral("Sounds (*.wav);;All files (*)"));
    if (!file.isEmpty()) {
        options.SoundFile = file.toStdString();
        soundFile->setText(file);
    }
}

void COptionsDlg::BrowseLook() {
    const QString folder =
        QFileDialog::getExistingDirectory(nullptr, QStringLiteral("Game look"), lookFolder->text());
    if (!folder.isEmpty()) {
        lookFolder->setText(folder);
    }
}

void COptionsDlg::accept() {
    // A hand-set unit can be so large that unit times step leaves 32 bits; the nearest speed
    // the setting can hold stands in rather than a wrapped, negative one.
    const std::int64_t playSpeed = std::int64_t{PlaySpeedMin()} * speed->value();
    options.PlaySpeed = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(playSpeed, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()));
    FromControls();
    QDialog::accept();
}

}  // namespace tarnwick
