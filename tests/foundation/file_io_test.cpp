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
// must not wait) or a device (read, it never ends) gives a message naming
// the file, at once.
TEST(FileLayer, OnlyRegularFilesAreRead) {
  test::TempProgramDir dir;
  for (const test::OddFile& odd : test::OddFiles) {
    SCOPED_TRACE(odd.kind);
    const auto p = dir.data() / "ODD.DAT";
    odd.make(p);
    test::HangGuard guard(std::string("reading a ") + odd.kind, 60);
    std::string why;
    EXPECT_FALSE(readFile(p, &why));
    EXPECT_NE(why.find(p.string()), std::string::npos) << why;
    EXPECT_NE(why.find(odd.why), std::string::npos) << why;
    EXPECT_EQ(openForWrite(p, O_RDWR), -1);
  }
  std::string why;
  const int fd = openForRead(dir.data() / "MISSING.DAT", &why);
  const int error = errno;
  EXPECT_EQ(fd, -1);
  EXPECT_EQ(error, ENOENT);  // missing, which readers take as "not there yet"
  EXPECT_EQ(why, "");
}

// A safe rewrite of a folder, a pipe or a device, named or reached through
// a link, is refused: it stays as it was (never a regular file in its
// place), and no temporary file is left beside it.
TEST(FileLayer, SafeRewriteLeavesAFolderPipeOrDeviceAsItWas) {
  namespace fs = std::filesystem;
  test::TempProgramDir dir;
  for (const test::OddFile& odd : test::OddFiles) {
    for (const bool throughLink : {false, true}) {
      SCOPED_TRACE(std::string(odd.kind) + (throughLink ? " reached through a link" : ""));
      const auto p = dir.data() / "ODD.DAT", link = dir.data() / "LINK.DAT";
      odd.make(p);
      fs::remove(link);
      if (throughLink) fs::create_symlink("ODD.DAT", link);
      struct stat before {};
      ASSERT_EQ(::stat(p.c_str(), &before), 0);
      {
        test::HangGuard guard(std::string("rewriting a ") + odd.kind, 60);
        EXPECT_FALSE(writeFileAtomic(throughLink ? link : p, "new\r\n"));
      }
      EXPECT_EQ(fileFaultReason(p, errno), odd.why);
      struct stat after {};
      ASSERT_EQ(::stat(p.c_str(), &after), 0);
      EXPECT_EQ(after.st_mode, before.st_mode);  // its kind and permissions
      EXPECT_EQ(after.st_ino, before.st_ino);    // the very same node
      if (S_ISCHR(after.st_mode)) {
        EXPECT_EQ(after.st_rdev, test::OddDeviceNumbers);
      }
      EXPECT_EQ(fs::is_symlink(link), throughLink);
      EXPECT_EQ(rplFiles(dir.data()), 0);
    }
  }
}

}  // namespace pz
