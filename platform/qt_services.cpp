#include "platform/qt_services.h"

#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QEventLoop>
#include <QMessageBox>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "foundation/program_texts.h"
#include "platform/help_viewer.h"
#include "platform/sound_player.h"

namespace fs = std::filesystem;

namespace pz {

QString messageText(const std::string& text) {
  QString s = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return s;
}

std::unique_ptr<QMessageBox> messageBox(QMessageBox::Icon icon, const QString& caption,
                                        const std::string& text,
                                        QMessageBox::StandardButtons buttons, QWidget* parent) {
  auto b = std::make_unique<QMessageBox>(icon, caption, messageText(text), buttons, parent);
  // Names in a message (files, players, games) may hold anything, markup too.
  b->setTextFormat(Qt::PlainText);
  return b;
}

namespace {

QString title() { return QString::fromLatin1(ProductTitle.data(), ProductTitle.size()); }

bool haveWidgets() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

}  // namespace

// ---- QtUi -----------------------------------------------------------------

std::unique_ptr<QMessageBox> QtUi::box(Box kind, const std::string& text,
                                       const std::string& caption) {
  if (splash_ && splash_->isVisible()) splash_->hide();
  QWidget* parent = QApplication::activeWindow();
  if (parent == splash_.data()) parent = nullptr;
  QMessageBox::Icon icon = QMessageBox::Information;
  QMessageBox::StandardButtons buttons = QMessageBox::Ok;
  switch (kind) {
    case Box::Info:
      break;
    case Box::Warning:
      icon = QMessageBox::Warning;
      break;
    case Box::YesNo:
      icon = QMessageBox::Question;
      buttons = QMessageBox::Yes | QMessageBox::No;
      break;
    case Box::OkCancel:
      buttons = QMessageBox::Ok | QMessageBox::Cancel;
      break;
    case Box::Fatal:
      icon = QMessageBox::Critical;
      break;
  }
  return messageBox(icon, caption.empty() ? title() : messageText(caption), text, buttons, parent);
}

void QtUi::info(const std::string& text) {
  if (!haveWidgets()) return;
  box(Box::Info, text)->exec();
}

void QtUi::warning(const std::string& text) {
  if (!haveWidgets()) return;
  box(Box::Warning, text)->exec();
}

bool QtUi::confirm(const std::string& text) {
  if (!haveWidgets()) return false;
  return box(Box::YesNo, text)->exec() == QMessageBox::Yes;
}

bool QtUi::askOkCancel(const std::string& text) {
  if (!haveWidgets()) return false;
  return box(Box::OkCancel, text)->exec() == QMessageBox::Ok;
}

void QtUi::fatal(const std::string& caption, const std::string& text) {
  if (haveWidgets())
    box(Box::Fatal, text, caption)->exec();
  else
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  std::_Exit(EXIT_FAILURE);
}

void QtUi::beep() { QApplication::beep(); }

// ---- QtClock --------------------------------------------------------------

QtClock::QtClock() { timer_.start(); }

int64_t QtClock::ticks() { return timer_.elapsed(); }

DateTime QtClock::now() {
  QDateTime t = QDateTime::currentDateTime();
  QDate d = t.date();
  QTime h = t.time();
  return DateTime{d.year(), d.month(), d.day(), h.hour(), h.minute(), h.second()};
}

// ---- QtRandom -------------------------------------------------------------

QtRandom::QtRandom()
    : gen_(static_cast<quint32>(QDateTime::currentMSecsSinceEpoch() & 0xFFFFFFFF)) {}

int QtRandom::next(int n) { return n <= 0 ? 0 : static_cast<int>(gen_.bounded(n)); }

// ---- QtSound --------------------------------------------------------------

namespace {

fs::path soundModuleFile() {
  fs::path beside = fs::path(QCoreApplication::applicationDirPath().toStdString()) / SoundPlayerModule;
  std::error_code ec;
#ifdef PZ_SOUND_MODULE_BUILT
  if (!fs::is_regular_file(beside, ec)) return PZ_SOUND_MODULE_BUILT;
#endif
  return beside;
}

// A server listens on the socket: a connection to it is taken, or waits
// in its queue. The socket a stopped server left behind refuses it.
bool serverListens(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_socket(path, ec)) return false;
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  if (path.native().size() >= sizeof addr.sun_path) return false;
  std::memcpy(addr.sun_path, path.c_str(), path.native().size());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool taken = ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0 ||
                     errno == EAGAIN || errno == EINPROGRESS;
  ::close(fd);
  return taken;
}

}  // namespace

QtSound::QtSound() : QtSound([] { return audioOutputPresent(); }) {}
QtSound::QtSound(OutputCheck outputExists)
    : QtSound(soundModuleFile(), std::move(outputExists)) {}
QtSound::QtSound(fs::path module, OutputCheck outputExists)
    : module_(std::move(module)), outputExists_(std::move(outputExists)) {}

bool QtSound::audioOutputPresent() {
  return audioOutputPresent("/", [](const char* name) { return std::getenv(name); });
}

