#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "foundation/resources.h"
#include "foundation/sha256.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace pz {
namespace {

TEST(FileChecks, ExistingFilesPassMissingOnesStopWithTheirBox) {
  test::TestContext t;
  t.dir.write("GAMES.DAT", "x");
  t.dir.write("Images/B101.bmp", "x");
  EXPECT_TRUE(fnCheckRequiredFile(t.ctx, t.dir.path() / "GAMES.DAT"));
  EXPECT_TRUE(fnCheckImagesFile(t.ctx, t.dir.path() / "Images/B101.bmp"));

  const std::string missing = (t.dir.path() / "GAMES.DAT.old").string();
  try {
    fnCheckRequiredFile(t.ctx, missing);
    FAIL() << "no stop";
  } catch (const FatalError& e) {
    EXPECT_EQ(e.caption, "Error");
    EXPECT_EQ(std::string(e.what()),
              "Cannot find file:\n" + missing +
                  "\nCopy the file into the directory that above is specified"
                  "\nor reinstall the program.");
  }
  try {
    fnCheckImagesFile(t.ctx, missing);
    FAIL() << "no stop";
  } catch (const FatalError& e) {
    EXPECT_EQ(e.caption, "Error");
    EXPECT_EQ(std::string(e.what()),
              "Cannot find images file:\n" + missing +
                  "\nSome program components cannot be shown correctly."
                  "\nCopy the file into the directory that above is specified"
                  "\nor reinstall the program.");
  }
  // A folder is not a file.
  EXPECT_THROW(fnCheckRequiredFile(t.ctx, t.dir.path() / "Images"), FatalError);
}

TEST(ImageNames, BareNamesGoToTheImagesFolderOthersAreUsedAsGiven) {
  test::TestContext t;
  t.dir.write("images/b101.BMP", "x");
  const fs::path dir = t.dir.path();
  struct Case {
    std::string name;
    fs::path expected;
  } cases[] = {
      {"B101", dir / "images/b101.BMP"},  // found without regard to case
      {"Y001", dir / "images/Y001.bmp"},  // missing: spelled as asked, in the found folder
      {(dir / "my pictures/wood").string(), dir / "my pictures/wood"},  // no ".bmp" added
      {"Backgrounds\\custom.bmp", dir / "Backgrounds/custom.bmp"},
  };
  for (const Case& c : cases) EXPECT_EQ(fnImageBmpPath(t.ctx, c.name), c.expected) << c.name;
  EXPECT_EQ(imagesFolderFile(t.ctx, "B101"), dir / "images/b101.BMP");
}

TEST(Sha256, KnownDigests) {
  struct Case {
    std::string in;
    const char* hex;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",  // 56 bytes: two final blocks
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const Case& c : cases) EXPECT_EQ(sha256Hex(c.in), c.hex) << c.in.size();
}

TEST(ResourceModuleSeal, SealedDataPassesAnyDamageIsRefused) {
  std::string data = "qres" + std::string(300, '\x01') + "pictures";
  std::string sealed = sealResourceModule(data);
  ASSERT_EQ(sealed.size(), data.size() + ResourceModuleTrailerSize);
  auto ok = verifyResourceModule(sealed);
  ASSERT_TRUE(ok);
  EXPECT_EQ(*ok, data);

  auto flip = [](std::string s, std::size_t at) {
    s[at] = static_cast<char>(s[at] ^ 0x40);
    return s;
  };
  struct Case {
    const char* what;
    std::string bytes;
  } damaged[] = {
      {"empty", ""},
      {"unsealed", data},
      {"truncated", sealed.substr(0, sealed.size() - 1)},
      {"cut in the data", sealed.substr(0, 100) + sealed.substr(data.size())},
      {"byte of the data changed", flip(sealed, 150)},
      {"byte of the digest changed", flip(sealed, data.size() + 3)},
      {"magic changed", flip(sealed, sealed.size() - 1)},
      {"trailer only", sealed.substr(data.size())},
      {"not compiled resources", sealResourceModule("QRES" + data.substr(4))},
  };
  for (const Case& c : damaged) EXPECT_FALSE(verifyResourceModule(c.bytes)) << c.what;
}

// A module found whole is remembered by its file's stamp and trailer: the
// same file is not hashed again (a change that keeps both goes unseen), any
// other stamp or trailer is checked whole again.
TEST(ResourceModuleSeal, RememberedFileIsTrustedAnyOtherFileIsCheckedWhole) {
  std::string data = "qres" + std::string(300, '\x01') + "pictures";
  std::string sealed = sealResourceModule(data);
  FileStamp stamp{7, 42, static_cast<int64_t>(sealed.size()), 1000, 2000};
  std::string memo;
  ASSERT_TRUE(verifyResourceModule(sealed, stamp, "", &memo));
  EXPECT_EQ(memo, resourceSealMemo(stamp, sealed));
  EXPECT_EQ(memo.substr(memo.size() - 2), "\r\n");

  std::string damaged = sealed;
  damaged[150] = static_cast<char>(damaged[150] ^ 0x40);
  std::string again = "x";
  EXPECT_TRUE(verifyResourceModule(damaged, stamp, memo, &again));
  EXPECT_TRUE(again.empty());  // nothing new to remember

  auto other = [&](auto change) {
    FileStamp s = stamp;
    change(s);
    return s;
  };
  const FileStamp others[] = {
      other([](FileStamp& s) { s.device = 8; }),     other([](FileStamp& s) { s.inode = 43; }),
      other([](FileStamp& s) { s.modifiedNs = 1001; }), other([](FileStamp& s) { s.changedNs = 1; }),
  };
  for (const FileStamp& s : others) {
    EXPECT_FALSE(verifyResourceModule(damaged, s, memo, &again));
    EXPECT_TRUE(again.empty());
    std::string renewed;
    EXPECT_TRUE(verifyResourceModule(sealed, s, memo, &renewed));
    EXPECT_EQ(renewed, resourceSealMemo(s, sealed));
  }
  // A file changed just now passes its whole check but is not remembered:
  // it may change again within the same tick of the file times.
  FileStamp fresh = stamp;
  fresh.modifiedNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
  std::string notYet = "x";
  EXPECT_TRUE(verifyResourceModule(sealed, fresh, "", &notYet));
  EXPECT_TRUE(notYet.empty());
  // Another digest in the trailer, or a size the stamp does not give.
  std::string otherDigest = damaged;
  otherDigest[data.size() + 3] = static_cast<char>(otherDigest[data.size() + 3] ^ 1);
  EXPECT_FALSE(verifyResourceModule(otherDigest, stamp, memo, &again));
  EXPECT_FALSE(verifyResourceModule(damaged.substr(0, damaged.size() - 1), stamp, memo, &again));
}

TEST(Advice, ShownUntilSilencedAlsoInLaterRuns) {
  test::TestContext t;
  EXPECT_TRUE(fnAdviceWanted(t.ctx, AdviceScreenUnder256Id));
  EXPECT_TRUE(fnSilenceAdvice(t.ctx, AdviceScreenUnder256Id));
  EXPECT_FALSE(fnAdviceWanted(t.ctx, AdviceScreenUnder256Id));
  EXPECT_TRUE(fnAdviceWanted(t.ctx, "Other_Advice"));
  EXPECT_NE(t.dir.read("DATA/CFG.DAT").find("[Show_Messages]\r\nScreen_Under_256_Colors=N\r\n"),
            std::string::npos);

  // A later run on the same folder, with the key spelled in another case.
  GameContext later{Paths(t.dir.path())};
  EXPECT_FALSE(fnAdviceWanted(later, "screen_under_256_colors"));
}

}  // namespace
}  // namespace pz
