// The help window: the HTML pages of the program's Help folder, one page
// per help topic (<topic>.html), in a browser with back, forward and the
// contents page. Links between pages stay inside the window.
#pragma once

#include <QDialog>
#include <QTextBrowser>
#include <filesystem>

class QPushButton;

namespace pz {

// A browser that answers a page the folder lacks with a short notice
// instead of an empty page.
class HelpBrowser : public QTextBrowser {
 public:
  using QTextBrowser::QTextBrowser;
  QVariant loadResource(int type, const QUrl& name) override;
};

class HelpViewer : public QDialog {
 public:
  static constexpr int ContentsTopic = 4012;

  explicit HelpViewer(std::filesystem::path helpDir, QWidget* parent = nullptr);

  // Shows the page of `topic`; the page before it stays reachable by Back.
  void showTopic(int topic);
  // The page's file: <help folder>/<topic>.html.
  std::filesystem::path topicFile(int topic) const;

  HelpBrowser* browser;
  QPushButton *btnContents, *btnBack, *btnForward, *btnClose;

 private:
  std::filesystem::path dir_;
};

// The notice shown for a page that is missing.
QString missingHelpPage(const QString& name);

}  // namespace pz
