// Start-up of the program: the routine the main window's creation runs once
// the resource module is loaded (settings into the state record, the card
// list, the catalogue, the card size, the version marker and the removal of
// older versions' files), and the window's share of it behind a small port
// so that the whole order runs headless under test.
#pragma once

#include <filesystem>
#include <string>

#include "foundation/context.h"
#include "foundation/instance_lock.h"
#include "foundation/settings.h"

namespace pz {

// The version this program writes in its marker file QENV<version>.DAT.
inline constexpr const char* ProgramVersion = "0360";

// What start-up asks of the main window. The defaults do nothing.
class IStartupWindow {
 public:
  virtual ~IStartupWindow() = default;
  // Menu captions holding "[Program]" get the product title.
  virtual void replaceProgramTitles() {}
  // The pointers of the resource module into the pointer table (10-14,
  // 20-24).
  virtual void loadCursors() {}
  // The window's flags back to their start values; the start-up pending
  // flag set; the input filter back to normal.
  virtual void resetFlags() {}
  virtual void setToolbars(bool /*large*/, bool /*flat*/) {}
  // The advice for screens of 256 colours or fewer.
  virtual void showFewColoursAdvice() {}
  // The pointer set (CursorSet) the table shows.
  virtual void setCursorSet(int /*n*/) {}
  virtual void showClockAndScore(bool /*time*/, bool /*score*/) {}
  // The Autoplay command ticked.
  virtual void switchAutoPlayOn() {}
  virtual void setStatusBarVisible(bool /*visible*/) {}
  // Card dimensions and pictures for the state field CardSize.
  virtual void applyCardSize() {}
};

// The marker file of a version ("0360" -> QENV0360.DAT) and its one line
// ("Parvenza version: 03.60").
std::string fnVersionMarkerName(const std::string& version);
std::string fnVersionMarkerText(const std::string& version);

// Files older versions left in the program folder, each removed when
// present; the current version's marker stays.
void fnRemoveOldVersionFiles(GameContext& ctx);

// The temporary files that rewrites cut short by a crash left in DATA
// (named as the file layer names them: isTempFileName), removed; only while
// `lock` is held, when no other program can be in the middle of a rewrite.
// The player's own files stay, whatever their names begin with.
void fnRemoveLeftoverTempFiles(GameContext& ctx, const InstanceLock& lock);

// The game the program starts with: the one of the settings (Game) when
// the catalogue or the customised games hold it, else the default game,
// else the catalogue's first; its name is always the catalogue's (a stale
// Game_name is not shown). No game at all only with an empty catalogue.
void fnSelectStartingGame(GameContext& ctx, const ScreenInfo& screen);

// The start-up routine. A missing GAMES.DAT stops the program through
// ctx.svc.ui->fatal ("Cannot find file:").
void fnInitProgram(GameContext& ctx, const ScreenInfo& screen, IStartupWindow& window);

}  // namespace pz
