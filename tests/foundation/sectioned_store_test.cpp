#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include "foundation/sectioned_store.h"
#include "support/test_support.h"

namespace pz {

namespace {

const std::string Sample =
    "[Version]\r\n"
    "Version=0300\r\n"
    "[0001]\r\n"
    "Player 1=000010 000002\r\n"
    "Player 10=000020 000003   \r\n"
    "Note=see [0002] below\r\n"
    "\r\n"
    "[0002]\r\n"
    "Player 1=000001 000001";  // last line of the file without its line end

struct StoreTest : ::testing::Test {
  test::TestContext t;
  std::filesystem::path file = t.dir.data() / "STAT.DAT";
  void put(const std::string& bytes) { t.dir.write("DATA/STAT.DAT", bytes); }
  std::string content() { return t.dir.read("DATA/STAT.DAT"); }
  std::string read(const std::string& section, const std::string& key) {
    std::string v;
    fnReadKey(t.ctx, NoHandle, file, section, key, "dflt", v);
    return v;
  }
  int tempFiles() {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(t.dir.data()))
      if (e.path().filename().string().rfind("rpl", 0) == 0) ++n;
    return n;
  }
};

}  // namespace

TEST_F(StoreTest, ReadKeyFindsExactKeysOfTheRightSection) {
  put(Sample);
  struct Case { const char* section; const char* key; bool found; const char* value; };
  const Case cases[] = {
      {"Version", "Version", true, "0300"},             // first line of a body
      {"0001", "Player 1", true, "000010 000002"},
      {"0001", "Player 10", true, "000020 000003"},     // trailing blanks removed
      {"0001", "Player", false, "dflt"},                // a key matches whole
      {"0002", "Player 1", true, "000001 000001"},      // up to the end of the file
      {"0002", "Player 10", false, "dflt"},
      {"0001", "player 1", false, "dflt"},              // case matters
      {"0003", "Player 1", false, "dflt"},
  };
  for (const Case& c : cases) {
    std::string v;
    EXPECT_EQ(fnReadKey(t.ctx, NoHandle, file, c.section, c.key, "dflt", v), c.found)
        << c.section << "/" << c.key;
    EXPECT_EQ(v, c.value) << c.section << "/" << c.key;
  }
  // "[0002]" inside a value is no header: the section is found on its own line.
  int64_t offset = -1;
  ASSERT_TRUE(fnFindSection(t.ctx, NoHandle, file, "[0002]", offset));
  EXPECT_EQ(offset, static_cast<int64_t>(Sample.find("\r\n[0002]") + 2));
  // An empty section ends at the very next header.
  put("[a]\r\n[b]\r\nk=v\r\n");
  EXPECT_EQ(read("a", "k"), "dflt");
  EXPECT_EQ(read("b", "k"), "v");
}

