#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "foundation/file_io.h"
#include "support/test_support.h"

namespace pz {

namespace {

int rplFiles(const std::filesystem::path& dir) {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename().string().starts_with("rpl")) ++n;
  return n;
}

struct FaultSwitchReset {
  ~FaultSwitchReset() { setWriteFault(WriteFault::None, 0); }
};

}  // namespace

// Every write step of a rewrite and of an append, failed, stopped and cut
// by a power loss in turn: the file is its old or its new self, and a call
// that reports success left the new one. A power loss after the call
// returned keeps the new file: what it reported is on the disk for good.
TEST(FileLayer, FailedOrStoppedWritesLeaveTheOldOrTheNewFile) {
  FaultSwitchReset reset;
  test::TempProgramDir dir;
  const auto file = dir.data() / "X.DAT";
  const std::string old = "line 1\r\nline 2";  // the last line without its end
  struct Case {
    const char* name;
    std::string added;
    std::function<bool()> write;
  };
  const Case cases[] = {
      {"rewrite", "", [&] { return writeFileAtomic(file, "new\r\n"); }},
      {"append", "\r\nline 3\r\n", [&] { return appendOnFreshLine(file, "line 3\r\n"); }},
  };
  const std::pair<WriteFault, const char*> kinds[] = {
      {WriteFault::Fail, "failing"}, {WriteFault::Stop, "stopping"},
      {WriteFault::PowerLoss, "losing power"}};
  for (const Case& c : cases) {
    const std::string now = c.added.empty() ? "new\r\n" : old + c.added;
    dir.write("DATA/X.DAT", old);
    setWriteFault(WriteFault::None, 0);
    ASSERT_TRUE(c.write()) << c.name;
    const int steps = writeStepsTaken();
    EXPECT_GE(steps, 2) << c.name;
    for (const auto& [kind, doing] : kinds) {
      // The power may also go once the call is over.
      const int last = kind == WriteFault::PowerLoss ? steps + 1 : steps;
      for (int n = 1; n <= last; ++n) {
        SCOPED_TRACE(std::string(c.name) + " " + doing + " at step " + std::to_string(n));
        dir.write("DATA/X.DAT", old);
        setWriteFault(kind, n);
        const bool ok = c.write();
        if (kind == WriteFault::PowerLoss) cutPower();
        const std::string after = dir.read("DATA/X.DAT");
        EXPECT_TRUE(after == old || after == now) << after;
        // Reported done before anything went wrong: the new file, for good.
        // (Where the power went during the call, nobody heard its answer.)
        const bool done = kind == WriteFault::PowerLoss ? ok && n > steps : ok;
        if (done) {
          EXPECT_EQ(after, now);
        } else if (kind == WriteFault::Fail) {
          EXPECT_EQ(after, old);
        }
        if (kind == WriteFault::Fail) {
          EXPECT_EQ(rplFiles(dir.data()), 0);
        }
        if (n > steps) {
          EXPECT_TRUE(ok);
        }
        setWriteFault(WriteFault::None, 0);
        for (const auto& e : std::filesystem::directory_iterator(dir.data()))
          if (e.path().filename().string().starts_with("rpl")) std::filesystem::remove(e.path());
      }
    }
  }
}

// Only regular files are read: a folder, a pipe (no writer: opening it
// must not wait) or a device gives a message naming the file, at once.
TEST(FileLayer, OnlyRegularFilesAreRead) {
  test::TempProgramDir dir;
  const auto folder = dir.data() / "FOLDER.DAT", pipe = dir.data() / "PIPE.DAT",
             device = dir.data() / "DEVICE.DAT";
  std::filesystem::create_directory(folder);
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  ASSERT_EQ(::mknod(device.c_str(), S_IFCHR | 0644, ::makedev(1, 5)), 0);
  for (const auto& p : {folder, pipe, device}) {
    std::string why;
    EXPECT_FALSE(readFile(p, &why)) << p;
    EXPECT_NE(why.find(p.string()), std::string::npos) << why;
    EXPECT_EQ(openForWrite(p, O_RDWR), -1) << p;
  }
  std::string why;
  const int fd = openForRead(dir.data() / "MISSING.DAT", &why);
  const int error = errno;
  EXPECT_EQ(fd, -1);
  EXPECT_EQ(error, ENOENT);  // missing, which readers take as "not there yet"
  EXPECT_EQ(why, "");
}

}  // namespace pz
