// pzstats: records and inspects the statistics of a program directory (its
// GAMES.DAT and DATA/ folder) from the command line.
//
//   pzstats record PROGRAMDIR GAMEID PLAYER won|lost SCORE SECONDS DEALNUMBER
//   pzstats show   PROGRAMDIR GAMEID PLAYER
//   pzstats rename PROGRAMDIR OLD NEW
//   pzstats clear  PROGRAMDIR GAMEID|all PLAYER|all
//
// "record" ends one game of GAMEID for PLAYER through the program's own game
// over: the games-log line, the player's totals, the hi-score row (entered
// without asking) and the overall score, dated now. "show" prints the
// player's totals for the game, the game's hi-score table and the player's
// overall score, and changes nothing. "rename" and "clear" are the
// statistics maintenance of the program; "rename" also renames the player in
// the settings file's players list, as the players window does. PLAYER, OLD
// and NEW are UTF-8 text held as Latin-1 (refused when Latin-1 cannot hold
// them).
//
// The commands that write take the program's DATA lock first, as every
// writer of DATA does: while the program (or another pzstats) holds it, they
// wait a few seconds, then give up with nothing changed. Every command that
// writes first finishes a rename that was cut short ("rename" run again
// finishes its own), and when that cannot be done changes nothing.
//
// Exit status: 0 done; 1 a file could not be read or written, or DATA was
// in use (told on stderr); 2 bad arguments, told on stderr before any file
// is touched.
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/engine_ports.h"
#include "engine/game_flow.h"
#include "foundation/catalogue.h"
#include "foundation/context.h"
#include "foundation/custom_games.h"
#include "foundation/file_io.h"
#include "foundation/ini_file.h"
#include "foundation/instance_lock.h"
#include "foundation/names.h"
#include "foundation/sectioned_store.h"
#include "foundation/settings.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "foundation/utilities.h"
#include "stats/hi_scores.h"
#include "stats/maintenance.h"
#include "stats/overall_score.h"
#include "stats/player_stats.h"
#include "stats/players.h"
#include "stats/stats_files.h"
#include "stats/stats_recorder.h"

namespace fs = std::filesystem;
using namespace pz;

namespace {

// A message as lines of a terminal: the program's line breaks are CRs.
std::string terminalLines(std::string t) {
  for (char& c : t)
    if (c == '\r') c = '\n';
  return t;
}

// Message boxes on stderr; questions are answered Yes (the command asked).
// A command that has told something has failed somewhere (`told`): the
// statistics routines speak only of what went wrong.
class ConsoleUi : public IUi {
 public:
  void info(const std::string& t) override { tell(t); }
  void warning(const std::string& t) override { tell(t); }
  bool confirm(const std::string&) override { return true; }
  [[noreturn]] void fatal(const std::string& caption, const std::string& t) override {
    throw FatalError(caption, t);
  }
  void beep() override {}

  bool told = false;

 private:
  void tell(const std::string& t) {
    told = true;
    std::cerr << terminalLines(t) << "\n";
  }
};

class NoWaits : public IWaiter {
 public:
  void busyWait(int) override {}
  void waitWithMessages(int) override {}
};

class DeviceRandom : public IRandom {
 public:
  int next(int n) override {
    return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(engine_);
  }

