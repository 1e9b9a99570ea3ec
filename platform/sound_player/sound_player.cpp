// The wave player on Qt Multimedia's sound effects. Built as its own module:
// see platform/sound_player.h.
#include "platform/sound_player.h"

#include <QAudioDevice>
#include <QEventLoop>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <map>
#include <memory>

namespace pz {

namespace {

// One sound at a time. Each file keeps its own loaded sound effect, so that
// a sound is read from disk only once for each output it plays to.
class SoundEffectPlayer : public ISoundPlayer {
 public:
  void play(const QString& file, int mode, int lengthMs) override {
    stop();
    // Without an audio output nothing is heard and nothing is waited for.
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (output.isNull()) return;
    auto& slot = effects_[file];
    // A sound plays to the output of the moment: one loaded for another
    // (before a headset was plugged in) is loaded again for this one.
    if (!slot || slot->audioDevice() != output) {
      if (current_ == slot.get()) current_ = nullptr;
      slot = std::make_unique<QSoundEffect>(output);
      slot->setSource(QUrl::fromLocalFile(file));
    }
    QSoundEffect* e = current_ = slot.get();
    e->setLoopCount(mode == Loop ? QSoundEffect::Infinite : 1);
    e->play();
    if (mode != Wait) return;

    // Wait for the end of the sound, taking no user input meanwhile. The
    // end is its playing state going from on to off, a load error, or, when
    // the output never reports the end, the sound's length and a little
    // more for the output to start.
    constexpr int Margin = 250, Longest = 30000;
    QEventLoop loop;
    bool started = e->isPlaying();
    auto onPlaying = [&] {
      if (e->isPlaying())
        started = true;
      else if (started)
        loop.quit();
    };
    auto onStatus = [&] {
      if (e->status() == QSoundEffect::Error) loop.quit();
    };
    QObject::connect(e, &QSoundEffect::playingChanged, &loop, onPlaying);
    QObject::connect(e, &QSoundEffect::statusChanged, &loop, onStatus);
    QTimer::singleShot(std::min(lengthMs, Longest) + Margin, &loop, &QEventLoop::quit);
    if (e->status() == QSoundEffect::Error) return;
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    e->stop();
  }

  void stop() override {
    if (current_) current_->stop();
  }

 private:
  std::map<QString, std::unique_ptr<QSoundEffect>> effects_;
  QSoundEffect* current_ = nullptr;
};

}  // namespace

}  // namespace pz

extern "C" Q_DECL_EXPORT pz::ISoundPlayer* pzCreateSoundPlayer() {
  return new pz::SoundEffectPlayer;
}
