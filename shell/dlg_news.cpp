#include "shell/dlg_news.h"

#include <QHBoxLayout>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

#include "foundation/program_texts.h"
#include "foundation/web_addresses.h"
#include "platform/latin1.h"
#include "platform/resources_qt.h"
#include "shell/dlg_common.h"

namespace pz {

std::string fnNewsletterMailTarget(const QString& where) {
  QString trimmed = where;
  while (!trimmed.isEmpty() && trimmed.back().isSpace()) trimmed.chop(1);
  // Every character that could end the subject or start another field of
  // the link is percent-encoded.
  QUrlQuery query;
  query.addQueryItem("subject", QString::fromLatin1(QUrl::toPercentEncoding(
                                    QStringLiteral("News (") + trimmed + QStringLiteral(")"))));
  return std::string(web::NewsletterMail) + "?" +
         query.toString(QUrl::FullyEncoded).toStdString();
}

namespace {

QPixmap newsPicture() {
  const QImage picture = fnLoadResBitmap("PIC_NEWS");
  return picture.isNull() ? QPixmap() : QPixmap::fromImage(picture);
}

}  // namespace

TfrmNews::TfrmNews(GameContext& /*ctx*/, QWidget* parent) : QDialog(parent) {
  setWindowTitle("Newsletter");
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  imgNews = new QLabel(this);
  imgNews->setPixmap(newsPicture());
  lblDesc1 = new QLabel(
      fromLatin1(fnReplaceProgramTitle(
          "Would you like to hear about new games, updates and tips for [Program]? Sign up for "
          "our free newsletter: it comes by e-mail a few times a year, and you can leave the "
          "list at any time.")),
      this);
  lblDesc1->setWordWrap(true);
  auto* simply = new QLabel("Simply click the OK button.", this);
  chkNotDisplay = new QCheckBox("Don't show this message box again", this);
  btnSend = new QPushButton("OK", this);
  btnSend->setDefault(true);
  btnCancel = new QPushButton("Cancel", this);
  btnCancel->setAutoDefault(false);
  bindHelpKey(this, 4017);

  auto* text = new QVBoxLayout;
  text->addWidget(lblDesc1);
  text->addWidget(simply);
  text->addStretch(1);
  text->addWidget(chkNotDisplay);
  layOutPictureWindow(this, imgNews, text, {btnSend, btnCancel});
  setMinimumWidth(460);

  connect(btnSend, &QPushButton::clicked, this, [this] { done(Send); });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmNews2::TfrmNews2(GameContext& ctx, QWidget* parent, LinkOpener openLink,
                     const QPixmap& picture)
    : QDialog(parent), ctx_(ctx), openLink_(std::move(openLink)) {
  setWindowTitle("Newsletter");
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  imgNews = new QLabel(this);
  imgNews->setPixmap(picture);
  auto* opening = new QLabel("<b>Opening your E-Mail program...</b>", this);
  auto* please = new QLabel("Please send an E-Mail containing your E-Mail address at", this);
  lblEmail = new QLabel(QString::fromLatin1(web::NewsletterMail), this);
  QFont bold = lblEmail->font();
  bold.setBold(true);
  lblEmail->setFont(bold);
  auto* subject = new QLabel(
      "and make sure the word \"News\" shows up in \"Subject\". Thank you.", this);
  subject->setWordWrap(true);
  auto* lblWhere = new QLabel("Downloaded from:", this);
  edtWhere = new QLineEdit(this);
  lblWhere->setBuddy(edtWhere);
  auto* signUp = new QLabel("Or sign up for the newsletter on our Web page:", this);
  lblWWW = new LinkLabel(QString::fromLatin1(web::NewsletterPage), this, [this] {
    if (openLink_) openLink_("HTTP", web::NewsletterPage);
  });
  btnOK = new QPushButton("Send E-Mail", this);
  btnOK->setDefault(true);
  btnCancel = new QPushButton("Cancel", this);
  btnCancel->setAutoDefault(false);

  auto* text = new QVBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{opening, please, lblEmail, subject}) text->addWidget(w);
  auto* where = new QHBoxLayout;
  where->addWidget(lblWhere);
  where->addWidget(edtWhere, 1);
  text->addLayout(where);
  text->addSpacing(6);
  text->addWidget(signUp);
  text->addWidget(lblWWW);
  text->addStretch(1);
  layOutPictureWindow(this, imgNews, text, {btnOK, btnCancel});
  setMinimumWidth(480);

  connect(btnOK, &QPushButton::clicked, this, &TfrmNews2::btnOKClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmNews2::btnOKClick() {
  if (edtWhere->text().size() < 3) {
    ctx_.svc.ui->info("Please enter at least 3 characters.");
    edtWhere->setFocus();
    return;
  }
  hide();
  if (openLink_) openLink_("EMAIL", fnNewsletterMailTarget(edtWhere->text()));
  {
    // The mail program takes a moment to come up.
    WaitCursor busy;
    ctx_.svc.waiter->waitWithMessages(5000);
  }
  accept();
}

bool fnShowNewsletter(GameContext& ctx, QWidget* parent, const LinkOpener& openLink,
                      bool askNotAgain) {
  std::unique_ptr<TfrmNews> news = buildUnderWaitCursor<TfrmNews>(ctx, parent);
  news->chkNotDisplay->setVisible(askNotAgain);
  const bool send = news->exec() == TfrmNews::Send;
  const bool notAgain = askNotAgain && news->chkNotDisplay->isChecked();
  if (send) {
    TfrmNews2 request(ctx, parent, openLink, news->imgNews->pixmap());
    news.reset();
    request.exec();
  }
  return notAgain;
}

}  // namespace pz