// The one-pass reader of a key in many sections reads each section as
// fnReadKey reads it, in files that try the rules: repeated sections and
// keys, look-alike headers, headers with blanks after them, a line of
// "[" that ends a body, CR, LF and CR LF line ends (one split between two
// reads), lines longer than a read, values with blanks and tabs, a header
// or a value at the end of the file without its line end. Values are cut
// to the width asked for.
TEST_F(StoreTest, OnePassReadsEverySectionAsReadKeyDoes) {
  const std::string longLine(200000, 'x');
  std::string splitCrLf(65535, 'x');  // its CR ends the first read, its LF starts the next
  splitCrLf += "\r\n[0001]\r\nA=split\r\n";
  const std::string files[] = {
      Sample,
      "[0001]\r\nA=1\r\n[0001]\r\nA=2\r\nB=3\r\n",
      "[0001]\rA=cr\r[0002]\nA=lf\n\r[0003]\r\nA=crlf",
      "[0001] \t\r\nA=blanks after\r\n[0002]x\r\nA=no header\r\n[0003 ]\r\nA=3\r\n",
      "[0001]\r\nA 1=x\r\nA=first  \r\nA=second\r\n=empty key\r\n",
      "[0001]\r\n[not a header\r\nA=1\r\n[0002]\r\nA=\t2 \t  \r\nB=  \r\n",
      "A=0\r\n[0001]",
      "[0001]\r\n[0002]\r\nA=2",
      "[0001]\r\n" + longLine + "\r\nA=after a long line\r\n[" + longLine + "]\r\n[0002]\r\nA=" +
          longLine + "\r\n[0003]\r\nA=" + longLine + "   \r\n",
      splitCrLf,
      "[0002]" + std::string(50, ' ') + "\r\nA=padded header\r\n[0003]\r\nB=ab" +
          std::string(50, ' ') + "\r\n",
  };
  const std::vector<std::string> sections{"0001", "0002", "0003", "0001", "9999", "Version"};
  for (const std::string& text : files) {
    SCOPED_TRACE(::testing::PrintToString(text.substr(0, 60)));
    put(text);
    for (const char* key : {"A", "B", "Player 1", "Player 10", "Note", ""}) {
      for (const std::size_t width : {std::size_t{3}, std::size_t{300000}}) {
        std::vector<std::string> each;
        for (const std::string& section : sections) {
          std::string v;
          fnReadKey(t.ctx, NoHandle, file, section, key, "dflt", v);
          each.push_back(v == "dflt" ? v : v.substr(0, width));
        }
        EXPECT_EQ(fnReadKeyInSections(t.ctx, NoHandle, file, sections, key, "dflt", width), each)
            << "key \"" << key << "\", width " << width;
      }
    }
  }
}

TEST_F(StoreTest, ListsAndSectionReaders) {
  put(Sample);
  EXPECT_EQ(fnListSections(t.ctx, file), (std::vector<std::string>{"Version", "0001", "0002"}));
  EXPECT_EQ(fnReadSectionLines(t.ctx, file, "0001"),
            (std::vector<std::string>{"Player 1=000010 000002", "Player 10=000020 000003   ",
                                      "Note=see [0002] below"}));
  std::vector<std::string> values;
  EXPECT_TRUE(fnReadSectionKeys(t.ctx, file, "0001", {"Player 10", "Player 1"}, {"a", "b"},
                                values));
  EXPECT_EQ(values, (std::vector<std::string>{"000020 000003   ", "000010 000002"}));  // untrimmed
  EXPECT_FALSE(fnReadSectionKeys(t.ctx, file, "0002", {"Player 1", "Player 2"}, {"a"}, values));
  EXPECT_EQ(values, (std::vector<std::string>{"000001 000001", ""}));
  EXPECT_FALSE(fnReadSectionKeys(t.ctx, file, "9999", {"x"}, {"d"}, values));
  EXPECT_EQ(values, std::vector<std::string>{"d"});
}

TEST_F(StoreTest, MissingFileReadsAsNotFoundAndStaysMissing) {
  int64_t offset = 0;
  std::string v;
  std::vector<std::string> values;
  EXPECT_FALSE(fnFindSection(t.ctx, NoHandle, file, "[0001]", offset));
  EXPECT_FALSE(fnReadKey(t.ctx, NoHandle, file, "0001", "Player 1", "zero", v));
  EXPECT_EQ(v, "zero");
  EXPECT_FALSE(fnReadSectionKeys(t.ctx, file, "0001", {"k"}, {"d"}, values));
  EXPECT_TRUE(fnListSections(t.ctx, file).empty());
  EXPECT_TRUE(fnReadSectionLines(t.ctx, file, "0001").empty());
  EXPECT_FALSE(fnReplaceFieldInFile(t.ctx, file, 1, "a", "b"));
  EXPECT_FALSE(std::filesystem::exists(file));
}

