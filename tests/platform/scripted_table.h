// A scripted game of catalogue/demos on the real table view, played
// through the pointer calls the window makes, with a full redraw to compare
// the window with. The replay test plays every script with it; a test of
// another command (demo, pause, scroll, preferences) starts a game the same
// way, runs the command and asks showsTheTable().
//
// A headless twin plays the same script through the engine beside it, so a
// pointer action that does something else than the script's step shows at
// once. Set PZ_REDRAW_DUMP to a folder to have both pictures of a
// difference written there.
#pragma once

#include <QImage>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "catalogue/demo_script.h"
#include "engine/autoplay.h"
#include "engine/drop_targets.h"
#include "engine/pointer.h"
#include "engine/rules.h"
#include "engine/tableau_fill.h"
#include "engine/undo.h"
#include "foundation/file_io.h"
#include "platform/draw_fixture.h"
#include "table/geometry.h"

namespace pz::test {

// Every script of the tree by game id.
inline std::map<int, demo::Script> storedScripts() {
  std::map<int, demo::Script> out;
  namespace fs = std::filesystem;
  for (const auto& e : fs::directory_iterator(fs::path(TEST_SOURCE_DIR) / "catalogue" / "demos")) {
    if (e.path().extension() != ".moves") continue;
    std::string error;
    auto parsed = demo::parseScript(readFile(e.path()).value_or(""), error);
    EXPECT_TRUE(parsed) << e.path() << ": " << error;
    if (parsed) out[strToIntDef(e.path().stem().string(), -1)] = *parsed;
  }
  return out;
}

// The 53 pile lines of the table.
inline std::vector<std::string> position(const GameContext& ctx) {
  std::vector<std::string> lines;
  fnPilesToStrings(ctx, lines);
  return lines;
}

inline bool isStockAction(const std::string& target) {
  return target.rfind("Mazzo", 0) == 0 || target.rfind("Add_", 0) == 0 ||
         target == "Stock_To_Pile_Monte_Carlo";
}

// The board scroll as the main window keeps it while its bar shows: the
// position the player left the bar at, taken up again after every full
// redraw (which draws from the top of the board).
struct ScrolledBoard : IGameFlow {
  int position = 0;
  int boardScrollPosition(GameContext&) override { return position; }
  void updateBoardScrollBar(GameContext& c) override {
    c.TableState.ScrollY() = static_cast<int16_t>(position);
    for (std::size_t i = 0; i < 3; ++i)
      c.StockDrawY[i] = static_cast<int16_t>(c.StockBaseY[i] - position);
    c.TableState.PokerPanelY() =
        static_cast<int16_t>(c.TableState.PokerPanelBufferY() - position);
  }
};

// A main window of a given client size.
struct SizedTableWindow : ITableWindow {
  TableWindowMetrics m;
  TableWindowMetrics metrics() override { return m; }
};

// The window a scripted game is played in: the script tools' window, or a
// short one (as wide, so that no piles overlap) whose board the player
// scrolled down.
struct TableWindowChoice {
  int clientWidth = 0, clientHeight = 0;  // 0: the script tools' size
  int scroll = 0;
};
inline constexpr TableWindowChoice ShortScrolledWindow{1016, 500, 120};

// A scripted game on a table window of the script tools' size (or the one
// chosen), drawn by the real table view.
class PointerTable {
 public:
  explicit PointerTable(TableWindowChoice w = {}) : view(ctx), reference(referenceCtx) {
    test::copyTablePictures(t.dir.path());
    for (const std::filesystem::path& dir : {t.dir.path(), twin.dir.path()})
      std::filesystem::copy_file(std::filesystem::path(PZ_PROGRAM_DIR) / "GAMES.DAT", dir / "GAMES.DAT");
    quiet.attach(ctx);
    if (w.clientWidth > 0) {
      sized.m = quiet.window.metrics();
      sized.m.windowWidth = w.clientWidth + 8;
      sized.m.windowHeight = w.clientHeight + 60;
      sized.m.clientWidth = w.clientWidth;
      sized.m.clientHeight = w.clientHeight;
      quiet.table.window = &sized;
    }
    board.position = w.scroll;
    engine.view = &view;
    engine.flow = referenceEngine.flow = &board;
    twinTable.attach(twin.ctx);
  }

