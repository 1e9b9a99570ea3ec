// Saved games (*.gam), the demo games of the program directory
// (Demos\G + four-digit game id + ".GAM") and the restart of the current game.
//
// The file, CR LF lines of 8-bit text:
//   line 1  (95 characters) "[S-0302]", game id (4), background picture
//           (30), background colour (15), background default flag and three
//           blanks (4), card size (1), card deck (9), card back (4), seconds
//           played (6), scoring mode (2), score (6), stock pass (6); numbers
//           zero-padded with a minus sign first;
//   line 2  (98 characters) player (50), deal number (15), a blank, the 16
//           foundation bases of the rules record, two characters each;
//   lines 3-12 empty;
//   lines 13-65 the 53 snapshot lines of the piles (engine/undo.h);
//   then the history sections "[UNDO - Stock]", "[UNDO - Foundations]",
//   "[UNDO - Piles]", "[UNDO - Reserves]" with their lines and "[UNDO - Log]"
//   with the move log. The display fields of line 1 are written for
//   reference and never read back; the redo history is not saved.
//
// A file is read and checked completely before anything changes: a file
// that is short, has a field that is not a number, a pile line that is not
// made of 4-character card groups, a card twice on the table, histories of
// the wrong sizes, an unknown game or an unusable player name is refused
// with a message naming the file, and the game on the table stays as it was.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <optional>
#include <vector>

#include "foundation/context.h"

namespace pz {

inline constexpr std::string_view SavedGameVersion = "0302";
inline constexpr int SavedGameLine1Length = 95;
inline constexpr int SavedGameLine2Length = 98;
inline constexpr int SavedGamePileLine = 13;  // first pile line (1-based)
inline constexpr int SavedGameMinLines = 65;  // the header lines and the piles
inline constexpr const char* SaveDialogFilter = "Game|*.gam";
inline constexpr const char* OpenDialogFilter = "Game|*.gam *.GAM";
inline constexpr const char* SavedGameExtension = "gam";
// The largest saved game there is: a full two-deck table and its undo
// history take about 530 bytes a move, so this holds some 30,000 moves,
// more than any game is played. A larger file is no saved game (a damaged
// one of gigabytes is refused by its size, before it is read), and a game
// that would make one is not saved.
inline constexpr int64_t SavedGameMaxBytes = 16 * 1024 * 1024;

// A saved game as read from its file.
struct TSavedGameFile {
  std::string version;  // characters 4-7 of line 1
  int gameId = -1;
  int seconds = 0;  // seconds played
  int scoringMode = 0;
  int score = 0;
  int stockPass = 0;
  std::string player;              // columns 1-30 of line 2, trailing blanks off
  std::string dealNumber;          // columns 51-63 of line 2, trailing blanks off
  std::string bases;               // columns 67-98 of line 2 (the foundation bases)
  std::vector<std::string> piles;  // the 53 snapshot lines
  std::vector<std::string> undoStock, undoFoundation, undoTableau, undoReserve;
  std::string moveLog;
};

// ---- The file ----------------------------------------------------------------

// The lines of the file for the table as it stands: the two header lines,
// ten empty lines, the piles and the undo history.
std::vector<std::string> fnSavedGameLines(GameContext& ctx);
// Writes those lines, CR LF, to the file (replaced whole or left as it was).
// False, errno set, when it cannot be written, or (EFBIG) when it would be
// larger than SavedGameMaxBytes.
bool fnWriteSavedGame(GameContext& ctx, const std::filesystem::path& file);

// Reads and checks the text of a saved game. A file of a version before
// "0301" (12 foundations, 21 tableau piles) is brought to the current layout
// first. The game id must name a game of the catalogue or a customised game.
// False with `error` saying what is wrong; `out` is then unspecified.
bool fnParseSavedGame(const GameContext& ctx, std::string_view text, TSavedGameFile& out,
                      std::string& error);

// The text of a saved game's file, read only when it can be one: nothing
// when the file is missing (`why` empty) or cannot be read (`why` names
// the file and what stands there), or when it is larger than
// SavedGameMaxBytes (`why` says so; the file is not read).
std::optional<std::string> fnReadSavedGameText(const std::filesystem::path& file,
                                               std::string& why);

// The demo file of the current game: Demos\G + id as four digits + ".GAM".
std::filesystem::path fnDemoFileName(const GameContext& ctx);

// ---- Commands ------------------------------------------------------------------

// The save command: asks for a file in the save dialog (folder Dir_Save),
// asks before replacing an existing one (Yes goes on, No asks for another
// name, Cancel stops), writes it and remembers its folder in Dir_Save.
// True when a file was written.
bool fnSaveGame(GameContext& ctx);

// load true, demo false: opens a saved game chosen in the open dialog;
// load true, demo true: opens the demo game of the current game;
// load false: restarts the current game from its first snapshot (nothing
// without a deal to restart, fnDealToRestart).
// A refused question, a cancelled dialog or a bad or missing file change
// nothing. True when a table was loaded or restarted: play goes on from
// it, or, for a table already won, it stands finished with no game in
// progress and nothing recorded. Does nothing while the win animation runs.
bool fnLoadGame(GameContext& ctx, bool load, bool demo);

// The loaded game's file, once chosen (steps after the dialog): checked
// (a missing file is "File not found"; one that cannot be read names what
// stands there; one larger than SavedGameMaxBytes is not read), then the
// abandon question, the end of the game in progress and the new
// table. The file's player becomes the current player only when the players
// list holds that name. `demo` keeps the appearance, the player and
// Dir_Save as they are.
bool fnLoadGameFile(GameContext& ctx, const std::filesystem::path& file, bool demo);

// ---- Demo stepping -------------------------------------------------------------

// Takes the table back to the start of the game by quiet undo steps; the
// number of steps taken (the demo's number of moves).
int fnDemoRewind(GameContext& ctx);
// Moves from demo position `from` to `to` (1 = the deal): undo steps back,
// redo steps forward, whatever the player's undo setting. A jump of one move
// is shown like an ordinary step (sound, repaint, score); longer jumps are
// quiet and the table is redrawn once at the end.
void fnDemoStep(GameContext& ctx, int from, int to);

}  // namespace pz
