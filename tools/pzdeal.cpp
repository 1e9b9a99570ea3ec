// pzdeal: prints the deal of a game for checking by hand.
//
//   pzdeal [--dir DIR] deal GAMEID NUMBER [--size B|M|L] [--window WxH]
//   pzdeal [--dir DIR] play GAMEID NUMBER MOVES [--size B|M|L] [--window WxH] [--autoplay]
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
//
// "play" deals the game the same way on a table laid out for the card and
// window size (defaults B and 800x600, as --size and --window), replays the
// file MOVES and prints the final piles and score as "deal" does, then
// whether the game was won. Every move and select line is first checked by
// the pointer's own press and drop rules: a step a player could not make
// stops the replay with a message naming it and exit status 1 (a line that
// cannot be read: 2). So does a line no mouse gives: a press while a button
// is down, a release with none down, a step or double-click between a press
// and its release, and any step after the game is won or has ended. MOVES is
// a scripted game as catalogue/demos keeps them (the format of
// catalogue/demo_script.h, read by the same reader: "deal N", "move CARD
// TARGET", "select CARD"), to which a file may add pointer events; '#'
// starts a comment line:
//   deal NUMBER        the game number the file was made for; it must be
//                      NUMBER, and comes before the first step
//   move CARD TARGET   the move by target name, played as the scripted games
//                      play it: CARD a code (000-104) or a card such as QH,
//                      10S, AC; TARGET a name such as Dest1, Fila3, Appogg2,
//                      Mazzo_Vis, Add_Tableaus, Selezionate_Dest
//   select CARD        the card added to (or taken out of) the selection of a
//                      pairing game
//   down X Y [right]   a press of the left (or right) button at window point X, Y
//   move X Y           the pointer moved to X, Y
//   up X Y             the button that is down released at X, Y
//   dbl X Y            a whole double-click at X, Y (press, release, the
//                      double-click, its swallowed press, release)
// Auto-play runs after releases only with --autoplay. The games log and the
// settings the game writes go to a temporary folder that is removed again.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "catalogue/demo_script.h"
#include "engine/deal.h"
#include "engine/drop_targets.h"
#include "engine/engine_ports.h"
#include "engine/game_flow.h"
#include "engine/moves.h"
#include "engine/new_game.h"
#include "engine/piles.h"
#include "engine/pointer.h"
#include "engine/rules.h"
#include "engine/table_setup.h"
#include "foundation/cards.h"
#include "foundation/context.h"
#include "foundation/custom_games.h"
#include "foundation/file_io.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "table/table_state.h"
#include "command_line.h"

namespace fs = std::filesystem;
using namespace pz;
using tools::Arg;

