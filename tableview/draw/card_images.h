// The card pictures of the current card size, face set and back: the 52
// faces cut from the four suit sheets, the back, the empty-pile and rank
// markers, and the drag-shadow and stock-edge strips.
//
// Names come from the state fields CardSize ("B", "M", "L"), CardDeck
// ("001".."005") and CardBack (three digits): the suit sheets are the
// resource pictures "C" + size + deck + suit letter (a grid of 5 x 3 cards:
// Ace-5, 6-10, Jack-King), the back is Images\ "D" + size + back + ".bmp",
// the markers "W" + size + "001".."022", the strips "SHADOW_" + size + "1"/"2"
// (white transparent) and "3D_BORDER_" + size + "1"/"2" (0xFF0000, blue,
// transparent). The transparent colours are applied when the strips are
// loaded: the strips hold an alpha channel afterwards.
#pragma once

#include <QImage>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/context.h"

namespace pz {

inline constexpr int MarkerCount = 22;

struct CardImages {
  // Device pixels per logical pixel the pictures are loaded at (set before
  // loading); every picture's devicePixelRatio is this ratio except the
  // strips, which stay at 1 (pixel patterns, drawn enlarged).
  int Ratio = 1;
  // Index = card code - 1 for codes 1-52 (hearts, diamonds, clubs, spades,
  // Ace to King); the second deck's codes 53-104 use the same faces.
  std::array<QImage, 52> CardFaceBitmaps;
  QImage CardBackBitmap;
  // "W" + size + number, by number (index 0 unused). Number 21 is not
  // loaded here: the stock drawing loads it when it needs it.
  std::array<QImage, MarkerCount + 1> Markers;
  // The default empty-pile markers of the tableau and the foundations
  // (both "W" + size + "004").
  QImage TableauDefaultMarker, FoundationDefaultMarker;
  // "SHADOW_" + size + "1" (right of the card) and "2" (below it).
  QImage ShadowRight, ShadowBottom;
  // "3D_BORDER_" + size + "1" (right of a stacked stock pile) and "2" (below).
  QImage BorderRight, BorderBottom;
};

// Transparent colours (the program's colour order, 0x00BBGGRR).
inline constexpr uint32_t ShadowTransparentColour = 0xFFFFFF;
inline constexpr uint32_t BorderTransparentColour = 0xFF0000;

// The top-left logical area `logical` of a picture at exactly `ratio`
// device pixels per logical pixel, with that devicePixelRatio: cut out when
// the picture already has the ratio, otherwise scaled smoothly from the
// picture's own resolution. A null picture stays null.
QImage pictureAtRatio(const QImage& picture, QSize logical, int ratio);

// A picture of the resource module for `ratio`: at ratios above 1 the
// twice-as-large picture name + "@2x" when the module has it, otherwise the
// ordinary picture; scaled smoothly to exactly its logical size x ratio.
// A missing picture is null.
QImage fnLoadResBitmapAt(std::string_view name, int ratio);

// Picture names.
std::string fnSuitSheetName(std::string_view size, std::string_view deck, char suit);
std::string fnMarkerName(std::string_view size, int number);
std::string fnCardBackName(std::string_view size, std::string_view back);

// A copy of `image` in which every pixel of the colour `bgrColour` is
// transparent (alpha 0); a null image stays null.
QImage fnMakeTransparent(const QImage& image, uint32_t bgrColour);

// Loads every picture above for the current size, deck and back, in the
// order markers, back, shadow strips, border strips, then the four suits.
// Does nothing while the card list is empty (before start-up has filled it).
// A picture the resource module lacks stays null; a missing back file stops
// the program (the images-file check).
void fnLoadCardImages(GameContext& ctx, CardImages& images);

// Cuts the 13 faces of one suit ('H', 'D', 'C' or 'S') from its sheet into
// CardFaceBitmaps (H 0-12, D 13-25, C 26-38, S 39-51). Each face is
// CardWidth x CardHeight whatever the sheet holds: a missing sheet leaves
// blank (white) faces of the right size. Other letters do nothing.
void fnLoadSuitBitmaps(GameContext& ctx, CardImages& images, char suit);

// The face of a card code 1-104; a null image for any other code.
const QImage& fnCardFace(const CardImages& images, int code);

// The card-back numbers whose size-"B" picture (Images\DB<nnn>.bmp) exists,
// ascending: what a chooser of backs may offer.
std::vector<int> fnExistingCardBacks(const GameContext& ctx);

}  // namespace pz