  bool start(int id, const std::string& number) {
    std::string error;
    for (GameContext* c : {&ctx, &twin.ctx}) {
      if (!demo::startScriptedGame(*c, id, number, error)) {
        ADD_FAILURE() << "game " << id << ": " << error;
        return false;
      }
    }
    test::setTableAppearance(ctx);
    fnSetStateField(ctx, WinningAnimation, "N");
    if (board.position > 0) {
      // A background that darkens down the board: a piece of it put back
      // at another row shows.
      fnSetStateField(ctx, BackgroundDefault, "N");
      fnSetStateField(ctx, BackgroundBitmap, "0");
      fnSetStateField(ctx, BackgroundColour, std::to_string(0x00A000));
      fnSetStateField(ctx, FadeBackground, "Y");
    }
    ctx.engineSvc = &engine;
    referenceCtx = ctx;
    const TableWindowMetrics m = quiet.table.window->metrics();
    for (TableView* v : {&view, &reference}) {
      v->loadCardImages();
      v->resizeWindow(m.clientWidth, m.clientHeight);
      // The bar shows: the buffers hold every row it brings into the window.
      v->ScrollBarVisible = board.position > 0;
      if (v->ScrollBarVisible)
        v->resizeBuffers(logicalSize(v->BackBuffer).width(),
                         m.clientHeight + board.position + 4 * ctx.CardHeight);
    }
    view.repaintAll();
    return true;
  }

  // ---- The pointer --------------------------------------------------------
  // A window point on the card's visible part, found by the table's own
  // hit test; false when the card shows nowhere.
  bool pointOn(int card, int& x, int& y) const {
    TableRect r;
    if (!placeOf(card, r)) return false;
    for (int dy = 3; r.top + dy < r.bottom; dy += 2)
      for (int dx = 5; r.left + dx < r.right; dx += 4) {
        const PileHit hit = fnLocatePileCard(ctx, r.left + dx, r.top + dy);
        if (hit.card == card) {
          x = r.left + dx;
          y = r.top + dy;
          return true;
        }
      }
    return false;
  }
  // Calls f(card, place) for every card on a pile (the selection line of
  // the pairing games is no pile); stops when f returns true.
  bool forEachCard(const std::function<bool(int, const TableRect&)>& f) const {
    return forEachCard(ctx, f);
  }
  static bool forEachCard(const GameContext& ctx,
                          const std::function<bool(int, const TableRect&)>& f) {
    const int kinds[] = {PileKindStock, PileKindWaste, PileKindSecondWaste, PileKindTableau,
                         PileKindReserve, PileKindFoundation};
    for (int kind : kinds)
      for (int i = kind == PileKindFoundation && fnHasSelectionLine(ctx) ? 1 : 0; i < 26; ++i) {
        const bool stockGroup = kind <= PileKindSecondWaste;
        if (stockGroup && i > 0) break;
        const PileRef ref{kind, stockGroup ? kind - 1 : i};
        const std::string* line = fnPileLine(ctx, ref);
        if (!line) break;
        const std::string name = fnPileName(ref);
        const int n = fnPileCount(*line);
        for (int g = 0; g < n; ++g) {
          TableRect r;
          r.left = fnCardXInPile(ctx, name, ref.index, n - 1 - g, false);
          r.top = fnCardYInPile(ctx, name, ref.index, n - 1 - g, false);
          r.right = r.left + ctx.CardWidth;
          r.bottom = r.top + ctx.CardHeight;
          if (f(fnPileCardAt(*line, g), r)) return true;
        }
      }
    return false;
  }
  bool placeOf(int card, TableRect& r) const {
    return forEachCard([&](int c, const TableRect& place) {
      if (c != card) return false;
      r = place;
      return true;
    });
  }
  // The place of every card slot on the table (a pyramid's holes too).
  static std::vector<TableRect> cardPlaces(const GameContext& ctx) {
    std::vector<TableRect> out;
    forEachCard(ctx, [&](int, const TableRect& place) {
      out.push_back(place);
      return false;
    });
    return out;
  }