 private:
  std::mt19937 engine_{std::random_device{}()};
};

struct BadArguments {
  std::string message;
};

// A command that cannot go on (DATA in use, a file that cannot be read or
// written); nothing has been changed.
struct Refused {
  std::string message;
};

// How long a writer waits for the DATA lock.
constexpr std::chrono::seconds DataLockWait{3};

int usage() {
  std::cerr << "usage:\n"
               "  pzstats record PROGRAMDIR GAMEID PLAYER won|lost SCORE SECONDS DEALNUMBER\n"
               "  pzstats show   PROGRAMDIR GAMEID PLAYER\n"
               "  pzstats rename PROGRAMDIR OLD NEW\n"
               "  pzstats clear  PROGRAMDIR GAMEID|all PLAYER|all\n";
  return 2;
}

int64_t number(const std::string& text, const char* what, int64_t lo, int64_t hi) {
  const std::optional<int64_t> v = fnParseField(text);
  if (!v || text.find(' ') != std::string::npos || *v < lo || *v > hi)
    throw BadArguments{std::string(what) + " must be a whole number from " + std::to_string(lo) +
                       " to " + std::to_string(hi) + ": \"" + text + "\""};
  return *v;
}

std::string playerName(const std::string& typed) {
  const NameCheck c = fnCheckUtf8UserName(typed, MaxPlayerNameLength);
  if (!c.ok())
    throw BadArguments{"bad player name \"" + typed + "\": " +
                       fnNameFaultMessage(c.fault, MaxPlayerNameLength)};
  return c.name;
}

struct Program {
  ConsoleUi ui;
  NoWaits waits;
  DeviceRandom random;
  StatsRecorder recorder;
  EngineServices engine;
  GameContext ctx;
  InstanceLock dataLock;

  explicit Program(const fs::path& dir) : ctx(Paths(dir)) {
    ctx.svc.ui = &ui;
    ctx.svc.waiter = &waits;
    ctx.svc.random = &random;
    engine.stats = &recorder;
    ctx.engineSvc = &engine;
    fnSetStateField(ctx, CfgFileName, "DATA\\CFG.DAT");
    fnSetStateField(ctx, ScoringMode, "01");
    fnSetStateField(ctx, ConfirmEnterHiScores, "N");
    const CatalogueLoadResult loaded = fnLoadGameCatalogue(ctx);
    if (!loaded.ok && !loaded.why.empty()) throw Refused{loaded.why};
    if (!loaded.ok) throw BadArguments{"cannot find file " + (dir / kGamesFileName).string()};
    if (ctx.GameCatalogue.empty())
      throw Refused{fnNoGamesInCatalogueText((dir / kGamesFileName).string())};
  }

  // The game's id, known to the catalogue or the customised games.
  int game(const std::string& text) {
    const int id = static_cast<int>(number(text, "GAMEID", 0, 9999));
    if (fnGameNameFromId(ctx, id).empty()) {
      // A customised game is unknown only when its file could be read.
      if (id >= kFirstCustomGameId)
        if (const std::string fault = fnCustomGamesFault(ctx); !fault.empty()) throw Refused{fault};
      throw BadArguments{"unknown game " + text};
    }
    return id;
  }

  // Readies DATA for writing: the folder made and the DATA lock held (as
  // the program holds it), waiting a while for another writer to finish.
  // Where no lock can be made at all the command goes on, as the program
  // does.
  void ensureDataDir() {
    fs::create_directories(ctx.paths.dataDir());
    const fs::path lockFile = ctx.paths.resolve(kInstanceLockFileName);
    dataLock = InstanceLock(lockFile);
    if (dataLock.state() != InstanceLock::State::TakenByAnother) return;
    std::cerr << "pzstats: " << lockFile.string()
              << " is held (the program is running?): waiting...\n";
    dataLock = InstanceLock(lockFile, DataLockWait);
    if (dataLock.state() == InstanceLock::State::TakenByAnother)
      throw Refused{"the statistics are in use by another program (" + lockFile.string() +
                    " is held); nothing was changed"};
  }

  // A rename cut short (a crash, the power gone) is finished before anything
  // is recorded or cleared, before the player named is taken: a name it
  // renamed is a new player's. When it cannot be, the command stops,
  // telling what it did not do.
  void finishPendingRename(const std::string& notDone) {
    if (const std::optional<TPendingRename> earlier = fnFinishPendingRename(ctx);
        earlier && !earlier->outcome.ok())
      throw Refused{earlier->outcome.message + "\r" + notDone};
  }

  // Every named statistics file can be read and written (or, missing,
  // made): checked before the first change, so that a command never stops
  // half way on a file it cannot read or write, or one too large to be
  // read.
  void checkWritable(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      const fs::path file = fnStatPath(ctx, name);
      std::string why = whyNotWritable(file);
      if (why.empty()) why = fnFilesUsable({file});
      if (!why.empty()) throw Refused{why + " Nothing was changed."};
    }
  }
};

