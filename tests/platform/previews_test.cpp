// The game chooser's previews in the built resource module: one for every
// game of the built GAMES.DAT, within the chooser's picture area, with the
// table colour in the top-left pixel (the chooser's transparent colour).
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <string>

#include "foundation/catalogue.h"
#include "foundation/text.h"
#include "platform/resources_qt.h"

namespace pz {
namespace {

const std::filesystem::path ProgramDir = PZ_PROGRAM_DIR;

TEST(GamePreviews, EveryCatalogueGameHasAPreviewOfTheDealtTable) {
  ResourceModule module;
  ASSERT_TRUE(module.load(ProgramDir / "QEN.RGF"));
  GameContext ctx{Paths(ProgramDir)};
  ASSERT_TRUE(fnLoadGameCatalogue(ctx));
  ASSERT_FALSE(ctx.GameCatalogue.empty());

  const QRgb table = qRgb(0, 0x60, 0);  // the default green
  for (const std::string& entry : ctx.GameCatalogue) {
    const int id = fnCatalogueEntryId(entry);
    const std::string name = "GAME" + zeroPad(id, 4);
    SCOPED_TRACE(name + " " + fnCatalogueEntryName(entry));
    const QImage p = fnLoadResBitmap(name);
    ASSERT_FALSE(p.isNull());
    EXPECT_LE(p.width(), 300);
    EXPECT_LE(p.height(), 185);
    // Scaled to fit: one side fills the picture area.
    EXPECT_TRUE(p.width() >= 299 || p.height() >= 184) << p.width() << "x" << p.height();
    EXPECT_EQ(p.pixel(0, 0) & 0xFFFFFF, table & 0xFFFFFF);

    // The table shows through round the cards, and cards were drawn (faces
    // or backs: colours far from the table's green).
    int key = 0, cards = 0;
    for (int y = 0; y < p.height(); ++y)
      for (int x = 0; x < p.width(); ++x) {
        const QRgb c = p.pixel(x, y) & 0xFFFFFF;
        if (c == (table & 0xFFFFFF)) ++key;
        else if (qRed(c) > 100 || qBlue(c) > 100) ++cards;
      }
    const int all = p.width() * p.height();
    EXPECT_GT(key, all / 5);
    EXPECT_GT(cards, all / 100);
  }
}

}  // namespace
}  // namespace pz