// A folder, a pipe or a device in the file's place, named or handed in
// open by the caller: read at once as an open error naming it and why,
// never waited on or read for ever.
TEST_F(StoreTest, UnreadableFileRaisesOpenError) {
  for (const test::OddFile& odd : test::OddFiles) {
    SCOPED_TRACE(odd.kind);
    test::HangGuard guard(std::string("reading a ") + odd.kind, 60);
    odd.make(file);
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    for (int handle : {NoHandle, fd}) {
      std::string v;
      try {
        fnReadKey(t.ctx, handle, file, "0001", "k", "", v);
        ADD_FAILURE() << "read without an error, handle " << handle;
      } catch (const StoreOpenError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot open file " + file.string() + ": " + odd.why + ".");
      }
    }
    ::close(fd);
  }
}

TEST_F(StoreTest, HeaderAcrossTheChunkBoundaryIsFound) {
  // Filler lines put "[Target]" across byte 8192, where one chunk ends.
  std::string text = "[Filler]\r\n";
  while (text.size() < 8188) text += "k=v\r\n";
  text.resize(8188, 'x');
  text += "\r\n";
  const int64_t at = static_cast<int64_t>(text.size());
  text += "[Target]\r\nkey=value\r\n";
  put(text);
  int64_t offset = -1;
  ASSERT_TRUE(fnFindSection(t.ctx, NoHandle, file, "[Target]", offset));
  EXPECT_EQ(offset, at);
  EXPECT_EQ(read("Target", "key"), "value");
}

