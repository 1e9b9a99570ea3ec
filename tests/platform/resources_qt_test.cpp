#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLibraryInfo>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

#include <sys/mman.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "foundation/file_io.h"
#include "foundation/resources.h"
#include "platform/resources_qt.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace pz {
namespace {

QString qpath(const fs::path& p) { return QString::fromStdString(p.string()); }

// A picture whose every pixel has its own colour, so that a misplaced copy shows.
QImage numbered(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb(40 * x + 20, 60 * y + 10, 200));
  return img;
}

void saveBmp(const QImage& img, const fs::path& p) {
  fs::create_directories(p.parent_path());
  ASSERT_TRUE(img.save(qpath(p), "BMP"));
}

// ---- Resource module ------------------------------------------------------

// A small module with two pictures, compiled by Qt's resource compiler: the
// tests are skipped only where the compiler is not installed; a compiler
// that is there and fails fails them.
struct ResourceModuleTest : ::testing::Test {
  test::TempProgramDir dir;
  std::string data;  // the compiled module

  void SetUp() override {
    const QString rcc = QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + "/rcc";
    if (!QFile::exists(rcc)) GTEST_SKIP() << "no resource compiler";
    QImage dot(3, 2, QImage::Format_RGB32);
    dot.fill(qRgb(255, 0, 0));
    ASSERT_TRUE(dot.save(qpath(dir.path() / "Card_None.png")));
    ASSERT_TRUE(numbered(4, 5).save(qpath(dir.path() / "TB_UNDO.bmp"), "BMP"));
    dir.write("module.qrc",
              "<RCC><qresource prefix=\"/\"><file>Card_None.png</file>"
              "<file>TB_UNDO.bmp</file></qresource></RCC>");
    QProcess p;
    p.setWorkingDirectory(qpath(dir.path()));
    p.start(rcc, {"--binary", "module.qrc", "-o", "module.rcc"});
    ASSERT_TRUE(p.waitForFinished(60000)) << "the resource compiler: " << p.errorString().toStdString();
    ASSERT_EQ(p.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    data = dir.read("module.rcc");
    ASSERT_FALSE(data.empty());
  }
};

TEST_F(ResourceModuleTest, SealedModuleGivesItsPicturesByNameUntilFreed) {
  dir.write("QEN.RGF", sealResourceModule(data));

  {
    ResourceModule module;
    ASSERT_TRUE(module.load(dir.path() / "QEN.RGF"));
    EXPECT_TRUE(module.isLoaded());
    struct Case {
      const char* name;
      int w, h;
    } cases[] = {{"Card_None", 3, 2}, {"card_none", 3, 2}, {"TB_UNDO", 4, 5}, {"tb_undo", 4, 5}};
    for (const Case& c : cases) {
      QImage img = fnLoadResBitmap(c.name);
      ASSERT_FALSE(img.isNull()) << c.name;
      EXPECT_EQ(img.size(), QSize(c.w, c.h)) << c.name;
    }
    EXPECT_EQ(fnLoadResBitmap("TB_UNDO").pixel(3, 4), numbered(4, 5).pixel(3, 4));
    // A name the module lacks: an empty picture, nothing reported.
    EXPECT_TRUE(fnLoadResBitmap("TB_REDO").isNull());
    EXPECT_TRUE(fnLoadResBitmap("").isNull());

    QLabel label;
    fnLoadResBitmapToImage(&label, "Card_None");
    EXPECT_EQ(label.pixmap().size(), QSize(3, 2));
    fnLoadResBitmapToImage(nullptr, "Card_None");  // no control: nothing
  }
  // Freed with its owner.
  EXPECT_TRUE(fnLoadResBitmap("Card_None").isNull());
}

// The resident size of this process's mappings of `file`, from the kernel.
long residentKbOfMapping(const fs::path& file) {
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  long kb = 0;
  bool in = false;
  while (std::getline(smaps, line)) {
    if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) &&
        line.find('-') < line.find(' '))
      in = line.size() >= file.string().size() &&
           line.compare(line.size() - file.string().size(), std::string::npos, file.string()) == 0;
    else if (in && line.rfind("Rss:", 0) == 0)
      kb += std::stol(line.substr(4));
  }
  return kb;
}

