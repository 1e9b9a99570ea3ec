// The customised games file DATA\GAM_CUST.DAT.
//
// Line 0 is "[R-0301]"; then one block of 30 lines per customised game,
// block k starting at line 1 + 30*k:
//   head      columns 1-4 id (8000-9999), 5-54 name (blank-padded to 50),
//             55-58 the base game's id;
//   override  columns 1-3 cards dealt per stock click, 4-6 passes ("-01"
//             unlimited), 7 empty-tableau rule ("1" King only, "2" any card,
//             "3" none, "0" not customised);
//   lines 2-29 empty.
// The file is read afresh on every call; a missing file means no customised
// games. A head without an override line reads as an empty override.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/context.h"
#include "foundation/file_io.h"

namespace pz {

inline constexpr const char* kCustomGamesFileName = "DATA\\GAM_CUST.DAT";
inline constexpr const char* kCustomGamesHeader = "[R-0301]";
inline constexpr int kCustomGameBlockLines = 30;
inline constexpr int kFirstCustomGameId = 8000;
inline constexpr int kNoFreeCustomGameId = 10000;
// The largest customised games file there is: 2000 games (8000-9999) of
// 30 lines, about 125 bytes each, some 250 KB. A file of 4 MB is no
// customised games file, and one of gigabytes is not read.
inline constexpr FileKind CustomGamesFileKind{"a customised games file", int64_t{4} << 20};

// The four parallel lists of fnLoadCustomGameList, sorted together by name.
struct TCustomGameList {
  std::vector<std::string> Names;      // 50 characters as stored
  std::vector<std::string> Numbers;    // 4 characters
  std::vector<std::string> BaseGames;  // 4 characters
  std::vector<std::string> Overrides;  // 7 characters
};

// Why the customised games cannot be read, with what follows from it: ""
// when the file is missing (no customised games) or can be read. While
// the file stands but cannot be read (no right to read it, a folder, a
// pipe or a device in its place, a file larger than CustomGamesFileKind
// allows), the readers below find no customised games and no customised
// game may be added or deleted: a file rewritten from nothing would lose
// every game in it.
std::string fnCustomGamesFault(const GameContext& ctx);

// The file's lines; nothing when it is missing or, with `fault` set to the
// text of fnCustomGamesFault, when it cannot be read.
std::optional<std::vector<std::string>> fnReadCustomGameLines(const GameContext& ctx,
                                                              std::string& fault);

// Clears the lists; false when the file is missing. Otherwise one entry per
// block head, sorted case-insensitively by name (then number, base,
// override), and true.
bool fnLoadCustomGameList(const GameContext& ctx, TCustomGameList& list);

// The lowest id from 8000 that no head carries; 8000 when the file is
// missing; 10000 when 8000-9999 are all taken. A head whose id is not a
// number counts as 0.
int fnNextFreeCustomGameId(const GameContext& ctx);
// The same for the lines of the file as read.
int fnNextFreeCustomGameId(const std::vector<std::string>& lines);

// Base := -1; when a head carries `id`: Base := its base game (-1 when not a
// number) and Override := the next line ("" when the file ends there).
// Override is left alone when the game is not found.
void fnReadCustomGameRules(const GameContext& ctx, int id, int& Base, std::string& Override);

// The rule groups of an override line, as the game plays them and its
// rules page shows them: cards per click (columns 1-3) and passes (4-6) are
// read as one step, leading blanks allowed, and a cards field that is not a
// number leaves both to the base game; the empty-pile rule (column 7) counts
// only as "1", "2" or "3".
struct TCustomOverride {
  std::optional<int> deal;
  std::optional<int> passes;
  char emptyRule = 0;  // '1', '2', '3'; 0 when the group is not customised
};
TCustomOverride fnReadCustomOverride(std::string_view line);

// Name (trailing blanks ignored, exact case) -> id; -1 when none.
int fnCustomGameIdFromName(const GameContext& ctx, std::string_view name);
// Id -> name without trailing blanks; "" when none.
std::string fnCustomGameNameFromId(const GameContext& ctx, int id);

}  // namespace pz
