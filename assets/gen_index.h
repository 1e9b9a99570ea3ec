// The corner index of a card face: the rank and the suit symbol set in the
// card's top-left corner, small enough that a card covered in a fanned pile
// still shows both in the strip the pile leaves visible.
//
// The deck's own index is found on the face rendered large and its place
// filled with the paper round it; the new index is drawn on the face at its
// size: the rank in lettering fitted to the pixel grid, the suit symbol
// below or beside it, both in the colour of the deck's rank.
#pragma once

#include <QImage>
#include <QRectF>

namespace pzgen {

// Where a deck keeps its index, in fractions of the card (0..1, y down).
struct IndexSource {
  // Decks with an index column in the top-left corner: the area holding it
  // (rank above suit). Each symbol lies wholly inside; anything crossing
  // the area's edge is art and stays. Empty for the decks below.
  QRectF column;
  // Otherwise: the area of the deck's rank, and the corner area cleared
  // for the new index, whatever lies in it.
  QRectF rank, clear;
  // The deck repeats its index upside down in the bottom-right corner.
  bool bothCorners = false;
  // Lettering of the rank: serif or sans serif, as the deck's own.
  bool serif = false;
  // How far (RGB distance) from the paper a colour is ink of a symbol:
  // lines of lighter colours touching a symbol stay art.
  double ink = 150;
};

// The new index, in pixels of the card at its plain size: the rank's
// capitals `rankHeight` high with their top at `top`, letters reaching
// below them (J, Q) by `descent` at most; the suit symbol `suitHeight`
// high, `gap` below the rank (stacked, both centred in `width` from
// `left`) or `gap` right of it (beside).
struct IndexLayout {
  double left, top, width, rankHeight, descent, suitHeight, gap;
  bool beside;
};

// Finds the deck's index on a face rendered `scale` times its plain size
// (in both corners where the deck has two), gives the colour of its rank
// and fills its place with the paper round it. False, with the face
// untouched, when the deck's symbols are not where `source` says.
bool takeIndex(QImage& face, const IndexSource& source, double scale, QRgb& rankColour);

// Draws the index of a card (1..52: hearts, diamonds, clubs, spades, Ace to
// King) on its face at `ratio` pixels per pixel of the plain size, in both
// corners where the deck has two.
void drawIndex(QImage& face, QRgb colour, int card, const IndexLayout& layout, double ratio,
               const IndexSource& source);

}  // namespace pzgen
