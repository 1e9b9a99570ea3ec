#include "shell/splash.h"

#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "foundation/program_texts.h"
#include "platform/resources_qt.h"

namespace pz {

TfrmSplashForm::TfrmSplashForm(const QString& moduleFile, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  Image1 = new QLabel(this);
  Image2 = new QLabel(this);
  Image2->hide();
  FormCreate(moduleFile);
}

void TfrmSplashForm::FormCreate(const QString& moduleFile) {
  // The pictures are taken from the resource module and the module is
  // released again at once: the main window loads its own.
  QImage picture, second;
  {
    ResourceModule module;
    if (module.load(moduleFile.toStdString())) {
      picture = fnLoadResBitmap("PIC_SPLASH");
      second = fnLoadResBitmap("PIC_SPLASH2");
    }
  }
  if (!picture.isNull()) {
    Image1->setPixmap(QPixmap::fromImage(picture));
    Image1->resize(picture.size());
  } else {
    // No picture: the product title on a plain panel.
    QFont f = font();
    f.setPointSize(24);
    f.setBold(true);
    Image1->setFont(f);
    Image1->setText(QString::fromLatin1(ProductTitle.data(), qsizetype(ProductTitle.size())));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->resize(420, 200);
  }
  if (!second.isNull()) Image2->setPixmap(QPixmap::fromImage(second));
  resize(Image1->size());
  if (QScreen* s = QGuiApplication::primaryScreen())
    move(s->geometry().center() - rect().center());
}

void TfrmSplashForm::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  repaint();
}

}  // namespace pz
