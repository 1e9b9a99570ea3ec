// The parts of the asset set; each adds independent jobs to the list.
#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <vector>

#include "gen_common.h"

namespace pzgen {

using Jobs = std::vector<std::function<void()>>;

// Card sizes of the table: "B" 71 x 96, "M" 59 x 80, "L" 25 x 32.
struct CardSize {
  char letter;
  int w, h;
};
inline constexpr CardSize SizeB{'B', 71, 96}, SizeM{'M', 59, 80}, SizeL{'L', 25, 32};
inline constexpr CardSize AllSizes[3] = {SizeB, SizeM, SizeL};

// Folder of the card decks (one sub-folder per deck) given on the command line.
void setDeckFolder(const QString& dir);
// False (with a message) when a deck the set needs is missing.
bool checkDecks();

// One face of face set 1..5 (card 1..52: hearts, diamonds, clubs, spades,
// Ace to King), w x h pixels, rounded-corner outline included.
QImage cardFace(int faceSet, int card, const CardSize& size);
// Card back number 1..27 at the given size.
QImage cardBack(int back, const CardSize& size);
// One of the backs the generator draws (gen_backs.cpp): 1-6, 9, 13, 14, 16,
// 18-27.
QImage drawnBack(int back, const CardSize& size);

void addCardJobs(Jobs& jobs, Output& out);         // face sheets and backs
void addTableJobs(Jobs& jobs, Output& out);        // markers, shadows, stack borders, poker panel
void addBackgroundJobs(Jobs& jobs, Output& out);   // Images/B*.bmp and Y001.bmp
void addInterfaceJobs(Jobs& jobs, Output& out);    // cursors, glyphs, tree, counter cells
void addPictureJobs(Jobs& jobs, Output& out);      // pies, previews, splash, pause
void addSoundJobs(Jobs& jobs, Output& out);        // SOUNDS/*.wav

}  // namespace pzgen
