// Sound effects: short wave files of the SOUNDS folder, one at a time.
// Every sound passes two gates: the caller's switch for its event (Play)
// and the master switch, the state field SoundsEnabled.
#pragma once

#include <filesystem>
#include <string_view>

#include "foundation/context.h"

namespace pz {

// The file of a sound: SOUNDS\<Name>, with ".wav" added when the name does
// not already end in it, found without regard to case.
std::filesystem::path fnSoundFile(const GameContext& ctx, std::string_view name);

// When Play and SoundsEnabled = "Y": starts the sound and returns at once;
// a sound already playing is cut off. A missing file is silent (and still
// cuts off the sound that was playing).
void fnPlaySound(GameContext& ctx, std::string_view name, bool play);
// The same, returning when the sound has ended.
void fnPlaySoundWait(GameContext& ctx, std::string_view name, bool play);
// The same, repeating until stopped.
void fnPlaySoundLoop(GameContext& ctx, std::string_view name, bool play);
// When SoundsEnabled = "Y": stops whatever sound is playing.
void fnStopSound(GameContext& ctx);

// At start-up, before the options are loaded: SoundsEnabled from CFG.DAT
// [Preference] Sounds_Enabled (default "Y"), then "Splash" when
// Sounds_Splash (default "Y") is "Y".
void fnStartupSound(GameContext& ctx);

}  // namespace pz
