// The about box: the product, its version and the maker's web and mail
// addresses, each opened with a click.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <functional>
#include <string>

#include "foundation/context.h"

namespace pz {

// Opens a link of a kind ("HTTP" or "EMAIL") and a target; true when opened.
using LinkOpener = std::function<bool(const std::string& kind, const std::string& target)>;

// A label that looks like a link and opens it when clicked.
class LinkLabel : public QLabel {
 public:
  LinkLabel(const QString& text, QWidget* parent, std::function<void()> onClick);

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  std::function<void()> onClick_;
};

// The version line of the about box.
std::string fnVersionText();

class TfrmAbout : public QDialog {
 public:
  TfrmAbout(GameContext& ctx, QWidget* parent, LinkOpener openLink);

  QLabel *imgProduct, *lblVersion;
  LinkLabel *lblWeb, *lblMail, *lblMailMark, *lblMailSupport;
  QPushButton* btnOK;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  GameContext& ctx_;
  LinkOpener openLink_;
};

}  // namespace pz