namespace {

int usage() {
  std::cerr << "usage: pzdeal [--dir DIR] deal GAMEID NUMBER [--size B|M|L] [--window WxH]\n"
               "       pzdeal [--dir DIR] play GAMEID NUMBER MOVES [--size B|M|L] [--window WxH]"
               " [--autoplay]\n"
               "       pzdeal order NUMCARDS NUMBER\n";
  return 2;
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
  bool autoPlay = false;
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

// The window size of --window (default 800x600); false when not valid.
bool windowSize(const Options& o, int& width, int& height) {
  width = 800, height = 600;
  if (o.window.empty()) return true;
  const auto x = o.window.find('x');
  return x != std::string::npos && tryStrToInt(o.window.substr(0, x), width) &&
         tryStrToInt(o.window.substr(x + 1), height) && width >= 100 && height >= 100 &&
         width <= 10000 && height <= 10000;
}

// Loads game gameId with deal number `number` into the context and, with
// `layout`, lays the table out in the window. 0 when ready, else the exit code.
int prepareGame(GameContext& ctx, int gameId, const std::string& number, bool layout,
                const std::string& size, TableServices& tableSvc) {
  fnGlobalsCreate(ctx);
  fnFillCardList(ctx);
  fnSetStateField(ctx, CurrentGameId, std::to_string(gameId));
  fnSetStateField(ctx, DealNumber, number);
  fnSetStateField(ctx, ScoringMode, "01");

  ctx.GameRules.clear();
  std::string why;
  if (!fnLoadGameRules(ctx, &why)) {
    // The customised games are read from a copy of the program's file: one
    // that could not be read is told as the program tells it.
    if (gameId >= kFirstCustomGameId)
      if (std::string fault = fnCustomGamesFault(GameContext(Paths(ctx.paths.programDir())));
          !fault.empty())
        why = fault;
    std::replace(why.begin(), why.end(), '\r', '\n');  // the program's line breaks
    std::cerr << "pzdeal: game " << gameId << ": " << why << "\n";
    return 1;
  }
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
  return 0;
}

void printPiles(const GameContext& ctx) {
  std::cout << "[Piles]\n";
  for (const auto& l : ctx.StockPiles) std::cout << snapshotLine(ctx, l) << "\n";
  for (const auto& l : ctx.FoundationPiles) std::cout << snapshotLine(ctx, l) << "\n";
  for (const auto& l : ctx.TableauPiles) std::cout << snapshotLine(ctx, l) << "\n";
  for (const auto& l : ctx.ReservePiles) std::cout << snapshotLine(ctx, l) << "\n";
  std::cout << "[Score]\n" << fnGetStateField(ctx, CurrentScore) << "\n";
}

int runDeal(const Options& o) {
  if (o.args.size() != 3) return usage();
  int gameId = 0;
  auto number = gameNumber(o.args[2]);
  if (!tryStrToInt(o.args[1], gameId) || gameId < 0 || !number) return usage();
  const bool layout = !o.size.empty() || !o.window.empty();
  int width = 800, height = 600;
  if (!windowSize(o, width, height)) return usage();
  const std::string size = o.size.empty() ? "B" : o.size;
  if (size != "B" && size != "M" && size != "L") return usage();

  GameContext ctx{Paths(o.dir)};
  FixedWindow window(width, height);
  TableServices tableSvc;
  tableSvc.window = &window;
  if (int rc = prepareGame(ctx, gameId, *number, layout, size, tableSvc)) return rc;
  std::vector<int> deal;
  fnGameNumberCardsArray(fnGetStateField(ctx, DealNumber), ctx.GameRules[NumCards], deal);
  if (!fnDealGame(ctx)) return 1;

  std::cout << "[Deal array]\n";
  printDealArray(deal);
  printPiles(ctx);
  if (layout) printLayout(ctx);
  return 0;
}

// ---- play ---------------------------------------------------------------------

// Messages of the game on the error stream; every question answered Yes.
class ToolUi : public IUi {
 public:
  void info(const std::string& t) override { std::cerr << "pzdeal: " << t << "\n"; }
  void warning(const std::string& t) override { std::cerr << "pzdeal: " << t << "\n"; }
  bool confirm(const std::string&) override { return true; }
  [[noreturn]] void fatal(const std::string& caption, const std::string& text) override {
    throw FatalError(caption, text);
  }
  void beep() override {}
};

// Replays at full speed.
class NoWaiter : public IWaiter {
 public:
  void busyWait(int) override {}
  void waitWithMessages(int) override {}
};

// How the game ended, as the statistics hear of it.
class ResultStats : public IStats {
 public:
  void updatePlayerStats(GameContext&, bool w) override {
    ended = true;
    won = w;
  }
  bool ended = false, won = false;
};

// A temporary DATA folder (with a copy of the customised games), removed again.
class TempData {
 public:
  explicit TempData(const fs::path& programDir) {
    std::string tmpl = (fs::temp_directory_path() / "pzdeal-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) return;
    dir_ = tmpl;
    std::error_code ec;
    const fs::path custom = Paths(programDir).resolve("DATA\\GAM_CUST.DAT");
    if (fs::exists(custom, ec)) fs::copy_file(custom, dir_ / "GAM_CUST.DAT", ec);
  }
  ~TempData() {
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }
  TempData(const TempData&) = delete;
  TempData& operator=(const TempData&) = delete;
  const fs::path& path() const { return dir_; }

 private:
  fs::path dir_;
};

// A card code: 1-104, or rank and suit letter (A 2-10 J Q K, H D C S) with
// a trailing "'" for the second pack. 0 when not a card.
int cardArgument(const std::string& text) {
  int code = 0;
  if (tryStrToInt(text, code)) return code >= 1 && code <= 104 ? code : 0;
  std::string t = text;
  int deck = 0;
  if (!t.empty() && t.back() == '\'') deck = 52, t.pop_back();
  if (t.size() < 2) return 0;
  const auto suit = std::string("HDCS").find(static_cast<char>(std::toupper(static_cast<unsigned char>(t.back()))));
  const std::string rank = t.substr(0, t.size() - 1);
  static const char* ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
  int r = 0;
  for (int i = 0; i < 13; ++i)
    if (iequals(rank, ranks[i])) r = i + 1;
  if (suit == std::string::npos || r == 0) return 0;
  return deck + static_cast<int>(suit) * 13 + r;
}

// What the lines of a moves file played so far have set.
struct PlayState {
  std::string number;  // the game number dealt, 13 digits
  bool stepped = false;
  bool refused = false;  // a step a player could not make stopped the replay
  bool over = false;     // the game is won or has ended: no step may follow
  int button = -1;       // the button a "down" holds until its "up", -1 none
  std::optional<demo::ScriptStep> last;  // the step just played, when it was a script step
};

// The step that removed a selection, when the removal refilled the tableau:
// the "Selezionate_Fila" line written after it belongs to the same press.
bool removalRefilled(const GameContext& ctx, const std::optional<demo::ScriptStep>& step) {
  return step && !step->select && step->target == "Selezionate_Dest" && fnSelectionRefills(ctx);
}

// Why a mouse cannot give the line now (empty when it can): one button is
// down at a time, from its press to its release, and nothing else happens
// meanwhile but the pointer moving; nothing happens after the game is won or
// has ended but the rest of the press that won it.
std::string impossibleLine(const GameContext& ctx, const PlayState& state,
                           const std::vector<std::string>& words, bool pointer) {
  const std::string& verb = words[0];
  const bool restOfPress = !pointer && words.size() == 3 && verb == "move" &&
                           words[2] == "Selezionate_Fila" && removalRefilled(ctx, state.last);
  if (state.over && !restOfPress) return "the game is over";
  const bool down = state.button >= 0;
  if (pointer && verb == "down" && down) return "a button is already down";
  if (pointer && verb == "up" && !down) return "no button is down";
  if (down && (!pointer || verb == "dbl")) return "a button is still down";
  return {};
}

// Plays one line of the moves file; false with `error` for a line that is
// neither a pointer event nor a line of a scripted game.
bool playLine(GameContext& ctx, PlayState& state, const std::string& text, std::string& error) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  if (words.empty() || words[0][0] == '#') return true;
  const std::string& verb = words[0];
  int x = 0, y = 0;
  const bool point = words.size() >= 3 && tryStrToInt(words[1], x) && tryStrToInt(words[2], y);
  const bool pointer = verb == "down" || verb == "up" || verb == "dbl" || (verb == "move" && point);
  if (const std::string why = impossibleLine(ctx, state, words, pointer); !why.empty()) {
    state.refused = true;
    return error = "a player cannot make this step: " + trim(text) + " (" + why + ")", false;
  }
  if (!pointer) {
    // A card may be named by rank and suit; the script reader takes codes.
    std::string line = text;
    if ((verb == "move" || verb == "select") && words.size() >= 2 && !tryStrToInt(words[1], x)) {
      const int card = cardArgument(words[1]);
      if (card == 0) return error = "not a card: " + words[1], false;
      words[1] = fnCardCodeText(card);
      line.clear();
      for (const std::string& w : words) line += (line.empty() ? "" : " ") + w;
    }
    demo::ScriptLine parsed;
    if (!demo::parseScriptLine(line, parsed, error)) return false;
    if (parsed.kind == demo::ScriptLine::Deal) {
      if (state.stepped) return error = "the game number comes before the first step", false;
      if (parsed.dealNumber != state.number)
        return error = "the file plays game number " + words[1] + ", not the one dealt", false;
      return true;
    }
    if (parsed.kind == demo::ScriptLine::Step) {
      state.stepped = true;
      std::string why;
      if (!demo::playStep(ctx, parsed.step, &why, state.last ? &*state.last : nullptr)) {
        state.refused = true;
        return error = "a player cannot make this step: " + trim(text) + " (" + why + ")", false;
      }
      state.last = parsed.step;
      // A won game ends with the press that won it, after its refill line.
      if (ctx.Main.GameWon && !removalRefilled(ctx, state.last)) fnGameOver(ctx);
    }
    return true;
  }
  state.stepped = true;
  state.last.reset();
  const bool right = words.size() == 4 && verb == "down" && words[3] == "right";
  if (!point || (words.size() != 3 && !right)) return error = "not an event", false;
  if (verb == "down") {
    state.button = right ? MouseButtonRight : MouseButtonLeft;
    fnTableMouseDown(ctx, state.button, x, y);
  } else if (verb == "move") {
    fnTableMouseMove(ctx, x, y);
  } else if (verb == "up") {
    if (ctx.TableState.HeldCard() != 0) fnTableMouseMove(ctx, x, y);
    fnTableMouseUp(ctx, state.button);
    state.button = -1;
  } else {
    fnTableMouseDown(ctx, MouseButtonLeft, x, y);
    fnTableMouseUp(ctx);
    fnTableDoubleClick(ctx, true, true);
    fnTableMouseDown(ctx, MouseButtonLeft, x, y);
    fnTableMouseUp(ctx);
  }
  return true;
}

int runPlay(const Options& o) {
  if (o.args.size() != 4) return usage();
  int gameId = 0;
  auto number = gameNumber(o.args[2]);
  if (!tryStrToInt(o.args[1], gameId) || gameId < 0 || !number) return usage();
  int width = 800, height = 600;
  if (!windowSize(o, width, height)) return usage();
  const std::string size = o.size.empty() ? "B" : o.size;
  if (size != "B" && size != "M" && size != "L") return usage();
  std::string why;
  const std::optional<std::string> bytes = readFile(o.args[3], &why);
  if (!bytes) {
    std::cerr << "pzdeal: " << (why.empty() ? "cannot read " + o.args[3] : why) << "\n";
    return 1;
  }

  TempData data(o.dir);
  if (data.path().empty()) {
    std::cerr << "pzdeal: no temporary folder\n";
    return 1;
  }
  GameContext ctx{Paths(o.dir, data.path())};
  ToolUi ui;
  NoWaiter waiter;
  ctx.svc.ui = &ui;
  ctx.svc.waiter = &waiter;
  ResultStats stats;
  EngineServices engine;
  engine.stats = &stats;
  ctx.engineSvc = &engine;
  FixedWindow window(width, height);
  TableServices tableSvc;
  tableSvc.window = &window;
  if (int rc = prepareGame(ctx, gameId, *number, true, size, tableSvc)) return rc;
  ctx.Main.AutoPlayTicked = ctx.Main.AutoPlayEnabled = o.autoPlay ? 1 : 0;

  try {
    fnNewGame(ctx, true, false, true);
    PlayState state;
    state.number = *number;
    int n = 0;
    for (const std::string& line : splitLines(*bytes)) {
      ++n;
      std::string error;
      if (!playLine(ctx, state, line, error)) {
        std::cerr << o.args[3] << ":" << n << ": " << error << "\n";
        return state.refused ? 1 : 2;
      }
      state.over = stats.ended || ctx.Main.GameWon;
    }
    // A won game whose last line removed a selection without its refill line.
    if (ctx.Main.GameWon && ctx.Main.GameInProgress) fnGameOver(ctx);
  } catch (const std::exception& e) {
    std::cerr << "pzdeal: " << e.what() << "\n";
    return 1;
  }
  printPiles(ctx);
  std::cout << "[Result]\n" << (stats.won ? "Won" : stats.ended ? "Lost" : "Not won") << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  o.dir = tools::exeDir();
  const bool read = tools::readArgs(argc, argv, o.dir, o.args, [&](const std::string& a, auto& value) {
    if (a == "--size") return value(o.size) ? Arg::Taken : Arg::Bad;
    if (a == "--window") return value(o.window) ? Arg::Taken : Arg::Bad;
    if (a == "--autoplay") return o.autoPlay = true, Arg::Taken;
    return Arg::NotAnOption;
  });
  if (!read || o.args.empty()) return usage();
  if (o.args[0] == "order") return runOrder(o);
  if (o.args[0] == "deal") return runDeal(o);
  if (o.args[0] == "play") return runPlay(o);
  return usage();
}
