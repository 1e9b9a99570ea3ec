// The built picture and sound set: every name the program loads is there,
// of a usable size, with its transparent colour, in the program directory
// the build made.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QSet>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "foundation/paths.h"
#include "platform/resources_qt.h"

namespace fs = std::filesystem;

namespace pz {
namespace {

const fs::path ProgramDir = PZ_PROGRAM_DIR;

struct Size {
  char letter;
  int w, h;
};
const Size Sizes[] = {{'B', 71, 96}, {'M', 59, 80}, {'L', 25, 32}};

std::string digits(int n, int width) {
  std::string s = std::to_string(n);
  return std::string(static_cast<size_t>(std::max(0, width - static_cast<int>(s.size()))), '0') + s;
}

class AssetSet : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    module_ = new ResourceModule;
    ASSERT_TRUE(module_->load(ProgramDir / "QEN.RGF")) << "the build did not make QEN.RGF";
  }
  static void TearDownTestSuite() {
    delete module_;
    module_ = nullptr;
  }
  static QImage res(const std::string& name) { return fnLoadResBitmap(name); }
  static ResourceModule* module_;
};
ResourceModule* AssetSet::module_ = nullptr;

// True when the picture holds a pixel of exactly this colour (0x00BBGGRR).
bool hasColour(const QImage& img, uint32_t bgr) {
  const QRgb want = qRgb(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if ((img.pixel(x, y) & 0xFFFFFF) == (want & 0xFFFFFF)) return true;
  return false;
}

TEST_F(AssetSet, CardPicturesOfEverySizeHaveTheirGrids) {
  struct Sheet {
    Size size;
    int deck;
  };
  std::vector<Sheet> sheets;
  for (int d = 1; d <= 5; ++d) sheets.push_back({Sizes[0], d});
  sheets.push_back({Sizes[1], 3});
  sheets.push_back({Sizes[2], 3});
  for (const Sheet& s : sheets)
    for (char suit : {'H', 'D', 'C', 'S'}) {
      const std::string name = std::string("C") + s.size.letter + digits(s.deck, 3) + suit;
      EXPECT_EQ(res(name).size(), QSize(5 * s.size.w, 3 * s.size.h)) << name;
    }
  for (const Size& s : Sizes) {
    for (int m = 1; m <= 22; ++m) {
      const std::string name = std::string("W") + s.letter + digits(m, 3);
      EXPECT_EQ(res(name).size(), QSize(s.w, s.h)) << name;
    }
    const std::string sz(1, s.letter);
    // The stock edge strips are cut up to 16 pixels deep.
    const QImage right = res("3D_BORDER_" + sz + "1"), bottom = res("3D_BORDER_" + sz + "2");
    EXPECT_GE(right.width(), 16) << sz;
    EXPECT_GE(right.height(), s.h + 13) << sz;
    EXPECT_GE(bottom.width(), s.w + 11) << sz;
    EXPECT_GE(bottom.height(), 16) << sz;
    EXPECT_TRUE(hasColour(right, 0xFF0000) && hasColour(bottom, 0xFF0000)) << sz;
    const QImage sh1 = res("SHADOW_" + sz + "1"), sh2 = res("SHADOW_" + sz + "2");
    EXPECT_GE(sh1.height(), s.h) << sz;
    EXPECT_GE(sh2.width(), s.w) << sz;
    EXPECT_TRUE(hasColour(sh1, 0xFFFFFF) && hasColour(sh2, 0xFFFFFF)) << sz;
  }
}

TEST_F(AssetSet, EveryNamedPictureLoads) {
  std::vector<std::string> names = {
      "BMP_PAUSE_1", "BMP_PAUSE_2", "Card_None", "card_hearts", "card_diamonds", "card_clubs",
      "card_spades", "TB_UNDO", "TB_REDO", "TB_UNDO_DIS", "TB_REDO_DIS", "TB_AUTOPLAY",
      "TB_AUTOPLAY_DIS", "TREE1", "TREE2", "N_TREE3", "N_TREE4", "N_TREE5",
      "TREE5_CUSTOMIZED_GAMES", "TREE5_FAVORITES_GAMES", "PROG_TIME_LONG", "PROG_TIME_MEDIUM",
      "PROG_TIME_QUICK", "PROG_DIFF_EASY", "PROG_DIFF_MEDIUM", "PROG_DIFF_HARD",
      "PROG_CHAN_VERYHIGH", "PROG_CHAN_HIGH", "PROG_CHAN_MEDIUM", "PROG_CHAN_LOW",
      "PROG_CHAN_VERYLOW", "PROG_DISABLED", "SOUND_ENABLED", "CARD_WITH_SHADOW",
      "CARD_WITHOUT_SHADOW", "CARD_IRR_PILES_YES", "CARD_IRR_PILES_NO", "imgGraphNoValues",
      "Panel_pk"};
  for (const char* f : {"F", "S", "D", "C", "T", "I", "K", "W"})
    for (int i = 1; i <= 2; ++i) names.push_back(std::string(f) + "_TREE" + std::to_string(i));
  for (const char* key : {"CANFIELD", "FAN", "FORTYTHIEVES", "FREECELL", "KLONDIKE", "PAIRING",
                          "SIMPLEGAMES", "SPIDER", "1DECK", "2DECK", "BAKERSDOZEN", "ROW"})
    names.push_back(std::string("TREE5_") + key + "_TYPE");
  for (int t = 500; t <= 1000; t += 25) names.push_back("imgGraph" + digits(t, 4));
  for (const std::string& n : names) EXPECT_FALSE(res(n).isNull()) << n;

  // Tree pictures carry their mask colour (maroon), the sound mark lime.
  EXPECT_TRUE(hasColour(res("TREE1"), 0x000080));
  EXPECT_TRUE(hasColour(res("SOUND_ENABLED"), 0x00FF00));
  EXPECT_TRUE(hasColour(res("BMP_PAUSE_1"), 0x008000));
  // The pies are swapped pixel by pixel: they hold the exact colours.
  const QImage pie = res("imgGraph0750");
  for (uint32_t c : {0x0000FFu, 0x00FF00u, 0x000080u, 0xC0C0C0u}) EXPECT_TRUE(hasColour(pie, c)) << c;
}

TEST_F(AssetSet, CounterCellsAndStripsHaveTheirSizes) {
  for (int r = 1; r <= 13; ++r)
    for (const char* state : {"_Up", "_Down"}) {
      const std::string name = "Card_" + std::to_string(r) + state;
      const QImage img = res(name);
      ASSERT_FALSE(img.isNull()) << name;
      EXPECT_LE(img.width(), 14) << name;  // cells stand 14 pixels apart
      EXPECT_LE(img.height(), 18) << name;
    }
  EXPECT_LE(res("card_spades").width(), 16);  // the Ace's cell starts at x 16
  EXPECT_EQ(res("Animated_No").size(), QSize(2 * 160, 80));
  EXPECT_EQ(res("Animated_Yes").size(), QSize(12 * 160, 80));
  EXPECT_TRUE(hasColour(res("Animated_Yes"), 0xC0C0C0));
}

TEST_F(AssetSet, PointersCarryAHotSpotInsideThePicture) {
  for (const char* shape : {"ARROW1", "ARROW2", "HAND1", "HAND2", "CROSS1"})
    for (const char* variant : {"A", "B"}) {
      const std::string name = std::string("CUR_") + shape + variant;
      const QImage img = res(name);
      ASSERT_FALSE(img.isNull()) << name;
      bool okX = false, okY = false;
      const int x = img.text("HotspotX").toInt(&okX), y = img.text("HotspotY").toInt(&okY);
      EXPECT_TRUE(okX && okY && img.rect().contains(x, y)) << name;
    }
}

// The random back and the random background count the files matching
// "db*.bmp" and "b*.bmp": the folder holds exactly the numbered pictures.
TEST(ImagesFolderSet, BacksAndBackgroundsAreTheNumberedSet) {
  std::set<std::string> expected;
  for (int b = 1; b <= 27; ++b) expected.insert("db" + digits(b, 3) + ".bmp");
  for (int n = 101; n <= 105; ++n) expected.insert("b" + std::to_string(n) + ".bmp");
  for (int n = 257; n <= 324; ++n)
    if (n != 294 && n != 300 && n != 323) expected.insert("b" + std::to_string(n) + ".bmp");
  std::set<std::string> found;
  for (const auto& e : fs::directory_iterator(ProgramDir / "Images")) {
    std::string n = e.path().filename().string();
    for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (n[0] == 'b' || n.rfind("db", 0) == 0) found.insert(n);
  }
  EXPECT_EQ(found, expected);

  const Paths paths(ProgramDir);
  auto size = [&](const std::string& name) {
    return QImage(QString::fromStdString(paths.resolve("Images\\" + name + ".bmp").string())).size();
  };
  for (int b = 1; b <= 27; ++b) EXPECT_EQ(size("DB" + digits(b, 3)), QSize(71, 96)) << b;
  EXPECT_EQ(size("DM006"), QSize(59, 80));
  EXPECT_EQ(size("DL006"), QSize(25, 32));
  EXPECT_FALSE(size("Y001").isEmpty());
  for (const std::string& f : expected) {
    if (f[0] == 'b') {
      EXPECT_FALSE(size(f.substr(0, f.size() - 4)).isEmpty()) << f;
    }
  }
}

// Sounds are found without regard to case, ".wav" added when missing.
TEST(SoundSet, EveryNameThePartsPlayIsAShortPcmWave) {
  const Paths paths(ProgramDir);
  const char* names[] = {"Splash", "New", "Undo", "Redo", "Restart", "Reorder", "Face_up",
                         "card_up.wav", "card_down.wav", "Card_up", "Card_down", "Foundation.wav",
                         "Foundation", "Foundation2.wav", "Autoplay.wav", "Autoplay", "Tableau",
                         "Stock", "Shuffle", "Redeal", "Pairing", "Won", "About.wav", "About",
                         "Scores.wav", "Scores", "Hi-Scor"};
  for (std::string name : names) {
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".wav") != 0) name += ".wav";
    const fs::path file = paths.resolve("SOUNDS\\" + name);
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << name;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 44u) << name;
    auto u16 = [&](size_t at) { return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8; };
    EXPECT_EQ(bytes.substr(0, 4), "RIFF") << name;
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ") << name;
    EXPECT_EQ(u16(20), 1) << name;      // PCM
    EXPECT_EQ(u16(22), 1) << name;      // mono
    EXPECT_EQ(u16(24), 22050) << name;  // sample rate (low word)
    EXPECT_EQ(u16(34), 16) << name;     // bits
    EXPECT_LT(bytes.size(), 22050u * 2 * 3) << name;  // short: under three seconds
  }
}

// The module the build sealed loads; a copy with one byte changed does not.
TEST(BuiltModule, SealedByTheBuildAndRefusedWhenDamaged) {
  QFile f(QString::fromStdString((ProgramDir / "QEN.RGF").string()));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QByteArray bytes = f.readAll();
  const fs::path copy = fs::temp_directory_path() / ("pz_qen_" + std::to_string(::getpid()) + ".RGF");
  auto write = [&](const QByteArray& b) {
    std::ofstream out(copy, std::ios::binary | std::ios::trunc);
    out.write(b.constData(), b.size());
  };
  write(bytes);
  {
    ResourceModule m;
    EXPECT_TRUE(m.load(copy));
  }
  bytes[bytes.size() / 3] = static_cast<char>(bytes[bytes.size() / 3] ^ 0x20);
  write(bytes);
  {
    ResourceModule m;
    EXPECT_FALSE(m.load(copy));
  }
  fs::remove(copy);
}

}  // namespace
}  // namespace pz
