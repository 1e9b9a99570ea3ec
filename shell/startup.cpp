#include "shell/startup.h"

#include <cstdio>
#include <system_error>
#include <vector>

#include "foundation/cards.h"
#include "foundation/catalogue.h"
#include "foundation/custom_games.h"
#include "foundation/file_io.h"
#include "foundation/ini_file.h"
#include "foundation/program_texts.h"
#include "foundation/resources.h"
#include "foundation/settings.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "stats/maintenance.h"

namespace fs = std::filesystem;

namespace pz {

namespace {

bool exists(const GameContext& ctx, std::string_view relative) {
  std::error_code ec;
  return fs::exists(ctx.paths.resolve(relative), ec);
}

void removeIfPresent(const GameContext& ctx, std::string_view relative) {
  std::error_code ec;
  fs::path p = ctx.paths.resolve(relative);
  if (fs::is_regular_file(p, ec)) fs::remove(p, ec);
}

std::string digits(int n, int width) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%0*d", width, n);
  return buf;
}

// The current player is one of the players: a name the list does not hold
// (one that an older version took from a saved game or a demo) gives way to
// the first player of the list, so that nothing is recorded under it. A
// settings file without a players list keeps its player.
void repairCurrentPlayer(GameContext& ctx) {
  try {
    const std::vector<std::string> players = fnReadUsers(ctx);
    if (players.empty()) return;
    const std::string current = fnGetStateField(ctx, CurrentPlayer);
    std::string listed = fnListedPlayer(players, current);
    if (listed == current) return;
    if (listed.empty()) listed = players.front();
    fnSetStateField(ctx, CurrentPlayer, listed);
    fnOpenSettings(ctx).WriteString(SectionPreference, pref::UserDefault, listed);
  } catch (const std::exception&) {
    // A settings file that cannot be read or written is told where the
    // preferences are read; the player stays as read.
  }
}

}  // namespace

std::string fnVersionMarkerName(const std::string& version) { return "QENV" + version + ".DAT"; }

std::string fnVersionMarkerText(const std::string& version) {
  return "Parvenza version: " + col(version, 1, 2) + "." + col(version, 3, 2);
}

void fnRemoveOldVersionFiles(GameContext& ctx) {
  for (const char* v : {"0150", "0200", "0300", "0310", "0320", "0330", "0340", "0350"})
    removeIfPresent(ctx, fnVersionMarkerName(v));

  if (exists(ctx, "IMAGES\\GAME0000.BMP"))
    for (int n = 0; n <= 100; ++n) removeIfPresent(ctx, "IMAGES\\GAME" + digits(n, 4) + ".BMP");

  if (exists(ctx, "IMAGES\\WB001.BMP"))
    for (int n = 0; n <= 25; ++n)
      for (const char* kind : {"WB", "WM", "WP"})
        removeIfPresent(ctx, std::string("IMAGES\\") + kind + digits(n, 3) + ".BMP");

  if (exists(ctx, "IMAGES\\CB001C.BMP")) {
    for (int n = 1; n <= 5; ++n)
      for (const char* suit : {"C", "D", "H", "S"})
        removeIfPresent(ctx, "IMAGES\\CB" + digits(n, 3) + suit + ".BMP");
    for (const char* size : {"CM", "CL"})
      for (const char* suit : {"C", "D", "H", "S"})
        removeIfPresent(ctx, std::string("IMAGES\\") + size + "003" + suit + ".BMP");
  }

  removeIfPresent(ctx, "PARVENZA.DLL");
}

void fnRemoveLeftoverTempFiles(GameContext& ctx, const InstanceLock& lock) {
  if (lock.state() != InstanceLock::State::Held) return;
  std::error_code ec;
  for (fs::directory_iterator it(ctx.paths.dataDir(), ec), end; !ec && it != end;
       it.increment(ec)) {
    std::error_code kind;
    if (isTempFileName(it->path().filename().string()) && it->is_regular_file(kind) &&
        !it->is_symlink(kind))
      fs::remove(it->path(), kind);
  }
}

void fnSelectStartingGame(GameContext& ctx, const ScreenInfo& screen) {
  std::vector<int> candidates{strToIntDef(trim(fnGetStateField(ctx, CurrentGameId)), -1),
                              strToIntDef(fnPreferenceDefault(ctx, screen, pref::Game), -1)};
  if (!ctx.GameCatalogue.empty()) candidates.push_back(fnCatalogueEntryId(ctx.GameCatalogue.front()));
  for (int id : candidates) {
    const std::string name = id >= 0 ? fnGameNameFromId(ctx, id) : std::string();
    if (name.empty()) continue;
    fnSetStateField(ctx, CurrentGameId, zeroPad(id, 4));
    fnSetStateField(ctx, CurrentGameName, name);
    return;
  }
  fnSetStateField(ctx, CurrentGameId, "-001");
  fnSetStateField(ctx, CurrentGameName, "");
}

