// The main window on a program directory with the built games, the table's
// pictures and the resource module, for the board commands' tests: after
// every command that changes the table the window must show what a full
// redraw of the same table shows.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QRegion>
#include <QScreen>
#include <QTest>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/game_flow.h"
#include "engine/saved_games.h"
#include "engine/session.h"
#include "foundation/catalogue.h"
#include "foundation/state_record.h"
#include "platform/scripted_table.h"
#include "shell/board_commands.h"
#include "shell/main_window.h"
#include "shell/table_widget.h"
#include "tableview/draw/table_view.h"

namespace pz::test {

namespace fs = std::filesystem;

inline constexpr int KlondikeId = 0;
inline constexpr int SpiderId = 4;

// The main window on a program directory with the built games, the table's
// pictures and the resource module, playing Spider.
struct BoardWindow : TestContext {
  std::unique_ptr<TfrmMain> frm;
  PointerTable compare;  // its reference view draws the full redraw
  ScrolledBoard scrolled;  // the reference view's scroll: the bar's

  explicit BoardWindow(QSize size = {800, 600}) {
    copyTablePictures(dir.path());
    fs::copy_file(fs::path(PZ_PROGRAM_DIR) / "GAMES.DAT", dir.path() / "GAMES.DAT");
    fs::create_directories(dir.path() / "Demos");
    fnGlobalsCreate(ctx);
    fnFillCardList(ctx);
    fnLoadGameCatalogue(ctx);
    fnSetStateField(ctx, CfgFileName, "DATA\\CFG.DAT");
    setTableAppearance(ctx);
    fnSetStateField(ctx, ConfirmQuitGame, "N");
    fnSetStateField(ctx, DealAnimation, "N");
    fnSetStateField(ctx, VertScrollBar, "Y");
    frm = std::make_unique<TfrmMain>(ctx, ScreenInfo{});
    EXPECT_TRUE(frm->resourceModule.load(fs::path(PZ_PROGRAM_DIR) / "QEN.RGF"));
    frm->fnApplyCardSize();
    frm->resize(size);
    frm->show();
    QApplication::setActiveWindow(frm.get());
    frm->StartupPending = 0;
  }
  ~BoardWindow() {
    frm->gate.setMode(EventGate::Mode::Normal);
    frm->resourceModule.free();
  }

  bool playSpider() { return play(SpiderId, "Spider"); }
  bool play(int id, const char* name) {
    if (!fnSelectGameForUser(ctx, id, name, "Anna", false)) return false;
    frm->fnFullRepaint();
    return ctx.Main.GameInProgress == 1;
  }
  BoardCommands& board() { return *frm->board; }

