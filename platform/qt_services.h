// Qt implementations of the platform services: message boxes, the tick
// count and date, random numbers, sound, links, help pages and waits.
#pragma once

#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QRandomGenerator>
#include <QString>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/paths.h"
#include "foundation/ports.h"

namespace pz {

class ISoundPlayer;  // platform/sound_player.h

// Message texts are Latin-1 bytes; "\r\n" and a lone "\r" become line breaks.
QString messageText(const std::string& text);

// The box of every message: its text (as messageText) is shown as written,
// never read as markup, whatever file, player or game name it holds.
std::unique_ptr<QMessageBox> messageBox(QMessageBox::Icon icon, const QString& caption,
                                        const std::string& text,
                                        QMessageBox::StandardButtons buttons, QWidget* parent);

class QtUi : public IUi {
 public:
  void info(const std::string& text) override;
  void warning(const std::string& text) override;
  bool confirm(const std::string& text) override;
  bool askOkCancel(const std::string& text) override;
  // The stop box, then the process ends at once: no window's close
  // handling runs and nothing is saved.
  [[noreturn]] void fatal(const std::string& caption, const std::string& text) override;
  void beep() override;

  // The splash window while the program starts. It stays on top of other
  // windows, so it is hidden before any box is shown: a box is never
  // covered by it.
  void setSplash(QWidget* splash) { splash_ = splash; }

  enum class Box { Info, Warning, YesNo, OkCancel, Fatal };
  // The box a message shows (icon, buttons, caption), parented to the
  // active window; the splash is hidden first.
  std::unique_ptr<QMessageBox> box(Box kind, const std::string& text,
                                   const std::string& caption = {});

 private:
  QPointer<QWidget> splash_;
};

class QtClock : public IClock {
 public:
  QtClock();
  int64_t ticks() override;
  DateTime now() override;

 private:
  QElapsedTimer timer_;
};

class QtRandom : public IRandom {
 public:
  QtRandom();  // seeded from the clock
  int next(int n) override;

 private:
  QRandomGenerator gen_;
};

// One sound at a time: a new sound cuts the previous one off; a missing or
// unreadable file plays nothing. A waited sound returns when it has ended,
// at once when there is no audio output. The player itself, with the sound
// libraries it needs, is loaded from its module (platform/sound_player.h)
// with the first playable sound that finds an audio output; without one,
// or with a module that cannot be loaded, every sound is silent and returns
// at once. An output that comes later is found with the next sound.
class QtSound : public ISound {
 public:
  // Tells whether the machine has an audio output to play to.
  using OutputCheck = std::function<bool()>;

  // The module beside the program, else where the build put it; the
  // machine's own audio outputs unless told otherwise.
  QtSound();
  explicit QtSound(OutputCheck outputExists);
  QtSound(std::filesystem::path module, OutputCheck outputExists);
  ~QtSound() override;
  void play(const std::filesystem::path& file, Mode mode) override;
  void stop() override;

  // True once the player module has been loaded.
  bool playerLoaded() const { return player_ != nullptr; }

  // The length of a wave file the player can take whole, in milliseconds;
  // nothing for a file that is missing, not a wave file, of a sample format
  // the player does not read, or shorter than its header says. (The player
  // waits for ever for the missing bytes of such a file, and every later
  // change of sound waits for it, so these files are never handed to it.)
  static std::optional<int> waveLengthMs(const std::filesystem::path& file);

  // Whether the sound libraries can reach an audio output now, found
  // without them: a sound server they play through (PulseAudio, or
  // PipeWire's stand-in for it) listens on its socket, or one is named in
  // PULSE_SERVER. A sound card alone, a PipeWire server without that
  // stand-in, or the socket a stopped server left behind is no output to
  // them. The machine's own file system and environment unless told
  // otherwise: `root` stands for "/", and `env` gives a variable's value
  // (nothing for one not set).
  using Environment = std::function<const char*(const char*)>;
  static bool audioOutputPresent();
  static bool audioOutputPresent(const std::filesystem::path& root, const Environment& env);

 private:
  ISoundPlayer* player();

  std::filesystem::path module_;
  OutputCheck outputExists_;
  void* handle_ = nullptr;
  std::unique_ptr<ISoundPlayer> player_;
  bool triedLoad_ = false;
};

// Web addresses and mail links through the desktop's default program.
class QtShell : public IShell {
 public:
  bool open(const std::string& target) override;
};

class HelpViewer;  // platform/help_viewer.h

// Help pages: the topic's HTML page Help/<topic>.html of the program
// directory, shown in the program's one help window. Opened while a modal
// window is up, the help window belongs to that window, so it takes input.
class QtHelp : public IHelp {
 public:
  explicit QtHelp(const Paths& paths) : paths_(paths) {}
  ~QtHelp() override;
  void showTopic(const std::string& window, int topic) override;
  std::filesystem::path topicFile(int topic) const;
  // The help window once a page has been asked for.
  HelpViewer* viewer() const;

 private:
  Paths paths_;
  QPointer<HelpViewer> viewer_;
};

// busyWait processes nothing; waitWithMessages runs the event loop for the
// whole wait.
class QtWaiter : public IWaiter {
 public:
  void busyWait(int ms) override;
  void waitWithMessages(int ms) override;
};

}  // namespace pz
