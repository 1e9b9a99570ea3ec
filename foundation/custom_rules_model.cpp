/*
 * Turns the customise-rules dialog's controls into the three override values, fills the form when
 * the dialog opens on the current game, checks the boxes and the new game's name, and appends the
 * new game's 30-line block to the customised games file. fnOpenCustomRules builds the form from
 * the rules on the table, and its initial values come from fnCustomRulesValues, the same
 * conversion OK later applies. fnAddCustomGame reads the file's lines and brings them to whole
 * blocks. It then takes the lowest free id from those same lines and writes them all back with the
 * new block at the end.
 */
#include "foundation/custom_rules_model.h"

#include <algorithm>

#include "foundation/catalogue.h"
#include "foundation/custom_game_rules.h"
#include "foundation/custom_games.h"
#include "foundation/file_io.h"
#include "foundation/names.h"
#include "foundation/rules_words.h"
#include "foundation/state_record.h"
#include "foundation/text.h"

namespace pz {

namespace {

// Above every field's maximum (104 cards, 998 redeals), so the range check refuses it and the
// total-deals label is hidden.
constexpr int kTooLarge = 1000000;

bool allDigits(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The number a box holds: 1 when empty, kNotANumber for anything but digits,
// kTooLarge for more digits than any field takes.
int boxValue(std::string_view text) {
  if (text.empty()) return 1;
  if (!allDigits(text)) return TCustomRulesValues::kNotANumber;
  // Leading zeros are not counted as digits: "0000012" has five zeros, leaving 2 digits, and reads
  // as 12. An all-zero box finds no non-zero, so first becomes the size and no digits count. More
  // than six counted digits stop before conversion.
  const std::size_t first = std::min(text.find_first_not_of('0'), text.size());
  if (text.size() - first > 6) return kTooLarge;
  return strToIntDef(text, TCustomRulesValues::kNotANumber);
}

}  // namespace

TCustomRulesValues fnCustomRulesValues(const TCustomRulesForm& form) {
  TCustomRulesValues v;
  if (form.dealAllowed) v.cardsDealt = boxValue(form.cardsDealt);
  if (form.passesAllowed) {
    switch (form.redeals) {
      case TRedealsChoice::Unlimited: v.passes = -1; break;
      case TRedealsChoice::None: v.passes = 0; break;
      case TRedealsChoice::Specified: {
        const int n = boxValue(form.redealsNumber);
        // An empty box means 1 pass. It is tested apart because boxValue("") is 1, and that would
        // give 2 passes. A number n of redeals gives n + 1 passes, so "2" gives 3, while
        // kNotANumber is passed on unchanged.
        if (form.redealsNumber.empty())
          v.passes = 1;
        else
          v.passes = n == TCustomRulesValues::kNotANumber ? n : n + 1;
        break;
      }
    }
  }
  // A disabled group leaves fill at its default 0, "not customised"; the same holds for cardsDealt
  // and passes left at their defaults.
  if (form.fillAllowed) {
    switch (form.fill) {
      case TFillChoice::KingOnly: v.fill = 1; break;
      case TFillChoice::AnyCard: v.fill = 2; break;
      case TFillChoice::None: v.fill = 3; break;
    }
  }
  return v;
}

std::optional<std::string> fnTotalDealsText(const TCustomRulesForm& form) {
  const std::string oneDeal = "(1 deal in all)";
  switch (form.redeals) {
    case TRedealsChoice::Unlimited: return std::nullopt;
    case TRedealsChoice::None: return oneDeal;
    case TRedealsChoice::Specified: break;
  }
  const std::string& box = form.redealsNumber;
  // Hidden for an empty box or one with non-digits. Otherwise n redeals show n + 1 deals, so "2"
  // reads "(3 deals in all)".
  if (box.empty() || !allDigits(box)) return std::nullopt;
  const int n = boxValue(box);
  if (n >= kTooLarge) return std::nullopt;
  // No redeal is one deal, said as "No redeals" says it.
  if (n == 0) return oneDeal;
  return "(" + std::to_string(n + 1) + " deals in all)";
}

TCustomRulesOpening fnOpenCustomRules(const GameContext& ctx) {
  TCustomRulesOpening o;
  // A current game id that is not a number becomes -1. Only ids from 8000 up are customised games
  // that may be deleted.
  o.gameId = strToIntDef(trim(fnGetStateField(ctx, CurrentGameId)), -1);
  o.gameName = trimRight(fnGetStateField(ctx, CurrentGameName));
  o.caption = "Customize rules [" + o.gameName + "]";
  o.deleteEnabled = o.gameId >= kFirstCustomGameId;

  TCustomRulesForm& f = o.form;
  fnCustomizableRules(ctx, o.gameId, f.dealAllowed, f.passesAllowed, f.fillAllowed);
  if (!f.dealAllowed && !f.passesAllowed && !f.fillAllowed)
    o.fixedRulesNote = "The rules of " + o.gameName +
                       " cannot be customized: none of these rules may be changed in this game.";
  // For a customised game the base game comes from its head in the file; when no head carries the
  // id, fnReadCustomGameRules leaves base at -1.
  int base = o.gameId;
  if (o.gameId >= kFirstCustomGameId) {
    std::string ovr;
    fnReadCustomGameRules(ctx, o.gameId, base, ovr);
  }
  const int baseFill = fnReadGameValues(ctx, base, {TableauEmptyRule, -1, -1, -1, -1, -1, -1, -1, -1})[0];

  const TGameRules& rules = ctx.GameRules;
  f.cardsDealt = std::to_string(rules[StockDealCount]);
  // Passes map back to the redeals choice: -1 unlimited, 0 none, and n passes show n - 1 redeals,
  // so 3 passes show 2.
  const int passes = rules[StockPasses];
  if (passes == -1) {
    f.redeals = TRedealsChoice::Unlimited;
  } else if (passes == 0) {
    f.redeals = TRedealsChoice::None;
  } else {
    f.redeals = TRedealsChoice::Specified;
    f.redealsNumber = std::to_string(passes - 1);
  }
  const int fill = rules[TableauEmptyRule];
  // A King-only rule reads 13, or 91 where a customised game or the game
  // data set it.
  if (fill == 13 || fill == 91 || baseFill == 91)
    f.fill = TFillChoice::KingOnly;
  else if (fill == 0)
    f.fill = TFillChoice::None;
  else
    f.fill = TFillChoice::AnyCard;
  o.initial = fnCustomRulesValues(f);
  return o;
}

TCustomRulesFault fnCheckCustomRules(const TCustomRulesForm& form) {
  using Box = TCustomRulesFault::Box;
  // An empty box passes allDigits and boxValue reads it as 1, so it is in range for both boxes.
  auto check = [](const std::string& text, Box box, int min, int max,
                  const char* range) -> TCustomRulesFault {
    if (!allDigits(text)) return {box, "Only numbers required."};
    const int n = boxValue(text);
    if (n < min || n > max) return {box, range};
    return {};
  };
  // The cards-dealt fault is returned first, so only one box is focused at a time.
  if (form.dealAllowed) {
    TCustomRulesFault f = check(form.cardsDealt, Box::CardsDealt, 1, kMaxCardsDealt,
                                "The cards dealt must be from 1 to 104.");
    if (!f.ok()) return f;
  }
  if (form.passesAllowed && form.redeals == TRedealsChoice::Specified)
    return check(form.redealsNumber, Box::RedealsNumber, 0, kMaxRedeals,
                 "The redeals must be from 0 to 998.");
  return {};
}

TCustomNameCheck fnCheckCustomGameName(const GameContext& ctx, std::string_view raw) {
  TCustomNameCheck out;
  const NameCheck c = fnCheckUserName(raw, kCustomGameNameLength);
  out.name = c.name;
  // An empty name and a valid name under three characters get the same message.
  if (c.fault == NameFault::Empty || (c.ok() && c.name.size() < 3)) {
    out.message = "Please enter at least 3 characters.";
    return out;
  }
  if (!c.ok()) {
    out.message = fnNameFaultMessage(c.fault, kCustomGameNameLength);
    return out;
  }
  // The comparison ignores letter case through asciiUpper. Stored names are blank-padded to 50, so
  // their trailing blanks are trimmed. A missing file leaves the lists empty, so only the
  // catalogue is checked.
  const std::string wanted = asciiUpper(c.name);
  bool taken = std::any_of(ctx.GameCatalogue.begin(), ctx.GameCatalogue.end(),
                           [&](const std::string& e) {
                             return asciiUpper(fnCatalogueEntryName(e)) == wanted;
                           });
  TCustomGameList list;
  fnLoadCustomGameList(ctx, list);
  taken = taken || std::any_of(list.Names.begin(), list.Names.end(), [&](const std::string& n) {
            return asciiUpper(trimRight(n)) == wanted;
          });
  if (taken) out.message = "This name already exists.";
  return out;
}

void fnAlignCustomGameLines(std::vector<std::string>& lines) {
  // A missing file starts as the header line alone. Example: the header plus 35 lines is 36 lines,
  // and 35 % 30 leaves 5. Trailing blank lines are dropped until the count is whole; if a
  // non-blank line stops that first, blank lines pad to 61.
  if (lines.empty()) lines.push_back(kCustomGamesHeader);
  auto whole = [&] { return (lines.size() - 1) % kCustomGameBlockLines == 0; };
  while (!whole() && trim(lines.back()).empty()) lines.pop_back();
  while (!whole()) lines.emplace_back();
}

TCustomGameAdded fnAddCustomGame(const GameContext& ctx, int fromGameId, const std::string& name,
                                 const TCustomRulesValues& values) {
  TCustomGameAdded out;
  const auto file = ctx.paths.resolve(kCustomGamesFileName);
  // A file that stands but cannot be read is left as it is: written from
  // nothing, it would lose every game in it.
  std::vector<std::string> lines = fnReadCustomGameLines(ctx, out.message).value_or(
      std::vector<std::string>{});
  // The message is the read fault. A missing file gives no fault and an empty list, which
  // alignment turns into the header alone.
  if (!out.ok()) return out;
  fnAlignCustomGameLines(lines);

  int base = fromGameId;
  // A customised source reduces to its built-in base, so a new game never has a customised base.
  if (fromGameId >= kFirstCustomGameId) {
    std::string ovr;
    fnReadCustomGameRules(ctx, fromGameId, base, ovr);
    if (base < 0 || base >= kFirstCustomGameId) {
      out.message = "The customised game " + std::to_string(fromGameId) + " has no valid record.";
      return out;
    }
  }
  // The id is taken from the lines about to be written, not from a fresh read of the file.
  const int id = fnNextFreeCustomGameId(lines);
  if (id >= kNoFreeCustomGameId) {
    out.message = "No more customised games can be created: all the numbers from 8000 to 9999 "
                  "are in use. Delete a customised game first.";
    return out;
  }
  const std::size_t head = lines.size();
  lines.resize(head + kCustomGameBlockLines);
  // The head is a 4-digit id, a name padded to 50 and a 4-digit base, matching the columns the
  // readers take. The override line is 3 + 3 + 1 characters.
  lines[head] = zeroPad(id, 4) + padRight(name, kCustomGameNameLength) + zeroPad(base, 4);
  lines[head + 1] = zeroPad(values.cardsDealt, 3) + zeroPad(values.passes, 3) +
                    std::to_string(values.fill);
  std::string bytes;
  // Every line, the last included, ends in CR LF.
  for (const std::string& l : lines) bytes += l + "\r\n";
  if (!writeFileAtomic(file, bytes)) {
    out.message = writeErrorText(file, errno);
    return out;
  }
  out.id = id;
  return out;
}

std::string fnStartCustomGameQuestion(const std::string& name) {
  // "\r" breaks the question into lines, as it does in the file's fault texts.
  return "Do you want to start the new game\r" + name + "\r" + "and quit the current game now?";
}

}  // namespace pz
