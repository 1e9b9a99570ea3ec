// The pie pictures of the statistics windows and the totals panel that
// shows one: 21 pies, one per 2.5 % of the larger share from 50 % to 100 %,
// drawn with the lost share larger (red, lime and a maroon rim on a silver
// ground that shows transparent), and the no-values picture. A pie whose
// won share is larger is the same picture with red and lime swapped and
// the rim green.
#pragma once

#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

#include "stats/stat_views.h"

namespace pz {

// The picture of a number (500, 525, ... 1000; -1 for no values).
QImage fnPiePicture(int number);
// Red <-> lime, maroon -> green, every other pixel kept.
QImage fnSwapPieColours(const QImage& image);
// The picture for a percentage lost (or -1), swapped as it should be and
// with the silver ground transparent.
QPixmap fnDrawPiePicture(int percentLost);

// Won, Lost and Total with their counts and percentages, and the pie.
class TotalsPanel : public QWidget {
 public:
  explicit TotalsPanel(QWidget* parent = nullptr);
  void fill(const TTotalsPanel& p);

  QLabel *lblWon, *lblLost, *lblTotal;
  QLabel *lblGraphTotWon, *lblGraphTotLost, *lblGraphTotTotal;
  QLabel *lblGraphTotPercWon, *lblGraphTotPercLost;
  QLabel* imgGraphTot;
  int shownPie = -2;  // the percentage lost last drawn (for tests)
};

}  // namespace pz
