// The wave player that lives in its own module (pzsound.so beside the
// program), so that the sound libraries are loaded only when the first sound
// plays. The program reaches it through pzCreateSoundPlayer, found with
// dlsym, and this one interface.
#pragma once

#include <QString>

namespace pz {

class ISoundPlayer {
 public:
  enum Mode { Async = 0, Wait = 1, Loop = 2 };
  virtual ~ISoundPlayer() = default;
  // Plays a whole wave file of lengthMs milliseconds (checked by the
  // caller); a sound already playing is cut off. A waited sound returns when
  // it has ended, and at once when there is no audio output.
  virtual void play(const QString& file, int mode, int lengthMs) = 0;
  virtual void stop() = 0;
};

}  // namespace pz

// The module's one entry point; the caller owns the player and deletes it
// before it unloads the module.
extern "C" pz::ISoundPlayer* pzCreateSoundPlayer();
inline constexpr const char* SoundPlayerEntry = "pzCreateSoundPlayer";
inline constexpr const char* SoundPlayerModule = "pzsound.so";