// The module's pages are given back once read: after the seal's check, and
// when the program waits for events again after decoding pictures. A
// picture read again is the same.
TEST_F(ResourceModuleTest, PicturesCostNoMemoryOnceDecoded) {
  // Pictures of noise do not shrink, so they are stored as they are.
  std::string qrc = "<RCC><qresource prefix=\"/\">";
  std::vector<QImage> pictures;
  for (int i = 0; i < 6; ++i) {
    QImage img(300, 300, QImage::Format_RGB32);
    std::uint32_t seed = 12345u + static_cast<std::uint32_t>(i);
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) img.setPixel(x, y, (seed = seed * 1103515245u + 12345u) >> 8);
    const QString name = QStringLiteral("Big%1.bmp").arg(i);
    ASSERT_TRUE(img.save(qpath(dir.path() / name.toStdString()), "BMP"));
    qrc += "<file>" + name.toStdString() + "</file>";
    pictures.push_back(img);
  }
  dir.write("big.qrc", qrc + "</qresource></RCC>");
  QProcess p;
  p.setWorkingDirectory(qpath(dir.path()));
  p.start(QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + "/rcc",
          {"--binary", "--no-compress", "big.qrc", "-o", "big.rcc"});
  ASSERT_TRUE(p.waitForFinished(60000));
  ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  const fs::path file = dir.path() / "BIG.RGF";
  dir.write("BIG.RGF", sealResourceModule(dir.read("big.rcc")));
  ASSERT_GT(fs::file_size(file), 6u * 300 * 300 * 3);

  // Kept in memory, the module would be all of it.
  const long quarterKb = static_cast<long>(fs::file_size(file) / 1024 / 4);
  ResourceModule module;
  ASSERT_TRUE(module.load(file));
  QCoreApplication::processEvents();
  EXPECT_LT(residentKbOfMapping(file), quarterKb) << "after the seal's check";
  for (int round = 0; round < 2; ++round)
    for (int i = 0; i < 6; ++i) {
      const QImage img = fnLoadResBitmap("Big" + std::to_string(i));
      ASSERT_EQ(img.size(), QSize(300, 300));
      EXPECT_EQ(img.pixel(299, 299), pictures[i].pixel(299, 299)) << i;
      EXPECT_EQ(img.pixel(0, 0), pictures[i].pixel(0, 0)) << i;
    }
  EXPECT_GE(residentKbOfMapping(file), quarterKb) << "read, not yet given back";
  QCoreApplication::processEvents();
  EXPECT_LT(residentKbOfMapping(file), quarterKb) << "after the pictures";
}

// Where this process maps `file`: its first and one past its last byte;
// nothing mapped: 0, 0.
std::pair<std::uintptr_t, std::uintptr_t> mappingOf(const fs::path& file) {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    if (line.size() < file.string().size() ||
        line.compare(line.size() - file.string().size(), std::string::npos, file.string()) != 0)
      continue;
    std::istringstream range(line);
    std::uintptr_t begin = 0, end = 0;
    char dash = 0;
    range >> std::hex >> begin >> dash >> end;
    return {begin, end};
  }
  return {0, 0};
}

