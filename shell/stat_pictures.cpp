#include "shell/stat_pictures.h"

#include <QPainter>

#include "platform/latin1.h"

namespace pz {

namespace {

constexpr QRgb Red = qRgb(255, 0, 0), Lime = qRgb(0, 255, 0), Maroon = qRgb(128, 0, 0),
               Green = qRgb(0, 128, 0), Silver = qRgb(192, 192, 192);
constexpr int PieWidth = 72, PieHeight = 56, PieDepth = 8;

}  // namespace

QImage fnPiePicture(int number) {
  QImage img(PieWidth, PieHeight, QImage::Format_RGB32);
  img.fill(Silver);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, false);  // exact colours for the swap
  const QRect top(2, 2, PieWidth - 5, PieHeight - PieDepth - 5);
  // The rim: the pie's lower half moved down step by step.
  p.setPen(QPen(QColor(Maroon), 1));
  p.setBrush(QColor(Maroon));
  for (int d = PieDepth; d > 0; --d) p.drawEllipse(top.translated(0, d));
  if (number < 0) {
    p.setBrush(QColor(Silver));
    p.drawEllipse(top);
    return img;
  }
  // The larger (lost) share red, from twelve o'clock clockwise, the rest lime.
  const int larger = number * 16 * 360 / 1000;
  p.setPen(QPen(QColor(Maroon), 1));
  p.setBrush(QColor(Red));
  p.drawPie(top, 90 * 16, -larger);
  if (larger < 360 * 16) {
    p.setBrush(QColor(Lime));
    p.drawPie(top, 90 * 16 - larger, -(360 * 16 - larger));
  }
  return img;
}

QImage fnSwapPieColours(const QImage& image) {
  QImage out = image.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < out.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      const QRgb c = line[x] | 0xFF000000u;
      if (c == Red)
        line[x] = Lime;
      else if (c == Lime)
        line[x] = Red;
      else if (c == Maroon)
        line[x] = Green;
    }
  }
  return out;
}

QPixmap fnDrawPiePicture(int percentLost) {
  static QImage pictures[22];  // 500..1000 by 25, then no values
  const TPieChoice choice = fnPieChoice(percentLost);
  const int slot = choice.picture < 0 ? 21 : (choice.picture - 500) / 25;
  if (pictures[slot].isNull()) pictures[slot] = fnPiePicture(choice.picture);
  QImage img = choice.swapColours ? fnSwapPieColours(pictures[slot]) : pictures[slot];
  QPixmap pm = QPixmap::fromImage(img);
  pm.setMask(pm.createMaskFromColor(QColor(Silver), Qt::MaskInColor));
  return pm;
}

TotalsPanel::TotalsPanel(QWidget* parent) : QWidget(parent) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(4, 4, 4, 4);
  grid->setHorizontalSpacing(8);
  auto label = [this](Qt::Alignment a) {
    auto* l = new QLabel(this);
    l->setAlignment(a | Qt::AlignVCenter);
    return l;
  };
  lblWon = label(Qt::AlignLeft);
  lblLost = label(Qt::AlignLeft);
  lblTotal = label(Qt::AlignLeft);
  lblGraphTotWon = label(Qt::AlignRight);
  lblGraphTotLost = label(Qt::AlignRight);
  lblGraphTotTotal = label(Qt::AlignRight);
  lblGraphTotPercWon = label(Qt::AlignLeft);
  lblGraphTotPercLost = label(Qt::AlignLeft);
  imgGraphTot = new QLabel(this);
  imgGraphTot->setFixedSize(PieWidth, PieHeight);
  imgGraphTot->setAlignment(Qt::AlignCenter);
  grid->addWidget(lblWon, 0, 0);
  grid->addWidget(lblGraphTotWon, 0, 1);
  grid->addWidget(lblGraphTotPercWon, 0, 2);
  grid->addWidget(lblLost, 1, 0);
  grid->addWidget(lblGraphTotLost, 1, 1);
  grid->addWidget(lblGraphTotPercLost, 1, 2);
  grid->addWidget(lblTotal, 2, 0);
  grid->addWidget(lblGraphTotTotal, 2, 1);
  grid->addWidget(imgGraphTot, 0, 3, 3, 1, Qt::AlignCenter);
  grid->setColumnStretch(2, 1);
  grid->setColumnMinimumWidth(2, 40);
}

void TotalsPanel::fill(const TTotalsPanel& p) {
  lblWon->setText(fromLatin1(p.wonCaption));
  lblLost->setText(fromLatin1(p.lostCaption));
  lblTotal->setText(fromLatin1(p.totalCaption));
  lblGraphTotWon->setText(QString::number(p.won));
  lblGraphTotLost->setText(QString::number(p.lost));
  lblGraphTotTotal->setText(QString::number(p.total));
  lblGraphTotPercWon->setText(fromLatin1(p.percentWonText));
  lblGraphTotPercLost->setText(fromLatin1(p.percentLostText));
  imgGraphTot->setPixmap(fnDrawPiePicture(p.piePercentLost));
  shownPie = p.piePercentLost;
}

}  // namespace pz
