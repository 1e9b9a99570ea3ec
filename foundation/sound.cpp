/*
 * Plays named wave files from the SOUNDS folder through ctx.svc.sound, and every play call goes
 * through one helper that checks the caller's flag and the SoundsEnabled field first.
 * fnStartupSound copies the saved master switch into the state record that later calls read.
 */
#include "foundation/sound.h"

#include <string>
#include <system_error>

#include "foundation/settings.h"
#include "foundation/state_record.h"
#include "foundation/text.h"

namespace fs = std::filesystem;

namespace pz {

namespace {

bool soundsOn(const GameContext& ctx) { return fnGetStateField(ctx, SoundsEnabled) == "Y"; }

void start(GameContext& ctx, std::string_view name, bool play, ISound::Mode mode) {
  // When either gate is closed the call returns before the stop below, so a sound that is already
  // playing carries on.
  if (!play || !soundsOn(ctx)) return;
  fs::path file = fnSoundFile(ctx, name);
  std::error_code ec;
  if (name.empty() || !fs::is_regular_file(file, ec)) {
    ctx.svc.sound->stop();  // nothing is heard, not even the sound before
    return;
  }
  ctx.svc.sound->play(file, mode);
}

}  // namespace

fs::path fnSoundFile(const GameContext& ctx, std::string_view name) {
  std::string file(name);
  // "Splash" becomes SOUNDS\Splash.wav and "Card.WAV" is kept as it is; a name under four
  // characters always gets the suffix.
  if (file.size() < 4 || !iequals(std::string_view(file).substr(file.size() - 4), ".wav"))
    file += ".wav";
  return ctx.paths.resolve("SOUNDS\\" + file);
}

void fnPlaySound(GameContext& ctx, std::string_view name, bool play) {
  start(ctx, name, play, ISound::Mode::Async);
}

void fnPlaySoundWait(GameContext& ctx, std::string_view name, bool play) {
  start(ctx, name, play, ISound::Mode::Wait);
}

void fnPlaySoundLoop(GameContext& ctx, std::string_view name, bool play) {
  start(ctx, name, play, ISound::Mode::Loop);
}

void fnStopSound(GameContext& ctx) {
  if (soundsOn(ctx)) ctx.svc.sound->stop();
}

void fnStartupSound(GameContext& ctx) {
  IniFile cfg = fnOpenSettings(ctx);
  // Stored before the splash call so that the gate in start already sees the saved switch.
  fnSetStateField(ctx, SoundsEnabled, cfg.ReadString(SectionPreference, pref::Sounds_Enabled, "Y"));
  fnPlaySound(ctx, "Splash", cfg.ReadString(SectionPreference, pref::Sounds_Splash, "Y") == "Y");
}

}  // namespace pz