// A freed module's pages are given back no more: memory the program is
// given later at the same place keeps what it holds when the pages of
// the modules still loaded are given back.
TEST_F(ResourceModuleTest, FreedModuleLeavesTheMemoryReusedAtItsPlaceAlone) {
  const fs::path first = dir.path() / "QEN.RGF", second = dir.path() / "QEN2.RGF";
  dir.write("QEN.RGF", sealResourceModule(data));
  dir.write("QEN2.RGF", sealResourceModule(data));
  ResourceModule module;
  ASSERT_TRUE(module.load(first));
  QCoreApplication::processEvents();
  const auto [begin, end] = mappingOf(first);
  ASSERT_LT(begin, end) << "the module is not mapped";
  module.free();
  ASSERT_EQ(mappingOf(first).second, 0u) << "still mapped once freed";

  const std::size_t size = end - begin;
  void* reused = mmap(reinterpret_cast<void*>(begin), size, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
  ASSERT_EQ(reused, reinterpret_cast<void*>(begin)) << std::strerror(errno);
  std::memset(reused, 0x5A, size);

  // Another module loaded and a picture of it decoded: its pages go back.
  ResourceModule other;
  ASSERT_TRUE(other.load(second));
  EXPECT_EQ(fnLoadResBitmap("Card_None").size(), QSize(3, 2));
  QCoreApplication::processEvents();
  const auto* bytes = static_cast<const unsigned char*>(reused);
  EXPECT_EQ(std::count(bytes, bytes + size, 0x5A), static_cast<std::ptrdiff_t>(size));
  munmap(reused, size);
}

TEST_F(ResourceModuleTest, MissingOrDamagedModuleIsRefused) {
  std::string sealed = sealResourceModule(data);
  std::string flipped = sealed;
  flipped[data.size() / 2] = static_cast<char>(flipped[data.size() / 2] ^ 1);
  struct Case {
    const char* what;
    const char* bytes;  // nullptr: no file
    std::string content;
  } cases[] = {
      {"missing", nullptr, {}},
      {"empty", "", {}},
      {"unsealed", "x", data},
      {"truncated", "x", sealed.substr(0, sealed.size() / 2)},
      {"one byte changed", "x", flipped},
  };
  for (const Case& c : cases) {
    fs::remove(dir.path() / "QEN.RGF");
    if (c.bytes) dir.write("QEN.RGF", c.content);
    ResourceModule module;
    EXPECT_FALSE(module.load(dir.path() / "QEN.RGF")) << c.what;
    EXPECT_FALSE(module.isLoaded()) << c.what;
    EXPECT_TRUE(fnLoadResBitmap("Card_None").isNull()) << c.what;
  }
}

// The module found whole is remembered in the memo file: loading it again
// (the splash, then the main window; the next start) trusts the memo, and a
// module changed on disk since is checked whole again and refused when
// damaged.
TEST_F(ResourceModuleTest, RememberedModuleLoadsAgainAChangedOneIsCheckedWhole) {
  const fs::path file = dir.path() / "QEN.RGF", memo = dir.path() / "DATA/QEN_RGF.DAT";
  fs::create_directories(memo.parent_path());
  ResourceModule::rememberChecksIn(memo);
  std::string sealed = sealResourceModule(data);
  dir.write("QEN.RGF", sealed);
  // A module changed just now is checked whole every time until its time
  // has settled; this one was installed a while ago.
  fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::seconds(60));
  {
    ResourceModule splash;
    ASSERT_TRUE(splash.load(file));
  }
  ResourceModule main;
  ASSERT_TRUE(main.load(file));
  ASSERT_TRUE(fs::exists(memo));
  EXPECT_EQ(dir.read("DATA/QEN_RGF.DAT"), resourceSealMemo(*fileStamp(file), sealed));
  EXPECT_EQ(fnLoadResBitmap("Card_None").size(), QSize(3, 2));
  main.free();

  // The same length, one byte of the pictures changed.
  sealed[data.size() / 2] = static_cast<char>(sealed[data.size() / 2] ^ 1);
  dir.write("QEN.RGF", sealed);
  EXPECT_FALSE(main.load(file));
  EXPECT_TRUE(fnLoadResBitmap("Card_None").isNull());
  ResourceModule::rememberChecksIn({});
}

// ---- Pictures of the Images folder ----------------------------------------

TEST(ImagesFolder, TilingCopiesThePictureAcrossThenTheStripDown) {
  test::TestContext t;
  const QImage pic = numbered(3, 2);
  saveBmp(pic, t.dir.path() / "Images/T.bmp");
  const QRgb blue = qRgb(0, 0, 255);
  QImage canvas(12, 9, QImage::Format_RGB32);
  canvas.fill(blue);

  fnRiempiImage(t.ctx, canvas, 6, 4, 0, "T");

  // Across while x <= 6: tiles at 0, 3, 6 (columns 0-8) in rows 0-1; the strip
  // of columns 0-5 copied down while y <= 4: to rows 2-3 and 4-5.
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) {
      QRgb want = blue;
      if (y < 2 && x < 9)
        want = pic.pixel(x % 3, y);
      else if (y < 6 && x < 6)
        want = pic.pixel(x % 3, y % 2);
      ASSERT_EQ(canvas.pixel(x, y), want) << x << "," << y;
    }
}

TEST(ImagesFolder, TilingRefusesAnEmptyNameAndStopsOnAMissingFile) {
  test::TestContext t;
  QImage canvas(4, 4, QImage::Format_RGB32);
  canvas.fill(Qt::white);
  const QImage before = canvas;
  fnRiempiImage(t.ctx, canvas, 4, 4, 1, "");
  ASSERT_EQ(t.ui.infos.size(), 1u);
  EXPECT_EQ(t.ui.infos[0], "fnRiempi Image: bad option");
  EXPECT_EQ(canvas, before);

  try {
    fnRiempiImage(t.ctx, canvas, 4, 4, 0, "B999");
    FAIL() << "no stop";
  } catch (const FatalError& e) {
    EXPECT_EQ(e.caption, "Error");
    EXPECT_NE(std::string(e.what()).find("Cannot find images file:\n"), std::string::npos);
  }
  EXPECT_EQ(canvas, before);
}

