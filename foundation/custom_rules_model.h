// The customise-rules dialog without its widgets: what its stock and
// tableau pages show for the current game, the three values its controls
// stand for, the checks its OK makes, the name check of the new game and
// the block OK appends to the customised games file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/context.h"

namespace pz {

enum class TRedealsChoice { Unlimited, Specified, None };
enum class TFillChoice { KingOnly, AnyCard, None };

// The state of the dialog's controls.
struct TCustomRulesForm {
  // Which rule groups the game lets the user change; a disabled group
  // stands for "not customised".
  bool dealAllowed = true, passesAllowed = true, fillAllowed = true;
  std::string cardsDealt = "1";     // the cards-dealt box
  TRedealsChoice redeals = TRedealsChoice::Specified;
  std::string redealsNumber = "1";  // the redeals number box
  TFillChoice fill = TFillChoice::KingOnly;
};

// The three values of a customised game's override line: cards dealt per
// stock click, passes through the stock (-1 unlimited, 0 no deal, n + 1 for
// n redeals) and the empty-pile rule (1 King only, 2 any card, 3 none, 0
// not customised). A box holding anything but digits gives kNotANumber.
struct TCustomRulesValues {
  static constexpr int kNotANumber = -1000;
  int cardsDealt = 1;
  int passes = 1;
  int fill = 0;
  bool operator==(const TCustomRulesValues&) const = default;
};

inline constexpr int kMaxCardsDealt = 104;
inline constexpr int kMaxRedeals = 998;  // 999 deals still fit three digits

// The values the controls stand for (an empty box counts as 1).
TCustomRulesValues fnCustomRulesValues(const TCustomRulesForm& form);

// "(n deals in all)" under the redeals; nothing when the label is hidden
// (unlimited redeals, an empty box or one holding anything but digits).
std::optional<std::string> fnTotalDealsText(const TCustomRulesForm& form);

// What the dialog shows when it opens on the current game.
struct TCustomRulesOpening {
  int gameId = -1;
  std::string gameName;  // trailing blanks off
  std::string caption;   // "Customize rules [name]"
  bool deleteEnabled = false;  // a customised game
  // Why every control is greyed, when the game lets the user change none
  // of the three rule groups; empty otherwise.
  std::string fixedRulesNote;
  TCustomRulesForm form;
  TCustomRulesValues initial;  // OK is offered only when the values differ
};

// Reads the current game, its rules on the table and its base game's empty
// pile rule. Throws GamesFileError / ConversionError from the rules table.
TCustomRulesOpening fnOpenCustomRules(const GameContext& ctx);

// The refusal of OK's first check, with the box to focus.
struct TCustomRulesFault {
  enum class Box { None, CardsDealt, RedealsNumber };
  Box box = Box::None;
  std::string message;
  bool ok() const { return box == Box::None; }
};

// The boxes must hold digits only (empty counts as digits) and numbers that
// fit the three-digit fields: 1 to 104 cards, 0 to 998 redeals (a game of
// one pass shows 0 redeals).
TCustomRulesFault fnCheckCustomRules(const TCustomRulesForm& form);

// The new game's name: the one rule for names, at least three characters,
// and not the name of a built-in or customised game in any letter case.
// Returns the trimmed name, or the message why it is refused.
struct TCustomNameCheck {
  std::string name;
  std::string message;  // "" when accepted
  bool ok() const { return message.empty(); }
};
inline constexpr std::size_t kCustomGameNameLength = 50;
TCustomNameCheck fnCheckCustomGameName(const GameContext& ctx, std::string_view raw);

// Appends the new game's 30-line block to the customised games file (made
// with its header line when missing) under the lowest free id. A customised
// game `fromGameId` is derived again from its built-in base game. The file is
// first brought to whole blocks (trailing empty lines dropped, a cut block
// padded), so the new block's head lands where readers look for it. A
// file that cannot be read is refused (fnCustomGamesFault) and left as it
// is.
struct TCustomGameAdded {
  int id = -1;
  std::string message;  // "" when the block was written
  bool ok() const { return message.empty(); }
};
TCustomGameAdded fnAddCustomGame(const GameContext& ctx, int fromGameId, const std::string& name,
                                 const TCustomRulesValues& values);

// The file's lines brought to the header plus whole 30-line blocks.
void fnAlignCustomGameLines(std::vector<std::string>& lines);

// The question before the new game replaces the one in progress.
std::string fnStartCustomGameQuestion(const std::string& name);

}  // namespace pz