  void click(int x, int y) {
    fnTableMouseDown(ctx, MouseButtonLeft, x, y);
    fnTableMouseUp(ctx);
  }
  // Press on the card, carry its image onto the target's top card (or
  // place), release.
  void drag(int x, int y, const std::string& target) {
    fnTableMouseDown(ctx, MouseButtonLeft, x, y);
    const PileRef ref = fnPileFromName(target);
    const int kind = ref.kind == PileKindFoundation ? DropKindFoundation
                     : ref.kind == PileKindReserve  ? DropKindReserve
                                                    : DropKindTableau;
    int tx = 0, ty = 0;
    fnDropTargetPlace(ctx, kind, ref.index, false, tx, ty);
    fnTableMouseMove(ctx, (x + tx) / 2 + 1, (y + ty) / 2 + 1);
    fnTableMouseMove(ctx, tx + ctx.Main.GrabOffsetX, ty + ctx.Main.GrabOffsetY);
    fnTableMouseUp(ctx);
  }

  // The top left corner of a place in the window where the held image
  // overlaps no pile; false when the piles leave none.
  bool bareTable(int& x, int& y) {
    const QSize w = logicalSize(view.windowPicture());
    const int width = ctx.CardWidth, height = ctx.Main.DragImageHeight;
    std::array<int, 4> kinds{}, indexes{};
    for (y = w.height() - 10 - height; y >= 0; y -= 8)
      for (x = w.width() - 10 - width; x >= 0; x -= 8)
        if (!fnListDropCandidates(ctx, x, y, x + width, y + height, kinds, indexes)) return true;
    return false;
  }

  // One step of the script as a player plays it. A card to be dragged is
  // first picked up and let go unmoved, which must leave the table as it
  // was. Removing a complete selection belongs to the click that completes
  // it, so the script's "Selezionate" steps ask for nothing more.
  ::testing::AssertionResult play(const demo::ScriptStep& s) {
    int x = 0, y = 0;
    if (s.select || s.target == "Waste") {
      if (!pointOn(s.card, x, y)) return ::testing::AssertionFailure() << "card not shown";
      click(x, y);
    } else if (isStockAction(s.target)) {
      click(fnGetStockPileX(ctx, 0) + 5, fnGetStockPileY(ctx, 0) + 5);
    } else if (s.target.rfind("Selezionate", 0) != 0) {
      if (!pointOn(s.card, x, y)) return ::testing::AssertionFailure() << "card not shown";
      // Picked up and let go where it lies first, then carried to bare
      // table (as near the window's lower right corner as there is some;
      // in a short window the piles may leave none, and it is let go where
      // it lies once more) and let go there: either way it goes back whole.
      click(x, y);
      if (auto shown = showsTheTable(); !shown)
        return ::testing::AssertionFailure() << "put back unmoved: " << shown.message();
      fnTableMouseDown(ctx, MouseButtonLeft, x, y);
      int bx = 0, by = 0;
      if (bareTable(bx, by)) {
        fnTableMouseMove(ctx, (x + bx) / 2, (y + by) / 2);
        fnTableMouseMove(ctx, bx + ctx.Main.GrabOffsetX, by + ctx.Main.GrabOffsetY);
      }
      fnTableMouseUp(ctx);
      if (auto shown = showsTheTable(); !shown)
        return ::testing::AssertionFailure() << "refused and flown back: " << shown.message();
      drag(x, y, s.target);
    }
    return ::testing::AssertionSuccess();
  }

