// The rules of a customised game as the game plays them and its rules page
// shows them: which rule groups a game lets the user customise, and the
// page of a customised game beside its base game (the customised games file
// is foundation/custom_games.h, the base game's rules foundation/catalogue.h).
#pragma once

#include <string>

#include "foundation/context.h"

namespace pz {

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
