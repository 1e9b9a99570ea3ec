// The help window: pages by topic number, back and forward, the contents
// page, a page the folder lacks, and help asked for from a modal window.
#include "platform/help_viewer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include "platform/qt_services.h"
#include "support/test_support.h"

namespace pz {
namespace {

struct HelpFolder {
  test::TempProgramDir dir;
  HelpFolder() {
    auto page = [](const char* title, const char* body) {
      return std::string("<html><head><title>") + title + "</title></head><body>" + body +
             "</body></html>\r\n";
    };
    dir.write("Help/4012.html", page("Contents", "<a href=\"1001.html\">Game number</a>"));
    dir.write("Help/1001.html", page("Select a game number", "Type a number."));
    dir.write("Help/3007.html", page("Klondike", "Build down."));
  }
};

QString title(const HelpViewer& v) { return v.browser->documentTitle(); }

TEST(HelpViewer, TopicsBackForwardContentsAndAMissingPage) {
  HelpFolder f;
  HelpViewer v(f.dir.path() / "Help");
  v.showTopic(3007);
  EXPECT_EQ(title(v), "Klondike");
  EXPECT_EQ(v.windowTitle(), "Help - Klondike");
  EXPECT_FALSE(v.btnBack->isEnabled());

  v.btnContents->click();
  EXPECT_EQ(title(v), "Contents");
  v.showTopic(1001);
  EXPECT_EQ(title(v), "Select a game number");
  v.btnBack->click();
  EXPECT_EQ(title(v), "Contents");
  v.btnBack->click();
  EXPECT_EQ(title(v), "Klondike");
  EXPECT_FALSE(v.btnBack->isEnabled());
  v.btnForward->click();
  v.btnForward->click();
  EXPECT_EQ(title(v), "Select a game number");
  EXPECT_FALSE(v.btnForward->isEnabled());

  // A page the folder lacks says so, and Back leads out of it.
  v.showTopic(4999);
  EXPECT_EQ(title(v), "Page not found");
  EXPECT_TRUE(v.browser->toPlainText().contains("4999.html"));
  v.btnBack->click();
  EXPECT_EQ(title(v), "Select a game number");
}

TEST(QtHelp, OneWindowThatBelongsToTheModalWindowItIsOpenedFrom) {
  HelpFolder f;
  QtHelp help(Paths(f.dir.path()));
  help.showTopic("proc", 4012);
  ASSERT_NE(help.viewer(), nullptr);
  HelpViewer* first = help.viewer();
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(first->parentWidget(), nullptr);
  help.showTopic("rules", 3007);
  EXPECT_EQ(help.viewer(), first);
  EXPECT_EQ(title(*first), "Klondike");

  // From a modal window the help window is that window's own, so it takes
  // input while the modal window is up.
  QDialog modal;
  QWidget* owner = nullptr;
  QTimer::singleShot(0, [&] {
    help.showTopic("proc", 1001);
    owner = help.viewer()->parentWidget();
    EXPECT_EQ(title(*help.viewer()), "Select a game number");
    modal.reject();
  });
  modal.exec();
  EXPECT_EQ(owner, &modal);
}

}  // namespace
}  // namespace pz
