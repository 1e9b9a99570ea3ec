// pzdeal: prints the deal of a game for checking by hand.
//
//   pzdeal [--dir DIR] deal GAMEID NUMBER [--size B|M|L] [--window WxH]
//   pzdeal order NUMCARDS NUMBER
//
// "deal" reads GAMES.DAT (and DATA/GAM_CUST.DAT for customised games) from
// the program directory (the folder of this executable, or --dir), deals game
// GAMEID from game number NUMBER as a new game does, and prints the deal array
// and the dealt piles as pile-snapshot lines (53 lines: stock, waste, second
// waste, 16 foundations, 26 tableau piles, 8 reserves; each card as its code
// and its face flag). With --size or --window it also lays the table out for
// that card size (default B) and outer window size (default 800x600) and
// prints each pile on the table with its X and Y in table pixels. "order"
// prints only the card order for 52 or 104 cards.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/deal.h"
#include "engine/piles.h"
#include "engine/rules.h"
#include "foundation/cards.h"
#include "foundation/context.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "tableview/table_state.h"

namespace fs = std::filesystem;
using namespace pz;

namespace {

int usage() {
  std::cerr << "usage: pzdeal [--dir DIR] deal GAMEID NUMBER [--size B|M|L] [--window WxH]\n"
               "       pzdeal order NUMCARDS NUMBER\n";
  return 2;
}

fs::path exeDir() {
  std::error_code ec;
  fs::path p = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path() : p.parent_path();
}

// A game number: 1 to 13 digits, not all zeros.
std::optional<std::string> gameNumber(const std::string& s) {
  if (s.empty() || s.size() > 13) return std::nullopt;
  for (char c : s)
    if (c < '0' || c > '9') return std::nullopt;
  if (s.find_first_not_of('0') == std::string::npos) return std::nullopt;
  return zeroPad(std::stol(s), 13);
}

void printDealArray(const std::vector<int>& deal) {
  for (std::size_t i = 0; i < deal.size(); ++i)
    std::cout << fnCardCodeText(deal[i]) << ((i + 1) % 13 == 0 || i + 1 == deal.size() ? "\n" : " ");
}

std::string snapshotLine(const GameContext& ctx, const std::string& line) {
  std::string out;
  for (int k = 0; k < fnPileCount(line); ++k) {
    const int c = fnPileCardAt(line, k);
    out += fnCardCodeText(c < 0 ? 0 : c);
    out += c > 0 ? (fnCardFaceFlag(ctx, c) == '1' ? '1' : '0') : '0';
  }
  return out;
}

// A main window of a given outer size on a screen at least as large.
class FixedWindow : public ITableWindow {
 public:
  FixedWindow(int w, int h) {
    m_.windowWidth = w;
    m_.windowHeight = h;
    m_.clientWidth = w - 8;
    m_.clientHeight = h - 60;
    m_.screenWidth = std::max(w, 1024);
    m_.screenHeight = std::max(h, 768);
  }
  TableWindowMetrics metrics() override { return m_; }

