#pragma once

#include <string>

namespace tarnwick {

// Plays a sound file without waiting for it; a missing or broken file, or a machine without
// audio, plays nothing and says nothing.
class SoundPlayer {
  public:
    // Whether this build can play sounds at all.
    static bool Available();
    // Plays `file` (a full path), stopping what this program played before.
    static void Play(const std::string& file);
};

}  // namespace tarnwick
