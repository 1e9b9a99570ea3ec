// pzpreviews: makes the game chooser's preview pictures at build time.
//
//   pzpreviews --program-dir DIR --resources FILE --stage DIR --qrc FILE
//
// Every game of DIR/GAMES.DAT is dealt from one fixed game number on a table
// laid out for the large cards, drawn by the real table view on the default
// green, cut to the part of the table the cards cover and scaled down to fit
// 300 x 185. The chooser makes the top-left pixel's colour transparent, so
// the table's green is kept exact (and only there) and the top-left pixel is
// always table. The pictures GAME + four-digit id + ".png" are staged in the
// stage folder and listed in their own resource collection file, compiled
// into the resource module together with the rest of the pictures.
//
// FILE is the compiled resource data of the other pictures (the card faces
// and markers the drawing takes); the card backs come from DIR/Images.
#include <QGuiApplication>
#include <QResource>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "catalogue/demo_script.h"
#include "foundation/catalogue.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "gen_common.h"
#include "tableview/draw/table_view.h"

namespace fs = std::filesystem;

namespace {

// The game number every preview is dealt from.
constexpr const char* PreviewDealNumber = "0000000001995";
// The largest preview the chooser shows.
constexpr int MaxWidth = 300, MaxHeight = 185;
// Table left round the cards, in table pixels.
constexpr int Margin = 8;
// The cut is never narrower than this many table pixels (nor flatter than
// the preview's proportions), so a game of a few piles is not blown up to
// cards larger than those of a busy table.
constexpr int MinCutWidth = 720;

int usage() {
  std::fprintf(stderr,
               "usage: pzpreviews --program-dir DIR --resources FILE --stage DIR --qrc FILE\n");
  return 2;
}

// The rectangle of the table the cards cover, with a margin; within `img`.
QRect coveredArea(const QImage& img, QRgb table) {
  int left = img.width(), top = img.height(), right = -1, bottom = -1;
  for (int y = 0; y < img.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      if ((row[x] & 0xFFFFFF) == (table & 0xFFFFFF)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return {};
  QRect r(QPoint(left, top), QPoint(right, bottom));
  r.adjust(-Margin, -Margin, Margin, Margin);
  // Widen (centred) and deepen (downwards) to the minimum cut, keeping the
  // preview's proportions at least.
  const int minW = std::max(MinCutWidth, r.height() * MaxWidth / MaxHeight);
  if (r.width() < minW) r.adjust(-(minW - r.width()) / 2, 0, (minW - r.width() + 1) / 2, 0);
  const int minH = r.width() * MaxHeight / MaxWidth;
  if (r.height() < minH) r.setHeight(minH);
  return r;
}

// The table picture cut to `area` (parts outside the table are table
// colour), scaled to fit the preview size; the table colour stays exact and
// no card pixel takes it.
QImage previewPicture(const QImage& table, const QRect& area, QRgb key) {
  QImage cut(area.size(), QImage::Format_ARGB32);
  cut.fill(Qt::transparent);
  const QRect inside = area.intersected(table.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    const auto* s = reinterpret_cast<const QRgb*>(table.constScanLine(y));
    auto* d = reinterpret_cast<QRgb*>(cut.scanLine(y - area.top()));
    for (int x = inside.left(); x <= inside.right(); ++x) {
      const QRgb p = s[x] | 0xFF000000u;
      d[x - area.left()] = p == (key | 0xFF000000u) ? 0u : p;
    }
  }
  const QImage scaled = cut.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                            .scaled(MaxWidth, MaxHeight, Qt::KeepAspectRatio,
                                    Qt::SmoothTransformation);
  QImage out = pzgen::flattenOnKey(scaled, QColor(key), 128);
  out.setPixel(0, 0, key);
  return out;
}

// Deals and draws game `id`; a null picture with `error` when it cannot.
QImage renderGame(const fs::path& programDir, int id, std::string& error) {
  using namespace pz;
  GameContext ctx{Paths(programDir)};
  demo::ScriptTable services;
  services.attach(ctx);
  try {
    if (!demo::startScriptedGame(ctx, id, PreviewDealNumber, error)) return {};
    fnSetStateField(ctx, CardDeck, "001");
    fnSetStateField(ctx, CardBack, "011");
    fnSetStateField(ctx, BackgroundDefault, "Y");
    fnSetStateField(ctx, FadeBackground, "N");
    ctx.Main.ShadowOffset = 0;

    TableView view(ctx);
    const TableWindowMetrics m = services.window.metrics();
    view.display.screenWidth = m.screenWidth;
    view.display.screenHeight = m.screenHeight;
    view.loadCardImages();
    view.resizeWindow(m.clientWidth, m.clientHeight);
    const Surface buffer = view.bufferSurface();
    view.fnPaintBackgroundFromOptions(buffer);
    view.fnDrawTable(buffer, false);

    const QRgb key = view.BackgroundCopy.pixel(0, 0);
    const QRect area = coveredArea(view.BackBuffer, key);
    if (area.isEmpty()) {
      error = "nothing was drawn";
      return {};
    }
    return previewPicture(view.BackBuffer.convertToFormat(QImage::Format_RGB32), area, key);
  } catch (const std::exception& e) {
    error = e.what();
    return {};
  }
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QString programDir, resources, stage, qrc;
  const QStringList args = app.arguments();
  if (args.size() % 2 == 0) return usage();
  for (int i = 1; i + 1 < args.size(); i += 2) {
    const QString& k = args[i];
    const QString& v = args[i + 1];
    if (k == "--program-dir") programDir = v;
    else if (k == "--resources") resources = v;
    else if (k == "--stage") stage = v;
    else if (k == "--qrc") qrc = v;
    else return usage();
  }
  if (programDir.isEmpty() || resources.isEmpty() || stage.isEmpty() || qrc.isEmpty())
    return usage();
  if (!QResource::registerResource(resources)) {
    std::fprintf(stderr, "pzpreviews: cannot load the pictures %s\n", qPrintable(resources));
    return 1;
  }

  const fs::path dir = programDir.toStdString();
  pz::GameContext catalogue{pz::Paths(dir)};
  if (!pz::fnLoadGameCatalogue(catalogue) || catalogue.GameCatalogue.empty()) {
    std::fprintf(stderr, "pzpreviews: no games in %s\n", (dir / pz::kGamesFileName).c_str());
    return 1;
  }

  // Only previews go to this folder: the picture and sound folders of the
  // sink are the stage itself, so finishing touches nothing else.
  pzgen::Output out(stage, stage, stage);
  int failures = 0;
  for (const std::string& entry : catalogue.GameCatalogue) {
    const int id = pz::fnCatalogueEntryId(entry);
    if (id < 0) continue;
    std::string error;
    const QImage picture = renderGame(dir, id, error);
    if (picture.isNull()) {
      std::fprintf(stderr, "pzpreviews: game %d (%s): %s\n", id,
                   pz::fnCatalogueEntryName(entry).c_str(), error.c_str());
      ++failures;
      continue;
    }
    out.resource(QStringLiteral("GAME") + QString::fromStdString(pz::zeroPad(id, 4)), picture);
  }
  if (!out.finish(qrc) || failures > 0) return 1;
  std::printf("pzpreviews: %d game previews staged\n", out.resourceCount());
  return 0;
}
