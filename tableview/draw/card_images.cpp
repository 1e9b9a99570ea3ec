/*
 * Loads the card pictures into CardImages and builds the resource names they come from. Each name
 * is a letter, the CardSize field and a deck, suit, back or marker code. fnLoadCardImages loads
 * the markers, the back, the shadows and the borders, then each suit through fnLoadSuitBitmaps.
 * That function cuts a sheet of 13 cells into consecutive CardFaceBitmaps slots. pictureAtRatio
 * brings pictures to images.Ratio, preferring "@2x" resources when the ratio is above 1.
 */
#include "tableview/draw/card_images.h"

#include <QPainter>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

#include "foundation/state_record.h"
#include "platform/resources_qt.h"

namespace pz {

namespace {

std::string threeDigits(int n) {
  std::string s = std::to_string(n);
  // Pads to at least three digits and leaves longer numbers alone: 7 gives "007", 1234 stays
  // "1234".
  return std::string(s.size() < 3 ? 3 - s.size() : 0, '0') + s;
}

// Start of the suit's 13 slots in CardFaceBitmaps: hearts take 0-12 and spades 39-51. Any other
// letter gives -1.
int firstIndexOfSuit(char suit) {
  switch (suit) {
    case 'H': return 0;
    case 'D': return 13;
    case 'C': return 26;
    case 'S': return 39;
    default: return -1;
  }
}

}  // namespace

QImage pictureAtRatio(const QImage& picture, QSize logical, int ratio) {
  if (picture.isNull() || logical.isEmpty()) return {};
  ratio = std::max(1, ratio);
  const QSize device = logical * ratio;
  const double own = std::max(1.0, picture.devicePixelRatio());
  QImage out;
  // An integer own ratio equal to the target is a plain copy of the top-left device area.
  // Otherwise the picture is rescaled; for example, own ratio 1, target 2 and a logical size of 71
  // x 96 copies 71 x 96 and smooth-scales it to 142 x 192.
  if (static_cast<int>(own) == ratio && own == static_cast<int>(own)) {
    out = picture.copy(QRect(QPoint(0, 0), device));
  } else {
    // The logical area of the picture at its own resolution, then scaled.
    const QSize part(static_cast<int>(logical.width() * own + 0.5),
                     static_cast<int>(logical.height() * own + 0.5));
    out = picture.copy(QRect(QPoint(0, 0), part))
              .scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  out.setDevicePixelRatio(ratio);
  return out;
}

QImage fnLoadResBitmapAt(std::string_view name, int ratio) {
  QImage plain = fnLoadResBitmap(name);
  // At ratio 1, or without a plain picture, the plain one is returned as is. Otherwise "@2x" is
  // preferred, and the logical size is always the plain picture's size.
  if (ratio <= 1 || plain.isNull()) return plain;
  QImage large = fnLoadResBitmap(std::string(name) + "@2x");
  if (!large.isNull()) large.setDevicePixelRatio(2);
  return pictureAtRatio(large.isNull() ? plain : large, plain.size(), ratio);
}

namespace {

QImage loadMarker(std::string_view size, int number, int ratio) {
  return fnLoadResBitmapAt(fnMarkerName(size, number), ratio);
}

}  // namespace

std::string fnSuitSheetName(std::string_view size, std::string_view deck, char suit) {
  return "C" + std::string(size) + std::string(deck) + suit;
}

std::string fnMarkerName(std::string_view size, int number) {
  return "W" + std::string(size) + threeDigits(number);
}

std::string fnCardBackName(std::string_view size, std::string_view back) {
  return "D" + std::string(size) + std::string(back);
}

QImage fnMakeTransparent(const QImage& image, uint32_t bgrColour) {
  if (image.isNull()) return image;
  // The colour's low byte is taken as red, the next as green and the third as blue. Matching
  // pixels, alpha ignored, become fully transparent 0.
  const QRgb key = qRgb(bgrColour & 0xFF, (bgrColour >> 8) & 0xFF, (bgrColour >> 16) & 0xFF);
  QImage out = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x)
      if ((line[x] & 0x00FFFFFF) == (key & 0x00FFFFFF)) line[x] = 0;
  }
  return out;
}