  // The window against a full redraw of the same table at the same scroll.
  ::testing::AssertionResult showsTheTable() {
    TableView& v = *frm->view;
    TableView& ref = compare.reference;
    ref.display = v.display;
    ref.Images = v.Images;
    ref.ScrollBarVisible = v.ScrollBarVisible;
    // The demo's background is painted into the bare copy by the demo
    // switch only: the redraw starts from the same copy.
    ref.BackgroundCopy = v.BackgroundCopy;
    ref.resizeWindow(logicalSize(v.windowPicture()).width(), logicalSize(v.windowPicture()).height());
    ref.resizeBuffers(logicalSize(v.BackBuffer).width(), logicalSize(v.BackBuffer).height());
    scrolled.position = board().boardScrollPosition();
    compare.referenceEngine.flow = &scrolled;
    return compare.showsTheTable(ctx, v);
  }
  // What the screen shows of the table (the table widget as its window last
  // painted it, once the repaints asked for are done, where no bar or panel
  // lies over it) against the picture the widget paints from.
  ::testing::AssertionResult screenShowsThePicture() {
    QApplication::processEvents();
    const TableWidget& t = *frm->table;
    const QPoint at = t.mapTo(frm.get(), QPoint(0, 0));
    const QImage shown = t.screen()
                             ->grabWindow(frm->winId(), at.x(), at.y(), t.width(), t.height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    const QImage picture = frm->view->windowPicture().convertToFormat(QImage::Format_RGB32);
    if (shown.size() != picture.size())
      return ::testing::AssertionFailure() << "the screen shows " << shown.width() << "x"
                                           << shown.height() << ", the picture is "
                                           << picture.width() << "x" << picture.height();
    // The bars and panels beside the table lie over it.
    QRegion open(t.geometry());
    const auto others = t.parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (const QWidget* other : others)
      if (other != &t && other->isVisible()) open -= other->geometry();
    for (const QRect& part : open.translated(-t.pos()))
      for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x)
          if (shown.pixel(x, y) != picture.pixel(x, y))
            return ::testing::AssertionFailure()
                   << "the screen differs from the picture at " << x << "," << y;
    return ::testing::AssertionSuccess();
  }
  // A click on the table window at (x, y) of the window image.
  void clickTable(int x, int y) { QTest::mouseClick(frm->table, Qt::LeftButton, {}, QPoint(x, y)); }
  void clickStock() {
    clickTable(fnGetStockPileX(ctx, 0) + 10, fnGetStockPileY(ctx, 0) + 10);
  }
};

// A demo of the program's folder (a won game) and the last move of its
// script. Golf's takes the top card of a tableau pile to the waste with a
// click, Klondike's the top card of a tableau pile to a foundation.
inline constexpr int GolfId = 8;
inline fs::path programDemo(int id) {
  return fs::path(PZ_PROGRAM_DIR) / "Demos" / ("G" + zeroPad(id, 4) + ".GAM");
}
inline demo::ScriptStep lastMove(int id) { return storedScripts().at(id).steps.back(); }

// A point of the window on `card`, the top card of a tableau pile (the
// board not scrolled); nothing when no tableau pile has it on top.
inline std::optional<QPoint> tableauTopPoint(const GameContext& ctx, int card) {
  for (std::size_t i = 0; i < ctx.TableauPiles.size(); ++i) {
    const std::string& line = ctx.TableauPiles[i];
    if (fnPileCount(line) == 0 || fnPileFindCard(line, card) != fnPileCount(line) - 1) continue;
    const std::string name = "Fila" + std::to_string(i + 1);
    return QPoint(fnCardXInPile(ctx, name, static_cast<int>(i), 0, false) + ctx.CardWidth / 2,
                  fnCardYInPile(ctx, name, 0, 0, false) + ctx.CardHeight / 2);
  }
  return std::nullopt;
}

// Plays the scripted won game of `id` on a table of its own, all but its
// last `leftOut` moves, and saves it (player "Demo") as `file`; the table
// after every move played.
inline std::vector<std::vector<std::string>> saveScriptedGame(const fs::path& file, int id,
                                                              std::size_t leftOut = 0) {
  TestContext t;
  fs::copy_file(fs::path(PZ_PROGRAM_DIR) / "GAMES.DAT", t.dir.path() / "GAMES.DAT");
  demo::ScriptTable table;
  table.attach(t.ctx);
  const auto script = storedScripts().at(id);
  std::string error;
  EXPECT_TRUE(demo::startScriptedGame(t.ctx, id, script.dealNumber, error)) << error;
  fnSetStateField(t.ctx, CurrentPlayer, "Demo");
  std::vector<std::vector<std::string>> positions{position(t.ctx)};
  for (std::size_t i = 0; i + leftOut < script.steps.size(); ++i) {
    EXPECT_TRUE(demo::playStep(t.ctx, script.steps[i])) << demo::scriptLine(script.steps[i]);
    positions.push_back(position(t.ctx));
  }
  EXPECT_EQ(fnIsGameWon(t.ctx), leftOut == 0);
  EXPECT_TRUE(fnWriteSavedGame(t.ctx, file));
  return positions;
}

// Plays Spider's scripted won game (completed runs leave for the
// foundations on the way) on a table of its own and saves it as the game's
// demo; the table after every move of the script.
inline std::vector<std::vector<std::string>> saveDemo(const fs::path& programDir, int id = SpiderId) {
  return saveScriptedGame(programDir / "Demos" / ("G" + zeroPad(id, 4) + ".GAM"), id);
}

}  // namespace pz::test