int record(Program& p, const std::vector<std::string>& a) {
  if (a.size() != 6) return usage();
  const int id = p.game(a[0]);
  const std::string player = playerName(a[1]);
  if (a[2] != "won" && a[2] != "lost") throw BadArguments{"the result is won or lost: " + a[2]};
  const int64_t score = number(a[3], "SCORE", -99999, 999999);
  const int64_t seconds = number(a[4], "SECONDS", 0, 999999);
  if (a[5].empty() || a[5].size() > 15 || !fnIsAllDigits(a[5]))
    throw BadArguments{"DEALNUMBER must be 1 to 15 digits: \"" + a[5] + "\""};
  p.ensureDataDir();
  p.finishPendingRename("The game was not recorded.");
  GameContext& ctx = p.ctx;
  fnSetStateField(ctx, CurrentGameId, zeroPad(id, 4));
  fnSetStateField(ctx, CurrentGameName, fnGameNameFromId(ctx, id));
  fnSetStateField(ctx, CurrentPlayer, player);
  fnSetStateField(ctx, CurrentScore, std::to_string(score));
  // Deal numbers are kept with at least 13 digits, as the program deals them.
  fnSetStateField(ctx, DealNumber, std::string(a[5].size() < 13 ? 13 - a[5].size() : 0, '0') + a[5]);
  ctx.Main.GameInProgress = 1;
  ctx.Main.GameWon = a[2] == "won" ? 1 : 0;
  ctx.Main.ClockRunning = 0;
  ctx.Main.ClockPlayedMs = seconds * 1000;
  p.checkWritable({StatLogFileName, StatFileName, StatScrFileName, StatGloFileName});
  fnGameOver(ctx);
  return p.ui.told ? 1 : 0;
}

// The player's totals as the program reads them, without making STAT.DAT.
TPlayerStats readTotals(GameContext& ctx, int id, const std::string& player) {
  const fs::path file = fnStatPath(ctx, StatFileName);
  std::string why;
  const int fd = openForRead(file, &why);
  if (fd < 0 && errno == ENOENT) return {};
  if (fd < 0) throw StoreOpenError(file, why);
  const ClosingFd closer(fd);
  return fnReadPlayerStats(ctx, fd, id, player);
}

// The game's table as the program shows it: a table never filled shows its
// default rows, which are not written here.
std::vector<std::string> readHiScores(GameContext& ctx, int id) {
  const std::vector<std::string> keys = fnHiScoreKeys(fnHiScoreMode("01"));
  std::vector<std::string> rows;
  fnReadSectionKeys(ctx, fnStatPath(ctx, StatScrFileName), fnGameSection(id), keys,
                    std::vector<std::string>(keys.size(), ""), rows);
  const std::string first = rows.front();
  fnInitHiScores(ctx, first, rows, id);
  return rows;
}