TEST(ImagesFolder, LoadTakesAPathAsGivenAndSurvivesABrokenFile) {
  test::TestContext t;
  // A customised background: a full path, no ".bmp" added; an 8-bit picture.
  QImage indexed = numbered(5, 3).convertToFormat(QImage::Format_Indexed8);
  const fs::path custom = t.dir.path() / "My Pictures/felt";
  fs::create_directories(custom.parent_path());
  ASSERT_TRUE(indexed.save(qpath(custom), "BMP"));
  QImage bitmap;
  ASSERT_TRUE(fnLoadImageBmp(t.ctx, bitmap, custom.string()));
  EXPECT_EQ(bitmap.size(), QSize(5, 3));
  // Whatever the file held, the picture can be drawn on.
  EXPECT_TRUE(bitmap.format() == QImage::Format_RGB32 || bitmap.format() == QImage::Format_ARGB32);

  t.dir.write("Images/DB001.bmp", "BM not really a picture");
  EXPECT_FALSE(fnLoadImageBmp(t.ctx, bitmap, "DB001"));
  EXPECT_TRUE(bitmap.isNull());
}

TEST(ImagesFolder, DrawCopiesAtTheOriginAndIgnoresAMissingFile) {
  test::TestContext t;
  saveBmp(numbered(3, 2), t.dir.path() / "Images/B500.bmp");
  QImage canvas(5, 4, QImage::Format_RGB32);
  canvas.fill(Qt::black);
  fnDrawImageBmp(t.ctx, canvas, "B500");
  EXPECT_EQ(canvas.copy(0, 0, 3, 2), numbered(3, 2));
  EXPECT_EQ(canvas.pixel(3, 0), qRgb(0, 0, 0));
  EXPECT_EQ(canvas.pixel(0, 2), qRgb(0, 0, 0));

  const QImage before = canvas;
  fnDrawImageBmp(t.ctx, canvas, "B501");
  EXPECT_EQ(canvas, before);
  EXPECT_TRUE(t.ui.infos.empty());
}

// ---- Advice box -----------------------------------------------------------

// Operates the next advice box once it is up: ticks or leaves the tick box
// and presses OK. Records what the box showed.
struct AdviceAnswer {
  bool tick = false;
  QString caption, message;
  Qt::TextFormat format = Qt::AutoText;
  int page = -1;
  void arm() {
    QTimer::singleShot(0, [this] {
      auto* box = qobject_cast<TfrmMsgAdvice*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      caption = box->windowTitle();
      message = box->lblMessage->text();
      format = box->lblMessage->textFormat();
      page = box->Notebook1->currentIndex();
      box->chkNotDisplay->setChecked(tick);
      box->btnOK->click();
    });
  }
};

TEST(AdviceBox, ShownUntilTheUserTicksNeverAgain) {
  test::TestContext t;
  int repaints = 0;
  auto repaint = [&] { ++repaints; };
  const std::string text = adviceScreenUnder256Text();

  AdviceAnswer keep;
  keep.arm();
  EXPECT_TRUE(fnShowAdvice(t.ctx, text, AdviceScreenUnder256Id, 0, repaint));
  EXPECT_EQ(keep.caption, "Information");
  EXPECT_TRUE(keep.message.startsWith("At this time your display driver supports 256 colors"));
  EXPECT_EQ(keep.format, Qt::PlainText);
  EXPECT_EQ(keep.page, 0);
  EXPECT_EQ(repaints, 1);

  AdviceAnswer silence;
  silence.tick = true;
  silence.arm();
  EXPECT_TRUE(fnShowAdvice(t.ctx, text, AdviceScreenUnder256Id, 1, repaint));
  EXPECT_EQ(silence.page, 1);
  EXPECT_EQ(repaints, 2);

  // Silenced: not shown again, not even in a later run.
  GameContext later{Paths(t.dir.path())};
  EXPECT_FALSE(fnShowAdvice(later, text, AdviceScreenUnder256Id, 0, repaint));
  EXPECT_EQ(repaints, 2);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace pz