bool QtSound::audioOutputPresent(const fs::path& root, const Environment& env) {
  auto variable = [&env](const char* name) -> std::string {
    const char* value = env(name);
    return value ? value : "";
  };
  // The sound libraries play through a PulseAudio server (PipeWire's
  // stands in for one), and only to the outputs it has. A server named
  // outright is taken at its word.
  if (!variable("PULSE_SERVER").empty()) return true;
  std::vector<fs::path> serverDirs;
  if (std::string dir = variable("PULSE_RUNTIME_PATH"); !dir.empty()) serverDirs.emplace_back(dir);
  if (std::string runtime = variable("XDG_RUNTIME_DIR"); !runtime.empty())
    serverDirs.push_back(fs::path(runtime) / "pulse");
  serverDirs.push_back(root / "run/user" / std::to_string(::getuid()) / "pulse");
  serverDirs.push_back(root / "run/pulse");  // a server for the whole system
  for (const fs::path& dir : serverDirs)
    if (serverListens(dir / "native")) return true;
  return false;
}

// The module itself stays loaded: the sound libraries keep threads and
// globals of their own until the process ends.
QtSound::~QtSound() = default;

ISoundPlayer* QtSound::player() {
  if (triedLoad_) return player_.get();
  // The sound libraries look for a server once, when they are loaded, and
  // never again: they are loaded only once a server answers. Until then
  // every sound looks anew, so that a server started later is found with
  // the next sound (and the player follows its outputs from then on).
  if (!outputExists_ || !outputExists_()) return nullptr;
  triedLoad_ = true;
  handle_ = dlopen(module_.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) return nullptr;
  using Create = ISoundPlayer* (*)();
  if (auto create = reinterpret_cast<Create>(dlsym(handle_, SoundPlayerEntry))) player_.reset(create());
  return player_.get();
}

std::optional<int> QtSound::waveLengthMs(const fs::path& file) {
  std::error_code ec;
  const auto fileSize = fs::file_size(file, ec);
  if (ec) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  char head[12];
  if (!in.read(head, 12) || std::string_view(head, 4) != "RIFF" ||
      std::string_view(head + 8, 4) != "WAVE")
    return std::nullopt;
  auto le16 = [](const char* p) { return uint32_t(uint8_t(p[0])) | uint32_t(uint8_t(p[1])) << 8; };
  auto le32 = [&](const char* p) { return le16(p) | le16(p + 2) << 16; };

  uint32_t byteRate = 0, blockAlign = 0;
  uint64_t pos = 12;  // where the next chunk starts
  char chunk[8];
  while (in.seekg(static_cast<std::streamoff>(pos)) && in.read(chunk, 8)) {
    const uint32_t size = le32(chunk + 4);
    const std::string_view id(chunk, 4);
    if (id == "fmt ") {
      char fmt[16];
      if (size < 16 || !in.read(fmt, 16)) return std::nullopt;
      const uint32_t format = le16(fmt), channels = le16(fmt + 2), bits = le16(fmt + 14);
      byteRate = le32(fmt + 8);
      blockAlign = le16(fmt + 12);
      const bool known = format == 1 || format == 3 || format == 0xFFFE;
      if (!known || channels == 0 || bits == 0 || bits % 8 != 0 ||
          blockAlign != channels * bits / 8 || byteRate == 0)
        return std::nullopt;
    } else if (id == "data") {
      // The samples must be whole frames and all be there.
      if (blockAlign == 0 || size % blockAlign != 0 || pos + 8 + size > fileSize)
        return std::nullopt;
      return static_cast<int>(std::min<uint64_t>(uint64_t(size) * 1000 / byteRate, INT_MAX));
    }
    pos += 8 + uint64_t(size) + (size & 1);
  }
  return std::nullopt;
}

void QtSound::play(const fs::path& file, Mode mode) {
  stop();
  const std::optional<int> length = waveLengthMs(file);
  if (!length) return;
  ISoundPlayer* p = player();
  if (!p) return;
  const int how = mode == Mode::Wait ? ISoundPlayer::Wait
                  : mode == Mode::Loop ? ISoundPlayer::Loop
                                       : ISoundPlayer::Async;
  p->play(QString::fromStdString(file.string()), how, *length);
}

void QtSound::stop() {
  if (player_) player_->stop();
}

// ---- QtShell --------------------------------------------------------------

bool QtShell::open(const std::string& target) {
  QUrl url = QUrl::fromUserInput(QString::fromLatin1(target.data(), qsizetype(target.size())));
  if (!url.isValid()) return false;
  return QDesktopServices::openUrl(url);
}

// ---- QtHelp ---------------------------------------------------------------

fs::path QtHelp::topicFile(int topic) const {
  return paths_.resolve("Help\\" + std::to_string(topic) + ".html");
}

QtHelp::~QtHelp() { delete viewer_.data(); }

HelpViewer* QtHelp::viewer() const { return viewer_.data(); }

void QtHelp::showTopic(const std::string& /*window*/, int topic) {
  if (!haveWidgets()) return;
  // A window outside the modal one would take no input while it is up.
  QWidget* modal = QApplication::activeModalWidget();
  if (viewer_ && modal && modal != viewer_ && viewer_->parentWidget() != modal) {
    viewer_->hide();
    viewer_->deleteLater();
    viewer_ = nullptr;
  }
  if (!viewer_) viewer_ = new HelpViewer(paths_.resolve("Help"), modal);
  viewer_->showTopic(topic);
  viewer_->show();
  viewer_->raise();
  viewer_->activateWindow();
}

// ---- QtWaiter -------------------------------------------------------------

void QtWaiter::busyWait(int ms) {
  if (ms > 0) QThread::msleep(static_cast<unsigned long>(ms));
}

void QtWaiter::waitWithMessages(int ms) {
  if (ms <= 0) {
    QCoreApplication::processEvents();
    return;
  }
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace pz