 private:
  TableWindowMetrics m_;
};

void printLayout(const GameContext& ctx) {
  std::cout << "[Layout]\n";
  auto line = [](const std::string& name, int x, int y) {
    if (!fnIsOffTable(x)) std::cout << name << " " << x << " " << y << "\n";
  };
  const char* stock[] = {"Mazzo", "Mazzo_Vis", "Mazzo_Waste"};
  for (std::size_t i = 0; i < 3; ++i) line(stock[i], ctx.StockPileX[i], ctx.StockPileY[i]);
  for (std::size_t i = 0; i < 16; ++i)
    line("Dest" + std::to_string(i + 1), ctx.FoundationX[i], ctx.FoundationY[i]);
  for (std::size_t i = 0; i < 26; ++i)
    line("Fila" + std::to_string(i + 1), ctx.TableauX[i], ctx.TableauY[i]);
  for (std::size_t i = 0; i < 8; ++i)
    line("Appogg" + std::to_string(i + 1), ctx.ReserveX[i], ctx.ReserveY[i]);
}

struct Options {
  fs::path dir;
  std::vector<std::string> args;
  std::string size;
  std::string window;
};

int runOrder(const Options& o) {
  if (o.args.size() != 3) return usage();
  int numCards = 0;
  auto number = gameNumber(o.args[2]);
  if (!tryStrToInt(o.args[1], numCards) || !number) return usage();
  std::vector<int> deal;
  if (!fnGameNumberCardsArray(*number, numCards, deal)) {
    std::cerr << kDealOrderError << ": no card order for " << numCards << " cards\n";
    return 1;
  }
  printDealArray(deal);
  return 0;
}

int runDeal(const Options& o) {
  if (o.args.size() != 3) return usage();
  int gameId = 0;
  auto number = gameNumber(o.args[2]);
  if (!tryStrToInt(o.args[1], gameId) || gameId < 0 || !number) return usage();
  const bool layout = !o.size.empty() || !o.window.empty();
  int width = 800, height = 600;
  if (!o.window.empty()) {
    const auto x = o.window.find('x');
    if (x == std::string::npos || !tryStrToInt(o.window.substr(0, x), width) ||
        !tryStrToInt(o.window.substr(x + 1), height) || width < 100 || height < 100 ||
        width > 10000 || height > 10000)
      return usage();
  }
  const std::string size = o.size.empty() ? "B" : o.size;
  if (size != "B" && size != "M" && size != "L") return usage();

  GameContext ctx{Paths(o.dir)};
  fnGlobalsCreate(ctx);
  fnFillCardList(ctx);
  fnSetStateField(ctx, CurrentGameId, std::to_string(gameId));
  fnSetStateField(ctx, DealNumber, *number);
  fnSetStateField(ctx, ScoringMode, "01");

  ctx.GameRules.clear();
  std::string why;
  if (!fnLoadGameRules(ctx, &why)) {
    std::cerr << "pzdeal: game " << gameId << ": " << why << "\n";
    return 1;
  }
  FixedWindow window(width, height);
  TableServices tableSvc;
  tableSvc.window = &window;
  if (layout) {
    ctx.tableSvc = &tableSvc;
    fnSetStateField(ctx, CardSize, size);
    fnSetCardSizeGlobals(ctx);
    fnSetupTable(ctx);
  }
  fnSaveRestorePileRules(ctx, true);

  std::vector<int> deal;
  if (!fnGameNumberCardsArray(fnGetStateField(ctx, DealNumber), ctx.GameRules[NumCards], deal)) {
    std::cerr << kDealOrderError << ": game " << gameId << " has " << ctx.GameRules[NumCards]
              << " cards\n";
    return 1;
  }
  if (!fnDealGame(ctx)) return 1;

  std::cout << "[Deal array]\n";
  printDealArray(deal);
  std::cout << "[Piles]\n";
  for (const auto& l : ctx.StockPiles) std::cout << snapshotLine(ctx, l) << "\n";
  for (const auto& l : ctx.FoundationPiles) std::cout << snapshotLine(ctx, l) << "\n";
  for (const auto& l : ctx.TableauPiles) std::cout << snapshotLine(ctx, l) << "\n";
  for (const auto& l : ctx.ReservePiles) std::cout << snapshotLine(ctx, l) << "\n";
  std::cout << "[Score]\n" << fnGetStateField(ctx, CurrentScore) << "\n";
  if (layout) printLayout(ctx);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  o.dir = exeDir();
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--dir") {
      if (!value(v)) return usage();
      o.dir = v;
    } else if (a == "--size") {
      if (!value(o.size)) return usage();
    } else if (a == "--window") {
      if (!value(o.window)) return usage();
    } else if (a == "-h" || a == "--help") {
      return usage();
    } else {
      o.args.push_back(a);
    }
  }
  if (o.args.empty()) return usage();
  if (o.args[0] == "order") return runOrder(o);
  if (o.args[0] == "deal") return runDeal(o);
  return usage();
}