void fnInitProgram(GameContext& ctx, const ScreenInfo& screen, IStartupWindow& window) {
  window.replaceProgramTitles();
  window.loadCursors();

  // Interaction state and the window's flags back to their start values.
  ctx.TableState.HeldCard() = 0;
  ctx.TableState.HeldRunTopCard() = 0;
  ctx.Main = MainFlags{};
  ctx.HintHoverTick = -1;
  window.resetFlags();

  // The DATA folder; when it cannot be made, start-up goes on and later
  // writes report their own failures.
  {
    std::error_code ec;
    fs::create_directories(ctx.paths.dataDir(), ec);
  }
  // The program's folder could not be written and DATA was just made in
  // the user's own folder: the player learns once where the records went.
  if (ctx.paths.userDataMadeNow()) {
    if (ctx.paths.userDataCopyError().empty())
      ctx.svc.ui->info(fnUserDataFolderText(ctx.paths));
    else
      ctx.svc.ui->warning(fnUserDataFolderText(ctx.paths));
  }

  // Every option of the settings file into the state record.
  fnLoadPreferences(ctx, screen);
  window.setToolbars(fnReadPreference(ctx, screen, pref::ToolBar_Large) == "Y",
                     fnReadPreference(ctx, screen, pref::ToolBar_Flat) == "Y");
  if (screen.fewColours()) window.showFewColoursAdvice();

  int cursor = fnReadPreferenceInt(ctx, screen, pref::Cursor);
  fnSetStateField(ctx, CursorSet, std::to_string(cursor));
  window.setCursorSet(cursor);

  fnSetStateField(ctx, ScoringMode, "01");
  window.showClockAndScore(fnGetStateField(ctx, ShowTime) == "Y",
                           fnGetStateField(ctx, ShowScore) == "Y");

  // A rename cut short (a crash, the power gone) is finished before the
  // players are read and anything is recorded.
  if (const std::optional<TPendingRename> earlier = fnFinishPendingRename(ctx);
      earlier && !earlier->outcome.ok())
    ctx.svc.ui->warning(earlier->outcome.message + "\r" + RenamePendingText);

  // The first run: three players, the first one current.
  if (fnGetStateField(ctx, CurrentPlayer).empty()) {
    try {
      IniFile ini = fnOpenSettings(ctx);
      ini.WriteString(SectionPreference, pref::UserDefault, "Player 1");
      for (int n = 1; n <= 3; ++n)
        ini.WriteString(SectionUsers, fnUserKey(n), "Player " + std::to_string(n));
    } catch (const std::exception& e) {
      fnTellSettingsNotSaved(ctx, e);
    }
    fnSetStateField(ctx, CurrentPlayer, "Player 1");
  } else {
    repairCurrentPlayer(ctx);
  }

  // The number of program starts, counted up to 9.
  {
    int runs = fnReadRunExe(ctx);
    if (runs < RunExeLimit) {
      try {
        IniFile ini = fnOpenSettings(ctx);
        ini.WriteInteger(SectionParameters, KeyRunExe, runs + 1);
      } catch (const std::exception& e) {
        fnTellSettingsNotSaved(ctx, e);
      }
    }
  }

  ctx.TableState.SmallScreenSet() = 2;

  if (fnReadPreference(ctx, screen, pref::AutoPlay) == "Y") window.switchAutoPlayOn();
  fnResetSessionCounters(ctx);
  if (fnGetStateField(ctx, StatusBar) == "N") window.setStatusBarVisible(false);
  ctx.Main.ShadowOffset = fnGetStateField(ctx, CardsShadowed) != "N" ? 9 : 0;

  // The card list and empty pile lists.
  fnFillCardList(ctx);
  ctx.StockPiles.fill({});
  ctx.FoundationPiles.fill({});
  ctx.TableauPiles.fill({});
  ctx.ReservePiles.fill({});

  // The catalogue; without GAMES.DAT the program cannot run, nor with one
  // that cannot be read (a folder, a pipe or a device in its place). A file
  // without games is told at once, before an empty chooser would show.
  CatalogueLoadResult loaded = fnLoadGameCatalogue(ctx);
  if (!loaded.ok && !loaded.why.empty())
    ctx.svc.ui->fatal("Error", loaded.why + "\r" + kGoodCatalogueText);
  if (!loaded.ok) fnCheckRequiredFile(ctx, loaded.missingFile);
  if (ctx.GameCatalogue.empty())
    ctx.svc.ui->warning(fnNoGamesInCatalogueText(ctx.paths.resolve(kGamesFileName).string()));

  // Customised games that cannot be read are told here, once: the chooser
  // then lists none, and none can be added or deleted.
  if (const std::string fault = fnCustomGamesFault(ctx); !fault.empty())
    ctx.svc.ui->warning(fault);

  fnSelectStartingGame(ctx, screen);

  window.applyCardSize();

  // The version marker, written once.
  const std::string marker = fnVersionMarkerName(ProgramVersion);
  if (!exists(ctx, marker))
    writeFileAtomic(ctx.paths.resolve(marker), fnVersionMarkerText(ProgramVersion) + "\r\n");
  fnRemoveOldVersionFiles(ctx);
}

}  // namespace pz