// "show" reads only: no file is made, seeded or deleted.
int show(Program& p, const std::vector<std::string>& a) {
  if (a.size() != 2) return usage();
  const int id = p.game(a[0]);
  const std::string player = playerName(a[1]);
  GameContext& ctx = p.ctx;
  const TPlayerStats s = readTotals(ctx, id, player);
  std::cout << "Player " << player << ", game " << id << " " << fnGameNameFromId(ctx, id) << "\n"
            << "  won " << s.won << ", lost " << s.lost << "\n"
            << "  longest series: " << s.longestWinning << " won, " << s.longestLosing
            << " lost\n"
            << "  current series: " << s.currentWinning << " won, " << s.currentLosing
            << " lost\n"
            << "  cumulative score " << s.score << "\n\nHi-scores\n";
  const std::vector<std::string> rows = readHiScores(ctx, id);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string& r = rows[i];
    std::cout << "  " << zeroPad(static_cast<long>(i + 1), 2) << " ";
    if (trim(col(r, 1, 6)).empty()) {
      std::cout << "-\n";
      continue;
    }
    const int64_t seconds = fnParseField(col(r, 8, 6)).value_or(0);
    std::cout << padRight(trimRight(col(r, 33, 30)), 30) << " "
              << padRight(std::to_string(fnParseField(col(r, 1, 6)).value_or(0)), 7) << " "
              << padRight(fnGameTimeText(seconds), 9) << " " << col(r, 80, 4) << " "
              << col(r, 15, 8) << " " << trim(col(r, 64, 15)) << "\n";
  }
  std::cout << "\nOverall score\n";
  // Checked first: the program's reader deletes a file that fails its check.
  const fs::path overall = fnStatPath(ctx, StatGloFileName);
  for (const std::string& name : fnListSections(ctx, overall))
    if (!fnReadOverallValues(ctx, name, -1)) {
      std::cout << "  unknown: " << overall.string() << " fails its check\n";
      return 1;
    }
  const TOverallRanking ranking = fnReadOverallScore(ctx);
  bool found = false;
  for (std::size_t i = 0; i < ranking.players.size(); ++i)
    if (ranking.players[i] == player) {
      std::cout << "  " << ranking.scores[i] << " in " << fnGameTimeText(ranking.times[i])
                << ", rank " << i + 1 << " of " << ranking.players.size() << "\n";
      found = true;
    }
  if (!found) std::cout << "  none\n";
  return p.ui.told ? 1 : 0;
}

// Renames as the players window does: the statistics files first, then the
// players list and the default player in the settings file.
int rename(Program& p, const std::vector<std::string>& a) {
  if (a.size() != 2) return usage();
  const std::string from = playerName(a[0]);
  const std::string to = playerName(a[1]);
  p.ensureDataDir();
  GameContext& ctx = p.ctx;
  const IniFile cfg = fnOpenSettings(ctx);
  if (const std::string fault = fnFilesUsable({cfg.fileName()}); !fault.empty()) {
    std::cerr << "pzstats: " << fault << "\n";
    return 1;
  }
  fnSetStateField(ctx, CurrentPlayer, cfg.ReadString(SectionPreference, pref::UserDefault, ""));
  TPlayerList list = fnOpenPlayerList(ctx);
  const std::string current = list.current;
  const TRenameOutcome renamed = fnEditPlayer(ctx, list, from, to);
  if (!renamed.ok() && !renamed.fileFault) throw BadArguments{renamed.message};
  if (!renamed.ok()) {
    std::cerr << "pzstats: " << terminalLines(renamed.message) << "\n";
    return 1;
  }
  if ((list.modified || list.current != current) && !fnWriteUsers(ctx, list, list.current))
    return 1;
  return 0;
}

int clear(Program& p, const std::vector<std::string>& a) {
  if (a.size() != 2) return usage();
  const bool allGames = a[0] == "all", allPlayers = a[1] == "all";
  const int id = allGames ? -1 : p.game(a[0]);
  const std::string player = allPlayers ? std::string() : playerName(a[1]);
  p.ensureDataDir();
  p.finishPendingRename("No statistics were cleared.");
  p.checkWritable({StatFileName, StatLogFileName});
  fnClearStatistics(p.ctx, id, player, allGames, allPlayers);
  return p.ui.told ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv, argv + argc);
  if (args.size() < 3) return usage();
  try {
    const std::string& command = args[1];
    if (command != "record" && command != "show" && command != "rename" && command != "clear")
      return usage();
    // The words after the program directory.
    const std::vector<std::string> rest(args.begin() + 3, args.end());
    Program p(args[2]);
    if (command == "record") return record(p, rest);
    if (command == "show") return show(p, rest);
    if (command == "rename") return rename(p, rest);
    return clear(p, rest);
  } catch (const BadArguments& e) {
    std::cerr << "pzstats: " << e.message << "\n";
    return 2;
  } catch (const Refused& e) {
    std::cerr << "pzstats: " << terminalLines(e.message) << "\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "pzstats: " << e.what() << "\n";
    return 1;
  }
}
