/*
 * Builds the About dialog: the product picture, a bold version line, a short description and
 * clickable labels for the home page and three mail addresses, with an OK button that accepts.
 * Each LinkLabel hands its kind ("HTTP" or "EMAIL") and target to the opener given at
 * construction, so the dialog itself opens nothing. Showing the dialog paints it, then plays the
 * "About" sound, passing whether the SoundAbout state field reads "Y".
 */
#include "shell/dlg_about.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "foundation/program_texts.h"
#include "foundation/sound.h"
#include "foundation/state_record.h"
#include "foundation/web_addresses.h"
#include "platform/latin1.h"
#include "platform/resources_qt.h"
#include "shell/dlg_common.h"

namespace pz {

LinkLabel::LinkLabel(const QString& text, QWidget* parent, std::function<void()> onClick)
    : QLabel(text, parent), onClick_(std::move(onClick)) {
  QFont f = font();
  f.setUnderline(true);
  setFont(f);
  QPalette p = palette();
  p.setColor(QPalette::WindowText, QColor(0, 0, 0xCC));
  setPalette(p);
  setCursor(Qt::PointingHandCursor);
}

// The base handler runs first; the callback fires only for a left-button release that lands inside
// the label, so pressing and then dragging off cancels the click.
void LinkLabel::mouseReleaseEvent(QMouseEvent* e) {
  QLabel::mouseReleaseEvent(e);
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onClick_)
    onClick_();
}

std::string fnVersionText() {
  return std::string(ProductTitle) + "  version 3.60 (December 2026)";
}

TfrmAbout::TfrmAbout(GameContext& ctx, QWidget* parent, LinkOpener openLink)
    : QDialog(parent), ctx_(ctx), openLink_(std::move(openLink)) {
  setWindowTitle(fromLatin1(fnReplaceProgramTitle("About [Program]")));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  imgProduct = new QLabel(this);
  const QImage picture = fnLoadResBitmap("PIC_ABOUT");
  if (!picture.isNull()) imgProduct->setPixmap(QPixmap::fromImage(picture));
  lblVersion = new QLabel(fromLatin1(fnVersionText()), this);
  QFont bold = lblVersion->font();
  bold.setBold(true);
  lblVersion->setFont(bold);

  // With no opener supplied the links still show, underlined, but clicking them does nothing.
  auto link = [this](const char* kind, const char* target) {
    return new LinkLabel(QString::fromLatin1(target), this, [this, kind, target] {
      if (openLink_) openLink_(kind, target);
    });
  };
  lblWeb = link("HTTP", web::HomePage);
  lblMail = link("EMAIL", web::InfoMail);
  lblMailMark = link("EMAIL", web::SalesMail);
  lblMailSupport = link("EMAIL", web::SupportMail);
  btnOK = new QPushButton("OK", this);
  btnOK->setDefault(true);

  auto* mails = new QGridLayout;
  auto* heading = new QLabel("<b>E-Mail</b>", this);
  mails->addWidget(heading, 0, 0, 1, 2);
  // Row 0 holds the heading across both columns, so the addresses start at row 1, with their
  // captions in column 0 and their links in column 1.
  int row = 1;
  for (auto [caption, label] : {std::pair{"For general information:", lblMail},
                                std::pair{"For sales/marketing:", lblMailMark},
                                std::pair{"For technical information:", lblMailSupport}}) {
    mails->addWidget(new QLabel(caption, this), row, 0);
    mails->addWidget(label, row++, 1);
  }
  auto* text = new QVBoxLayout;
  text->addWidget(lblVersion);
  text->addWidget(new QLabel("Solitaire card games for the whole family.", this));
  text->addSpacing(8);
  text->addWidget(lblWeb);
  text->addSpacing(8);
  text->addLayout(mails);
  text->addStretch(1);
  layOutPictureWindow(this, imgProduct, text, {btnOK});

  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
  bindHelpKey(this, 2005);
}

void TfrmAbout::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // The dialog is drawn at once, before the sound call.
  repaint();
  fnPlaySound(ctx_, "About", fnGetStateField(ctx_, SoundAbout) == "Y");
}

}  // namespace pz
