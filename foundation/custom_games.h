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

namespace pz {

inline constexpr const char* kCustomGamesFileName = "DATA\\GAM_CUST.DAT";
inline constexpr const char* kCustomGamesHeader = "[R-0301]";
inline constexpr int kCustomGameBlockLines = 30;
inline constexpr int kFirstCustomGameId = 8000;
inline constexpr int kNoFreeCustomGameId = 10000;

// The four parallel lists of fnLoadCustomGameList, sorted together by name.
struct TCustomGameList {
  std::vector<std::string> Names;      // 50 characters as stored
  std::vector<std::string> Numbers;    // 4 characters
  std::vector<std::string> BaseGames;  // 4 characters
  std::vector<std::string> Overrides;  // 7 characters
};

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

// Which rule groups a game lets the user customise (a customised game is
// judged by its base game). Throws GamesFileError / ConversionError from
// the rules table.
void fnCustomizableRules(const GameContext& ctx, int id, bool& DealAllowed, bool& PassesAllowed,
                         bool& EmptyRuleAllowed);

// The rules page of a customised game: its captions and the six cells
// (column 1 the customised game, column 2 the base game).
struct TCustomRulesPage {
  int GameId = -1;
  int BaseGameId = -1;
  std::string Caption;       // "Help [" + name + "]"
  std::string lblGameFromCaption = "This game comes from:";
  std::string lblGameFrom;   // base game's name
  std::string lblGameFrom2Caption = "Click this button to view ";
  std::string lblGameFrom2;  // base game's name + " rules"
  std::string btnHelpStandard = "&Rules";
  std::string lblName1;      // the customised game's name
  std::string lblName2;      // the base game's name
  std::string lblCardsDealt = "Cards dealt:";
  std::string lblRedeals = "Redeals:";
  std::string lblTableauSpaces = "Tableau spaces:";
  std::string pnlCardShuffeled1, pnlCardShuffeled2;
  std::string pnlRedeals1, pnlRedeals2;
  std::string pnlTableauFirstCard1, pnlTableauFirstCard2;
};

// What the rules help shows for a game (id < 0: the current game): a help
// topic (3000 + id, in the help window "rules") for a built-in game, the
// rules page for a customised game, nothing for a customised id that has no
// record. The page is built for the game asked for.
struct TRulesHelp {
  enum class Kind { None, Topic, Page };
  Kind kind = Kind::None;
  int topic = 0;
  TCustomRulesPage page;
};
inline constexpr const char* kRulesHelpWindow = "rules";
inline constexpr int kRulesHelpTopicBase = 3000;

// Throws GamesFileError / ConversionError from the rules table.
TRulesHelp fnRulesHelpFor(const GameContext& ctx, int id);

// Display texts of the rules page cells.
std::string fnPassesText(int passes);          // -1 "Unlimited", 0 "0", else passes - 1
std::string fnEmptyRuleText(char overrideChar);  // '1' '2' '3'; else ""
std::string fnBaseEmptyRuleText(int ruleWord);   // 13/91, -1, 0; else the number

}  // namespace pz
