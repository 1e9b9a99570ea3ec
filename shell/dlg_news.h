// The newsletter: the offer (TfrmNews), then the request, sent as a mail
// to the mailing list with the place the program came from in its subject
// (TfrmNews2).
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "foundation/context.h"
#include "shell/dlg_about.h"

namespace pz {

// The mail link's target for the request: the list's address and a
// subject "News (<where>)", encoded so that the text typed stays text.
std::string fnNewsletterMailTarget(const QString& where);

class TfrmNews : public QDialog {
 public:
  // The result of a dialog that went on to the request.
  static constexpr int Send = 2;
  TfrmNews(GameContext& ctx, QWidget* parent);

  QLabel *imgNews, *lblDesc1;
  QCheckBox* chkNotDisplay;
  QPushButton *btnSend, *btnCancel;
};

class TfrmNews2 : public QDialog {
 public:
  TfrmNews2(GameContext& ctx, QWidget* parent, LinkOpener openLink, const QPixmap& picture);

  QLabel *imgNews, *lblEmail;
  QLineEdit* edtWhere;
  LinkLabel* lblWWW;
  QPushButton *btnOK, *btnCancel;

  void btnOKClick();

 private:
  GameContext& ctx_;
  LinkOpener openLink_;
};

// The whole offer: TfrmNews, and TfrmNews2 when the user goes on.
// `askNotAgain` shows the "don't show again" box; returns whether it was
// ticked.
bool fnShowNewsletter(GameContext& ctx, QWidget* parent, const LinkOpener& openLink,
                      bool askNotAgain);

}  // namespace pz