  // ---- The picture -----------------------------------------------------------
  // The window against a full redraw of the same piles (drawn by a second
  // view on a copy of the game, so the played one is left as it is).
  ::testing::AssertionResult showsTheTable() { return showsTheTable(ctx, view); }
  ::testing::AssertionResult showsTheTable(const GameContext& game, const TableView& shown) {
    referenceCtx = game;
    referenceCtx.engineSvc = &referenceEngine;
    referenceEngine.view = &reference;
    reference.repaintAll();
    const QImage& a = shown.windowPicture();
    const QImage& b = reference.windowPicture();
    if (a.size() != b.size()) return ::testing::AssertionFailure() << "window sizes differ";
    // The rounded corners of the cards may show what lay below when the
    // card came, which the order of a whole redraw does not always repeat.
    std::set<std::pair<int, int>> corners;
    for (const TableRect& r : cardPlaces(game))
      for (const QPoint& p : TableView::cornerPixels(
               QRect(r.left, r.top, game.CardWidth, game.CardHeight), true, true))
        corners.insert({p.x(), p.y()});
    int n = 0;
    QRect box;
    for (int y = 0; y < a.height(); ++y) {
      const auto* la = reinterpret_cast<const QRgb*>(a.constScanLine(y));
      const auto* lb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
      for (int x = 0; x < a.width(); ++x)
        if (la[x] != lb[x] && !corners.count({x, y})) {
          ++n;
          box = box.united(QRect(x, y, 1, 1));
        }
    }
    if (n == 0) return ::testing::AssertionSuccess();
    if (const char* dir = std::getenv("PZ_REDRAW_DUMP")) {
      static int dumps = 0;
      ++dumps;
      a.save(QString::fromStdString(std::string(dir) + "/window" + std::to_string(dumps) + ".png"));
      b.save(QString::fromStdString(std::string(dir) + "/redraw" + std::to_string(dumps) + ".png"));
    }
    return ::testing::AssertionFailure()
           << n << " pixels differ from a full redraw within (" << box.x() << "," << box.y()
           << ")-(" << box.right() << "," << box.bottom() << ")";
  }

  // Auto-play from the table as it stands, as a release with auto-play on
  // runs it, on a copy of the game and of its pictures: the window must
  // then show what a full redraw shows. The played game is left alone.
  ::testing::AssertionResult autoPlayShowsTheTable() {
    GameContext game = ctx;
    EngineServices services;
    TableView v(game);
    v.display = view.display;
    v.Images = view.Images;
    v.BackBuffer = view.BackBuffer;
    v.BackgroundCopy = view.BackgroundCopy;
    v.Window = view.Window;
    v.DragImageBitmap = view.DragImageBitmap;
    v.ScrollBarVisible = view.ScrollBarVisible;
    services.view = &v;
    services.flow = &board;
    game.engineSvc = &services;
    game.Main.AutoPlayTicked = game.Main.AutoPlayEnabled = 1;
    bool moved = false;
    while (game.Main.GameInProgress && fnAutoPlay(game, false)) {
      moved = true;
      if (game.Main.GameInProgress) fnAutoFillEmptyTableaus(game);
    }
    if (!moved || !game.Main.GameInProgress) return ::testing::AssertionSuccess();
    return showsTheTable(game, v);
  }

  test::TestContext t;
  GameContext& ctx = t.ctx;
  demo::ScriptTable quiet;
  SizedTableWindow sized;
  ScrolledBoard board;
  EngineServices engine;
  TableView view;
  GameContext referenceCtx;
  EngineServices referenceEngine;
  TableView reference;
  // The script played through the engine.
  test::TestContext twin;
  demo::ScriptTable twinTable;
};

}  // namespace pz::test
