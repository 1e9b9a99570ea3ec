#include "platform/help_viewer.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <system_error>

namespace pz {

QString missingHelpPage(const QString& name) {
  return QStringLiteral(
             "<html><head><title>Page not found</title></head><body>"
             "<h2>Page not found</h2><p>The help page <b>%1</b> is not in the Help folder of the "
             "program. Use <b>Contents</b> to reach the other pages.</p></body></html>")
      .arg(name.toHtmlEscaped());
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
  if (type == QTextDocument::HtmlResource && name.isLocalFile() &&
      !QFileInfo(name.toLocalFile()).isFile())
    return missingHelpPage(QFileInfo(name.toLocalFile()).fileName());
  return QTextBrowser::loadResource(type, name);
}

HelpViewer::HelpViewer(std::filesystem::path helpDir, QWidget* parent)
    : QDialog(parent, Qt::Window), dir_(std::move(helpDir)) {
  setWindowTitle("Help");
  setModal(false);
  browser = new HelpBrowser(this);
  browser->setOpenLinks(true);
  browser->setOpenExternalLinks(true);
  btnContents = new QPushButton("&Contents", this);
  btnBack = new QPushButton("< &Back", this);
  btnForward = new QPushButton("&Forward >", this);
  btnClose = new QPushButton("C&lose", this);
  btnBack->setEnabled(false);
  btnForward->setEnabled(false);
  btnContents->setAutoDefault(false);
  btnBack->setAutoDefault(false);
  btnForward->setAutoDefault(false);

  auto* bar = new QHBoxLayout;
  bar->addWidget(btnContents);
  bar->addWidget(btnBack);
  bar->addWidget(btnForward);
  bar->addStretch(1);
  bar->addWidget(btnClose);
  auto* box = new QVBoxLayout(this);
  box->addLayout(bar);
  box->addWidget(browser, 1);
  resize(640, 560);

  connect(btnContents, &QPushButton::clicked, this, [this] { showTopic(ContentsTopic); });
  connect(btnBack, &QPushButton::clicked, browser, &QTextBrowser::backward);
  connect(btnForward, &QPushButton::clicked, browser, &QTextBrowser::forward);
  connect(btnClose, &QPushButton::clicked, this, &QDialog::close);
  connect(browser, &QTextBrowser::backwardAvailable, btnBack, &QPushButton::setEnabled);
  connect(browser, &QTextBrowser::forwardAvailable, btnForward, &QPushButton::setEnabled);
  connect(browser, &QTextBrowser::sourceChanged, this, [this] {
    const QString title = browser->documentTitle();
    setWindowTitle(title.isEmpty() ? QStringLiteral("Help") : QStringLiteral("Help - ") + title);
  });
}

std::filesystem::path HelpViewer::topicFile(int topic) const {
  return dir_ / (std::to_string(topic) + ".html");
}

void HelpViewer::showTopic(int topic) {
  browser->setSource(QUrl::fromLocalFile(QString::fromStdString(topicFile(topic).string())),
                     QTextDocument::HtmlResource);
}

}  // namespace pz
