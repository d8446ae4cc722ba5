#include "app/SoundPlayer.h"

#ifdef TARNWICK_HAVE_SOUND
#include <QSoundEffect>
#include <QUrl>
#endif

namespace tarnwick {

bool SoundPlayer::Available() {
#ifdef TARNWICK_HAVE_SOUND
    return true;
#else
    return false;
#endif
}

void SoundPlayer::Play([[maybe_unused]] const std::string& file) {
#ifdef TARNWICK_HAVE_SOUND
    // One effect for the program's life: a sound plays on after the call that started it.
    static QSoundEffect* effect = new QSoundEffect;
    effect->stop();
    effect->setSource(QUrl::fromLocalFile(QString::fromStdString(file)));
    effect->play();
#endif
}

}  // namespace tarnwick
