// The game catalogue and the rules table of GAMES.DAT.
//
// GAMES.DAT (in the program directory, read-only) holds three sections:
//   [Sect1]  one scrambled line per game: category (1-3), id (5-7), a "9" in
//            column 8 hides the game, name (11-60);
//   [Sect2]  one line per rules word: the word number in columns 1-4, then
//            the scrambled 10-character value of game g at 17 + 11*g;
//   [SectS]  one scrambled game id per line (the selected games).
// Every scrambled text goes through fnRotateChars.
//
// Value readers throw ConversionError when a value field is not a number
// and GamesFileError when GAMES.DAT cannot be read; callers that must not
// stop catch std::runtime_error.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/context.h"

namespace pz {

inline constexpr const char* kGamesFileName = "GAMES.DAT";

// GAMES.DAT could not be read.
struct GamesFileError : std::runtime_error {
  explicit GamesFileError(const std::string& file)
      : std::runtime_error("Cannot find file: " + file), file(file) {}
  std::string file;
};

// The lines of every section of `lines` opened by a line beginning with
// `header` (exact, case-sensitive), each body running to the next line that
// begins with "[". A header found twice gives both bodies in file order.
std::vector<std::string> fnGamesFileSection(const std::vector<std::string>& lines,
                                            std::string_view header);

// The parsed rules table ([Sect2]): read once, then any word of any game is
// found by its word number without scanning the file again.
class GameValueTable {
 public:
  struct Row {
    std::optional<int> word;  // columns 1-4; empty when they are not a number
    std::string line;         // the whole line as stored (values scrambled)
  };

  // Parses the [Sect2] lines; blank lines are left out.
  static GameValueTable fromSectionLines(const std::vector<std::string>& sect2);
  // Parses a whole GAMES.DAT text.
  static GameValueTable fromFileText(std::string_view text);

  // The rows in file order (the rules loader stores them in this order).
  const std::vector<Row>& rows() const { return rows_; }
  // The row of a word number (the last one when a number repeats), or null.
  const Row* find(int word) const;
  bool hasWord(int word) const { return find(word) != nullptr; }

  // Game `game`'s value of rules word `word`. A word with no row reads 0,
  // like a word the file does not set. Throws ConversionError when the
  // field is missing or not a number.
  int value(int word, int game) const;

  // Every row's word number and game `game`'s value, in file order: the
  // rules of one game. Worked out once per game and kept with the table.
  // Throws ConversionError as wordOfLine and valueOfLine do (nothing is
  // kept then).
  struct Cell {
    int word;
    int value;
  };
  const std::vector<Cell>& column(int game) const;

  // The word number of a line (columns 1-4); throws ConversionError.
  static int wordOfLine(std::string_view line);
  // The value of game column `game` on a line: 10 characters from column
  // 17 + 11*game, unscrambled, trailing blanks removed, converted strictly.
  // Throws ConversionError (also for a negative game).
  static int valueOfLine(std::string_view line, int game);

 private:
  std::vector<Row> rows_;
  std::map<int, std::size_t> byWord_;
  mutable std::map<int, std::vector<Cell>> columns_;
};

// The parsed rules table of GAMES.DAT, kept on the context while the file is
// the same file, unchanged (same device, inode, size and times); another or
// changed file is read and parsed again. Throws GamesFileError.
std::shared_ptr<const GameValueTable> fnLoadGameValueTable(const GameContext& ctx);

// Outcome of the catalogue load: a missing GAMES.DAT names the file, for the
// start-up code's "Cannot find file:" stop.
struct CatalogueLoadResult {
  bool ok = true;
  std::string missingFile;
  std::string why;  // there, but not to be read: the message naming it and why
  explicit operator bool() const { return ok; }
};

// Start-up load of [Sect1] into ctx.GameCatalogue: each line unscrambled,
// lines with "9" in column 8 (and empty lines) left out, file order kept.
// A missing file (or one that cannot be read: `why`) leaves the catalogue
// empty and reports the file.
CatalogueLoadResult fnLoadGameCatalogue(GameContext& ctx);

// How to get a good catalogue file, told after what is wrong with it.
inline constexpr const char* kGoodCatalogueText = "Reinstall the program to get a good copy of it.";

// The message for a catalogue file that holds no games (empty or damaged):
// it names the file and tells how to get a good one.
std::string fnNoGamesInCatalogueText(const std::string& file);

// Columns of one catalogue entry.
int fnCatalogueEntryId(std::string_view entry);        // -1 when not a number
int fnCatalogueEntryCategory(std::string_view entry);  // -1 when not a number
std::string fnCatalogueEntryName(std::string_view entry);  // 11-60, trailing blanks off

// Name (trailing blanks ignored, exact case) -> id; falls back to the
// customised games; -1 when unknown.
int fnGameIdFromName(const GameContext& ctx, std::string_view name);
// Id -> name; 8000 and up from the customised games; "" when unknown.
std::string fnGameNameFromId(const GameContext& ctx, int id);
// Id -> category; 800 for 8000 and up; -1 below 0 or when unknown.
int fnGameCategoryFromId(const GameContext& ctx, int id);
// The category's key ("TREE5_..."); an unknown category shows the box
// "GameCategory not found (n)" and gives "".
std::string fnGameCategoryKey(const GameContext& ctx, int category);

// Every catalogue name (columns 11-60 as stored) and every customised name
// (trailing blanks removed), in a fixed case-insensitive order.
std::vector<std::string> fnBuildGameList(const GameContext& ctx);

// The favourite games in list order: each stored name (trailing blanks
// removed) with its game's id, -1 for a game that no longer exists. The
// customised games file is read once, however long the list.
struct TFavouriteGame {
  std::string name;
  int id = -1;
};
std::vector<TFavouriteGame> fnReadFavouriteGames(const GameContext& ctx);
// Index of the first item equal to name (trailing blanks ignored, exact
// case), -1 when none.
int fnIndexOfGame(const std::vector<std::string>& items, std::string_view name);

// What the game combo and list boxes show: the game list and the item to
// select for `id` (-1: none, also when id < 0 or the game is not listed).
struct GameListChoice {
  std::vector<std::string> items;
  int selected = -1;
};
GameListChoice fnGameListChoice(const GameContext& ctx, int id);

// Nine rules words of one game, each looked up by its word number. A
// negative row gives -99 without reading. A customised game (8000 and up)
// reads its base game's column; a customised game without a record, or a
// negative game, gives -99 for every row. Values are kept to 16 bits.
// Throws GamesFileError / ConversionError.
std::array<int16_t, 9> fnReadGameValues(const GameContext& ctx, int game,
                                        const std::array<int, 9>& rows);

// For every catalogue entry in list order: its values of rows rowA and rowB,
// each zero-padded to 10 characters ("-000000005"), joined (20 characters).
// Throws GamesFileError / ConversionError.
std::vector<std::string> fnListGameValuePairs(const GameContext& ctx, int rowA, int rowB);

}  // namespace pz