void fnLoadCardImages(GameContext& ctx, CardImages& images) {
  // When the first entry of CardList is empty, nothing is loaded and the images stay as they were.
  if (ctx.CardList[0].empty()) return;
  const std::string size = fnGetStateField(ctx, CardSize);

  // Markers, in the order the table drawing has always loaded them.
  const int ratio = std::max(1, images.Ratio);
  images.TableauDefaultMarker = loadMarker(size, 4, ratio);
  for (int n : {2, 22, 5, 8}) images.Markers[n] = loadMarker(size, n, ratio);
  images.FoundationDefaultMarker = loadMarker(size, 4, ratio);
  // Marker 4 serves as both default markers and as Markers[4]; it is loaded twice.
  images.Markers[4] = images.FoundationDefaultMarker;
  images.Markers[10] = loadMarker(size, 10, ratio);
  for (int n = 12; n <= 20; ++n) images.Markers[n] = loadMarker(size, n, ratio);
  for (int n : {6, 3, 11, 7, 1, 9}) images.Markers[n] = loadMarker(size, n, ratio);

  fnLoadImageBmp(ctx, images.CardBackBitmap, fnCardBackName(size, fnGetStateField(ctx, CardBack)));
  // The backs are files of the Images folder at one size only: scaled.
  if (ratio > 1)
    images.CardBackBitmap =
        pictureAtRatio(images.CardBackBitmap, images.CardBackBitmap.size(), ratio);

  // Shadows and borders are not scaled to the ratio.
  images.ShadowRight = fnMakeTransparent(fnLoadResBitmap("SHADOW_" + size + "1"), ShadowTransparentColour);
  images.ShadowBottom = fnMakeTransparent(fnLoadResBitmap("SHADOW_" + size + "2"), ShadowTransparentColour);
  images.BorderRight = fnMakeTransparent(fnLoadResBitmap("3D_BORDER_" + size + "1"), BorderTransparentColour);
  images.BorderBottom = fnMakeTransparent(fnLoadResBitmap("3D_BORDER_" + size + "2"), BorderTransparentColour);

  for (char suit : {'H', 'D', 'C', 'S'}) fnLoadSuitBitmaps(ctx, images, suit);
}

void fnLoadSuitBitmaps(GameContext& ctx, CardImages& images, char suit) {
  int index = firstIndexOfSuit(suit);
  if (index < 0) return;
  const int w = std::max(1, ctx.CardWidth), h = std::max(1, ctx.CardHeight);
  const int ratio = std::max(1, images.Ratio);
  const std::string size = fnGetStateField(ctx, CardSize);
  // At a ratio above 1 the large sheet (cells of 2w x 2h) when there is one.
  // k: the sheet's cells are k times the card size.
  int k = 1;
  auto load = [&](std::string_view deck) {
    const std::string name = fnSuitSheetName(size, deck, suit);
    QImage sheet;
    if (ratio > 1) sheet = fnLoadResBitmap(name + "@2x");
    // k is 2 when the "@2x" sheet loaded, else 1; a failed large load falls back to the plain
    // sheet.
    k = sheet.isNull() ? 1 : 2;
    // The cells are cut in the sheet's own pixels (the picture reader may
    // have given the "@2x" file a ratio from its name).
    sheet.setDevicePixelRatio(1);
    if (sheet.isNull()) sheet = fnLoadResBitmap(name);
    return sheet;
  };
  QImage sheet = load(fnGetStateField(ctx, CardDeck));
  // The medium and small sizes come in face set 003 only: another set named
  // with them (a hand-edited settings file) shows set 003, not blank cards.
  if (sheet.isNull() && size != "B") sheet = load("003");
  // The rows hold 5 + 5 + 3 = 13 cells, read left to right, row by row.
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 5 && !(row == 2 && col > 2); ++col) {
      QImage cell(w * k, h * k, QImage::Format_RGB32);
      // The white fill makes a missing sheet give blank white faces. Source composition copies the
      // sheet's pixels unchanged.
      cell.fill(Qt::white);
      if (!sheet.isNull()) {
        QPainter p(&cell);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(QPoint(0, 0), sheet, QRect(col * w * k, row * h * k, w * k, h * k));
      }
      cell.setDevicePixelRatio(k);
      // Cells already at the ratio are kept; others are rescaled. For example, ratio 2 without an
      // "@2x" sheet has k 1 and is scaled up.
      images.CardFaceBitmaps[static_cast<size_t>(index++)] =
          k == ratio ? cell : pictureAtRatio(cell, QSize(w, h), ratio);
    }
}

const QImage& fnCardFace(const CardImages& images, int code) {
  static const QImage none;
  // Codes 53-104 map onto the same pictures as 1-52; any other code gives an empty image.
  if (code < 1 || code > 104) return none;
  if (code > 52) code -= 52;
  return images.CardFaceBitmaps[static_cast<size_t>(code - 1)];
}

std::vector<int> fnExistingCardBacks(const GameContext& ctx) {
  // Names "db" + three digits + ".bmp" in any case.
  std::vector<int> backs;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(ctx.paths.resolve("Images"), ec)) {
    std::string name = entry.path().filename().string();
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // After lowercasing, only names of exactly 9 characters, "db", three digits, ".bmp", are kept.
    // Differently cased copies of one name can add the same number twice. A directory error leaves
    // the list empty.
    if (name.size() != 9 || name.compare(0, 2, "db") != 0 || name.compare(5, 4, ".bmp") != 0) continue;
    const std::string digits = name.substr(2, 3);
    if (digits.find_first_not_of("0123456789") != std::string::npos) continue;
    if (entry.is_regular_file(ec)) backs.push_back(std::stoi(digits));
  }
  std::sort(backs.begin(), backs.end());
  return backs;
}

}  // namespace pz
