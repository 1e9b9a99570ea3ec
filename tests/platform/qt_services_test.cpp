#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QElapsedTimer>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/qt_services.h"
#include "support/test_support.h"

namespace pz {
namespace {

namespace fs = std::filesystem;

// A mono 16-bit PCM wave at 22050 Hz of `bytes` sample bytes, optionally
// with an extra chunk before the samples, and a data size that may differ
// from what is really there.
std::string wave(uint32_t bytes, bool extraChunk = false, int64_t sizeError = 0,
                 uint16_t format = 1) {
  auto le = [](uint32_t v, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
  };
  const uint32_t rate = 22050, byteRate = rate * 2;
  std::string fmt = "fmt " + le(16, 4) + le(format, 2) + le(1, 2) + le(rate, 4) +
                    le(byteRate, 4) + le(2, 2) + le(16, 2);
  std::string extra = extraChunk ? "LIST" + le(3, 4) + "abc" + std::string(1, '\0') : "";
  std::string data = "data" + le(static_cast<uint32_t>(bytes + sizeError), 4) +
                     std::string(bytes, '\0');
  std::string body = "WAVE" + fmt + extra + data;
  return "RIFF" + le(static_cast<uint32_t>(body.size()), 4) + body;
}

constexpr uint32_t PerSecond = 44100;

bool soundLibrariesLoaded() {
  void* h = dlopen("libQt6Multimedia.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (h) dlclose(h);
  return h != nullptr;
}

const QtSound::OutputCheck DeviceExists = [] { return true; };
const QtSound::OutputCheck NoDevice = [] { return false; };

// The sound libraries come into the process with the first sound that can
// play, not with the program; files that cannot play never bring them, and
// without an audio output nothing does: every sound is silent and returns
// at once.
TEST(QtSound, SoundLibrariesComeWithTheFirstPlayableSound) {
  if (soundLibrariesLoaded()) GTEST_SKIP() << "an earlier test of this process played a sound";
  test::TempProgramDir dir;
  dir.write("Odd.wav", wave(6615));
  dir.write("Click.wav", wave(PerSecond / 10));
  // Without a device first: the libraries must still be out of the process.
  for (bool device : {false, true}) {
    SCOPED_TRACE(device ? "a device exists" : "no device");
    QtSound sound(device ? DeviceExists : NoDevice);
    sound.play(dir.path() / "Odd.wav", ISound::Mode::Async);
    sound.play(dir.path() / "Missing.wav", ISound::Mode::Wait);
    sound.stop();
    EXPECT_FALSE(sound.playerLoaded());
    EXPECT_FALSE(soundLibrariesLoaded());
    QElapsedTimer clock;
    clock.start();
    sound.play(dir.path() / "Click.wav", ISound::Mode::Wait);
    EXPECT_EQ(sound.playerLoaded(), device);
    EXPECT_EQ(soundLibrariesLoaded(), device);
    if (!device) {
      EXPECT_LT(clock.elapsed(), 100) << "a silent sound is not waited for";
    }
  }
}

TEST(QtSound, OnlyWholeWaveFilesArePlayable) {
  test::TempProgramDir dir;
  struct Case {
    const char* file;
    std::string bytes;
    std::optional<int> length;
  } cases[] = {
      {"a.wav", wave(PerSecond / 2), 500},
      {"b.wav", wave(PerSecond / 5, true), 200},
      {"odd.wav", wave(6615), std::nullopt},                    // half a frame at the end
      {"short.wav", wave(4410, false, 100), std::nullopt},      // header promises more
      {"adpcm.wav", wave(4410, false, 0, 2), std::nullopt},     // compressed samples
      {"nodata.wav", std::string("RIFF\x04\0\0\0WAVE", 12), std::nullopt},
      {"text.wav", "not a wave", std::nullopt},
  };
  for (const Case& c : cases) {
    dir.write(c.file, c.bytes);
    EXPECT_EQ(QtSound::waveLengthMs(dir.path() / c.file), c.length) << c.file;
  }
  EXPECT_EQ(QtSound::waveLengthMs(dir.path() / "missing.wav"), std::nullopt);
}

// With or without an audio device, a waited sound returns once it has
// played (the player waits its length and a margin at most), and a file
// that cannot play is never handed to the player: it returns at once and
// never holds up the sounds after it.
TEST(QtSound, WaitedSoundsReturnAndBadFilesAreSilent) {
  test::TempProgramDir dir;
  dir.write("New.wav", wave(PerSecond / 10));  // 100 ms
  dir.write("Odd.wav", wave(6615));
  dir.write("Short.wav", wave(4410, false, 100));
  QtSound sound(DeviceExists);  // the player finds out itself whether one is there
  auto msTaken = [&](const char* file, ISound::Mode mode) {
    QElapsedTimer clock;
    clock.start();
    sound.play(dir.path() / file, mode);
    return clock.elapsed();
  };
  // Generous for a busy machine: a sound that hangs waits for ever.
  constexpr qint64 AtOnce = 2000, Played = 100 + 250 + 4000;

  for (const char* bad : {"Odd.wav", "Short.wav", "Missing.wav"})
    EXPECT_LT(msTaken(bad, ISound::Mode::Wait), AtOnce) << bad;
  EXPECT_FALSE(sound.playerLoaded());

  EXPECT_LT(msTaken("New.wav", ISound::Mode::Wait), Played);
  EXPECT_LT(msTaken("Short.wav", ISound::Mode::Async), AtOnce);
  EXPECT_LT(msTaken("New.wav", ISound::Mode::Wait), Played) << "after a damaged file";
  EXPECT_LT(msTaken("New.wav", ISound::Mode::Loop), AtOnce);
  EXPECT_LT(msTaken("Odd.wav", ISound::Mode::Async), AtOnce);
  EXPECT_LT(msTaken("New.wav", ISound::Mode::Wait), Played) << "after a loop";
  sound.stop();
}

// A sound server at `path`: its socket, bound and listened on as the
// server does, until stop() (or its end). The socket file stays behind, as
// a server that stopped leaves it.
class SoundServer {
 public:
  explicit SoundServer(const fs::path& path) {
    fs::create_directories(path.parent_path());
    fs::remove(path);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (path.native().size() >= sizeof addr.sun_path) {
      ADD_FAILURE() << "too long for a socket: " << path;
      return;
    }
    std::strcpy(addr.sun_path, path.c_str());
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(fd_, 4) != 0)
      ADD_FAILURE() << path << ": " << std::strerror(errno);
  }
  ~SoundServer() { stop(); }
  SoundServer(const SoundServer&) = delete;
  SoundServer& operator=(const SoundServer&) = delete;
  void stop() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
};

// Looks a variable up in `env`, where "@" at the start of a value stands
// for `root`.
QtSound::Environment environment(const fs::path& root, const std::map<std::string, std::string>& in,
                                 std::map<std::string, std::string>& env) {
  for (const auto& [name, value] : in)
    env[name] = value.starts_with('@') ? (root / value.substr(1)).string() : value;
  return [&env](const char* name) -> const char* {
    const auto it = env.find(name);
    return it == env.end() ? nullptr : it->second.c_str();
  };
}

// The audio output check on folders laid out as a machine has them: the
// kernel's list of sound devices, the sockets sound servers listen on or
// left behind, and the environment that names their folders. Only a
// server the sound libraries play through counts, and only while it runs.
TEST(QtSound, AudioOutputIsFoundFromTheDevicesAndTheServersSockets) {
  const std::string login = "run/user/" + std::to_string(::getuid());
  const std::string plays = "00-00: ALC892 Analog : ALC892 Analog : playback 1 : capture 1\n";
  const std::string records = "00-02: USB Mic : USB Audio : capture 1\n";
  struct Case {
    const char* what;
    std::string pcm;  // the kernel's list; empty: no sound card
    std::vector<std::string> servers;
    std::map<std::string, std::string> env;  // "@" stands for the root
    bool output;
    std::vector<std::string> plainFiles = {};
    std::vector<std::string> stopped = {};  // sockets of servers that stopped
  } cases[] = {
      {"nothing", "", {}, {}, false},
      {"a card that plays, no server", records + plays, {}, {}, false},
      {"a card that only records", records, {}, {}, false},
      {"a server's address", "", {}, {{"PULSE_SERVER", "unix:/x/native"}}, true},
      {"an empty server address", "", {}, {{"PULSE_SERVER", ""}}, false},
      {"PipeWire alone in the login's folder", "", {login + "/pipewire-0"}, {}, false},
      {"PulseAudio in the login's folder", "", {login + "/pulse/native"}, {}, true},
      {"PipeWire alone in the runtime folder named", "", {"rt/pipewire-0"},
       {{"XDG_RUNTIME_DIR", "@rt"}}, false},
      {"PulseAudio in the runtime folder named", "", {"rt/pulse/native"}, {{"XDG_RUNTIME_DIR", "@rt"}}, true},
      {"PulseAudio in its own folder named", "", {"pa/native"}, {{"PULSE_RUNTIME_PATH", "@pa"}}, true},
      {"the server of the whole system", "", {"run/pulse/native"}, {}, true},
      {"plain files where sockets go", "", {}, {{"XDG_RUNTIME_DIR", "@rt"}}, false,
       {"run/pulse/native", login + "/pipewire-0", "rt/pulse/native"}},
      {"sockets of servers that stopped", records + plays, {},
       {{"XDG_RUNTIME_DIR", "@rt"}, {"PULSE_RUNTIME_PATH", "@pa"}}, false, {},
       {"run/pulse/native", login + "/pulse/native", "rt/pulse/native", "pa/native"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempProgramDir dir;
    const fs::path root = dir.path();
    if (!c.pcm.empty()) dir.write("proc/asound/pcm", c.pcm);
    std::vector<std::unique_ptr<SoundServer>> servers;
    for (const std::string& s : c.servers) servers.push_back(std::make_unique<SoundServer>(root / s));
    for (const std::string& s : c.stopped) SoundServer(root / s).stop();
    for (const std::string& f : c.plainFiles) dir.write(f, "");
    std::map<std::string, std::string> env;
    EXPECT_EQ(QtSound::audioOutputPresent(root, environment(root, c.env, env)), c.output);
  }
}

// A sound server started after the first sound is found with the next one.
// Until one runs nothing is loaded: the sound libraries, loaded without a
// server, would never look for one again.
TEST(QtSound, AServerStartedLaterIsFoundWithTheNextSound) {
  test::TempProgramDir dir;
  dir.write("Click.wav", wave(PerSecond / 10));
  const fs::path root = dir.path() / "root";
  std::map<std::string, std::string> env;
  const QtSound::Environment lookUp = environment(root, {{"XDG_RUNTIME_DIR", "@rt"}}, env);
  QtSound sound([&] { return QtSound::audioOutputPresent(root, lookUp); });
  const auto click = [&] { sound.play(dir.path() / "Click.wav", ISound::Mode::Async); };

  click();
  EXPECT_FALSE(sound.playerLoaded()) << "nothing to play to";
  dir.write("root/proc/asound/pcm", "00-00: HDA Intel : HDA Intel : playback 1\n");
  SoundServer(root / "rt/pulse/native").stop();
  click();
  EXPECT_FALSE(sound.playerLoaded()) << "a sound card, and the socket of a server that stopped";
  SoundServer server(root / "rt/pulse/native");
  click();
  EXPECT_TRUE(sound.playerLoaded()) << "the server runs";
}

TEST(QtUi, MessageTextsAreLatin1WithCarriageReturnsAsLineBreaks) {
  EXPECT_EQ(messageText("Caf\xE9\rau lait"), QString::fromUtf8("Caf\u00E9\nau lait"));
  EXPECT_EQ(messageText("a\r\nb\nc"), QStringLiteral("a\nb\nc"));
}

}  // namespace
}  // namespace pz