TEST_F(StoreTest, CallersHandleIsUsedAndStaysOpen) {
  put(Sample);
  int fd = ::open(file.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  std::string v;
  EXPECT_TRUE(fnReadKey(t.ctx, fd, file, "0001", "Player 1", "", v));
  EXPECT_EQ(v, "000010 000002");
  EXPECT_NE(::fcntl(fd, F_GETFD), -1);
  ::close(fd);
}

TEST_F(StoreTest, SameWidthValueIsOverwrittenInPlace) {
  put(Sample);
  ASSERT_TRUE(fnWriteKey(t.ctx, file, "0001", "Player 1", "000011 000002"));
  std::string expected = Sample;
  expected.replace(expected.find("000010"), 6, "000011");
  EXPECT_EQ(content(), expected);
  EXPECT_EQ(tempFiles(), 0);
}

TEST_F(StoreTest, OtherWidthRewritesTheSectionWithoutHarmingNeighbours) {
  put(Sample);
  ASSERT_TRUE(fnWriteKey(t.ctx, file, "0001", "Player 1", "9"));       // shorter
  ASSERT_TRUE(fnWriteKey(t.ctx, file, "Version", "Version", "03000"));  // longer
  EXPECT_EQ(content(),
            "[Version]\r\n"
            "Version=03000\r\n"
            "\r\n"
            "[0001]\r\n"
            "Player 1=9\r\n"
            "Player 10=000020 000003   \r\n"
            "Note=see [0002] below\r\n"
            "\r\n"
            "[0002]\r\n"
            "Player 1=000001 000001");
  EXPECT_EQ(tempFiles(), 0);
}

TEST_F(StoreTest, NewKeyGoesLastAndNewSectionIsAppended) {
  put("[0001]\r\nPlayer 1=  000010\r\n\r\n\r\n[0002]\r\nA=1\r\n");
  ASSERT_TRUE(fnWriteKey(t.ctx, file, "0001", "Player 2", "000000"));
  ASSERT_TRUE(fnWriteKey(t.ctx, file, "0003", "Player 1", "000001"));
  EXPECT_EQ(content(),
            "[0001]\r\nPlayer 1=000010\r\nPlayer 2=000000\r\n\r\n"
            "[0002]\r\nA=1\r\n"
            "\r\n[0003]\r\nPlayer 1=000001\r\n");
}

TEST_F(StoreTest, WritingToAMissingFileCreatesIt) {
  ASSERT_TRUE(fnWriteKey(t.ctx, file, "Ann", "T01", "123"));
  EXPECT_EQ(content(), "\r\n[Ann]\r\nT01=123\r\n");
  EXPECT_TRUE(fnCreateEmptyFile(t.ctx, t.dir.data() / "STAT_GLO.DAT"));
  EXPECT_FALSE(fnCreateEmptyFile(t.ctx, t.dir.data() / "STAT_GLO.DAT"));
  EXPECT_EQ(std::filesystem::file_size(t.dir.data() / "STAT_GLO.DAT"), 0u);
}

TEST_F(StoreTest, RewriteSectionReplacesTheBodyOrChangesNothing) {
  put(Sample);
  EXPECT_FALSE(fnRewriteSection(t.ctx, file, "0009", {"a"}, {"1"}));
  EXPECT_EQ(content(), Sample);
  EXPECT_EQ(tempFiles(), 0);  // no temporary file left behind

  ASSERT_TRUE(fnRewriteSection(t.ctx, file, "0001", {"Player 2", "Player 3"}, {"1", "2"}));
  EXPECT_EQ(content(),
            "[Version]\r\nVersion=0300\r\n"
            "[0001]\r\nPlayer 2=1\r\nPlayer 3=2\r\n\r\n"
            "[0002]\r\nPlayer 1=000001 000001");
  EXPECT_TRUE(t.ui.infos.empty());
}

TEST_F(StoreTest, FailedRewriteKeepsTheOriginalAndSaysWhichFile) {
  std::string big = "[0001]\r\nk=v\r\n[0002]\r\n";
  for (int i = 0; i < 200; ++i) big += "Player " + std::to_string(i) + "=000000\r\n";
  put(big);
  // A file-size limit makes the temporary copy fail half-way.
  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  small.rlim_cur = 1000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  bool ok = fnRewriteSection(t.ctx, file, "0001", {"k", "k2"}, {"v", "w"});
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(ok);
  EXPECT_EQ(content(), big);
  EXPECT_EQ(tempFiles(), 0);
  ASSERT_EQ(t.ui.infos.size(), 1u);
  EXPECT_EQ(t.ui.infos[0],
            "Write error on file " + file.string() + ": it would grow larger than allowed.");
}

TEST_F(StoreTest, SectionInPlaceOverwritesOnlyWhenTheShapeMatches) {
  const std::string hi = "[0001]\r\n01-01=aaa\r\n01-02=bbb\r\n[0002]\r\n01-01=zzz\r\n";
  put(hi);
  ASSERT_TRUE(fnWriteSectionInPlace(t.ctx, file, "0001", {"01-01", "01-02"}, {"ccc", "ddd"}));
  EXPECT_EQ(content(), "[0001]\r\n01-01=ccc\r\n01-02=ddd\r\n[0002]\r\n01-01=zzz\r\n");

  // The same keys with a narrower value: the section is rewritten, so that
  // no byte of the old line stays behind.
  ASSERT_TRUE(fnWriteSectionInPlace(t.ctx, file, "0001", {"01-01", "01-02"}, {"ccc", "dd"}));
  EXPECT_EQ(content(), "[0001]\r\n01-01=ccc\r\n01-02=dd\r\n\r\n[0002]\r\n01-01=zzz\r\n");
  put(hi);
  ASSERT_TRUE(fnWriteSectionInPlace(t.ctx, file, "0001", {"01-01", "01-02"}, {"ccc", "ddd"}));

  // More pairs than the section holds, and wider values: the next section's
  // header must survive.
  ASSERT_TRUE(fnWriteSectionInPlace(t.ctx, file, "0001", {"01-01", "01-02", "01-03"},
                                    {"eeee", "f", "g"}));
  EXPECT_EQ(content(),
            "[0001]\r\n01-01=eeee\r\n01-02=f\r\n01-03=g\r\n\r\n[0002]\r\n01-01=zzz\r\n");

  // Other keys of the section are kept after the pairs.
  put("[0001]\r\n02-01=keep\r\n01-01=old\r\n");
  ASSERT_TRUE(fnWriteSectionInPlace(t.ctx, file, "0001", {"01-01"}, {"new"}));
  EXPECT_EQ(content(), "[0001]\r\n01-01=new\r\n02-01=keep\r\n\r\n");

  ASSERT_TRUE(fnWriteSectionInPlace(t.ctx, file, "0005", {"01-01"}, {"x"}));
  EXPECT_EQ(read("0005", "01-01"), "x");
}

TEST_F(StoreTest, BareLineFeedFileIsWrittenAtTheRightPlace) {
  put("[0001]\nPlayer 1=000010\nPlayer 2=000020\n[0002]\nPlayer 1=000030\n");
  ASSERT_TRUE(fnWriteKey(t.ctx, file, "0001", "Player 2", "000021"));
  EXPECT_EQ(content(), "[0001]\nPlayer 1=000010\nPlayer 2=000021\n[0002]\nPlayer 1=000030\n");
  ASSERT_TRUE(fnWriteSectionInPlace(t.ctx, file, "0002", {"Player 1"}, {"000031"}));
  EXPECT_EQ(read("0002", "Player 1"), "000031");
  EXPECT_EQ(read("0001", "Player 2"), "000021");
}

// A file cut off right after a section header (no line end): every writer
// puts its pairs on lines of their own, so that they read back.
TEST_F(StoreTest, HeaderAtTheEndOfTheFileWithoutLineEnd) {
  using Write = std::function<bool(StoreTest&)>;
  const Write writers[] = {
      [](StoreTest& s) { return fnWriteKey(s.t.ctx, s.file, "0002", "Player 1", "000001"); },
      [](StoreTest& s) { return fnRewriteSection(s.t.ctx, s.file, "0002", {"Player 1"}, {"000001"}); },
      [](StoreTest& s) {
        return fnWriteSectionInPlace(s.t.ctx, s.file, "0002", {"Player 1"}, {"000001"});
      },
  };
  for (const Write& write : writers) {
    put("[0001]\r\nA=1\r\n[0002]");
    ASSERT_TRUE(write(*this));
    EXPECT_EQ(content(), "[0001]\r\nA=1\r\n[0002]\r\nPlayer 1=000001\r\n\r\n");
    EXPECT_EQ(read("0002", "Player 1"), "000001");
    EXPECT_EQ(read("0001", "A"), "1");
  }
}

TEST_F(StoreTest, NamesThatWouldBreakTheFileAreRefused) {
  put(Sample);
  struct Case { const char* section; const char* key; const char* value; };
  const Case bad[] = {
      {"0001", "Bob [0002]", "1"}, {"0001", "a=b", "1"},   {"0001", "x\r\ny", "1"},
      {"00]1", "k", "1"},          {"[0001", "k", "1"},    {"0001", "k", "1\r\n[0002]"},
  };
  for (const Case& c : bad) {
    EXPECT_FALSE(fnWriteKey(t.ctx, file, c.section, c.key, c.value)) << c.key;
    EXPECT_FALSE(fnAppendSection(t.ctx, NoHandle, file, c.section, {c.key}, {c.value}));
    EXPECT_FALSE(fnRewriteSection(t.ctx, file, c.section, {c.key}, {c.value}));
    EXPECT_FALSE(fnWriteSectionInPlace(t.ctx, file, c.section, {c.key}, {c.value}));
  }
  EXPECT_EQ(content(), Sample);
  EXPECT_EQ(t.ui.infos.size(), 4 * std::size(bad));
  EXPECT_NE(t.ui.infos[0].find(file.string()), std::string::npos);
}

TEST_F(StoreTest, ReplaceFieldChangesEveryMatchingLine) {
  put("20260101 Player 1  Won\r\n20260102 Player 10 Won\r\n20260103 Player 1  Lost\r\n");
  ASSERT_TRUE(fnReplaceFieldInFile(t.ctx, file, 10, "Player 1 ", "Anna     "));
  EXPECT_EQ(content(),
            "20260101 Anna      Won\r\n20260102 Player 10 Won\r\n20260103 Anna      Lost\r\n");
  ASSERT_TRUE(fnReplaceFieldInFile(t.ctx, file, 0, "2026", "1999"));  // column below 1
  EXPECT_EQ(content().substr(0, 4), "2026");
  EXPECT_EQ(tempFiles(), 0);
}

}  // namespace pz
