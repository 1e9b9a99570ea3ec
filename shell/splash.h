// The splash window shown while the program starts: borderless, centred and
// on top, with the product picture (and a second picture kept hidden).
#pragma once

#include <QWidget>

class QLabel;

namespace pz {

class TfrmSplashForm : public QWidget {
  Q_OBJECT
 public:
  // programDir: where the resource module with the pictures lies.
  explicit TfrmSplashForm(const QString& moduleFile, QWidget* parent = nullptr);

  QLabel* Image1;  // the picture shown
  QLabel* Image2;  // kept hidden

  void FormCreate(const QString& moduleFile);

 protected:
  // Painted at once when it becomes active.
  void showEvent(QShowEvent* e) override;
};

}  // namespace pz
