// The customise-rules dialog's model: what it shows, the values its controls
// stand for, every refusal, and the block it appends.
#include "foundation/custom_rules_model.h"

#include <gtest/gtest.h>

#include "foundation/catalogue.h"
#include "foundation/custom_games.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "support/games_fixture.h"
#include "support/test_support.h"

namespace pz {
namespace {

using R = TRedealsChoice;
using F = TFillChoice;

// Sets only the four controls a player types or picks; the three allowed flags keep
// TCustomRulesForm's own starting values unless a case sets them.
TCustomRulesForm formOf(std::string cards, R redeals, std::string number, F fill) {
  TCustomRulesForm f;
  f.cardsDealt = std::move(cards);
  f.redeals = redeals;
  f.redealsNumber = std::move(number);
  f.fill = fill;
  return f;
}

// Stored values are {cards dealt, passes, fill}: passes is the typed redeals plus the first deal,
// -1 for unlimited and 0 for no redeals, and fill codes King only as 1, any card as 2, none as 3.
TEST(CustomRulesModel, ControlsGiveTheStoredValuesAndTheDealsLabel) {
  struct Case {
    TCustomRulesForm form;
    TCustomRulesValues values;
    std::optional<std::string> deals;
  };
  // With every control disallowed, the typed "7", "4" and any-card choice are ignored and the
  // neutral values {1, 1, 0} come out.
  TCustomRulesForm disabled = formOf("7", R::None, "4", F::AnyCard);
  disabled.dealAllowed = disabled.passesAllowed = disabled.fillAllowed = false;
  // Marks a box whose text is not a number, so such a form never equals a valid one.
  const int nan = TCustomRulesValues::kNotANumber;
  // Traced: "3" with Specified "2" gives 2 + 1 = 3 passes and "(3 deals in all)"; "012" reads as
  // 12; an empty cards box gives 1; "998" gives 999; Unlimited, an empty redeals box and "1a" give
  // no deals label.
  const Case cases[] = {
      {formOf("3", R::Specified, "2", F::KingOnly), {3, 3, 1}, "(3 deals in all)"},
      {formOf("", R::Unlimited, "2", F::AnyCard), {1, -1, 2}, std::nullopt},
      {formOf("012", R::None, "", F::None), {12, 0, 3}, "(1 deal in all)"},
      {formOf("1", R::Specified, "00", F::None), {1, 1, 3}, "(1 deal in all)"},
      {formOf("1", R::Specified, "", F::KingOnly), {1, 1, 1}, std::nullopt},
      {formOf("x", R::Specified, "1a", F::KingOnly), {nan, nan, 1}, std::nullopt},
      {formOf("1", R::Specified, "998", F::KingOnly), {1, 999, 1}, "(999 deals in all)"},
      {disabled, {1, 1, 0}, "(1 deal in all)"},
  };
  for (const Case& c : cases) {
    // The streamed texts name the failing row, since the case table has no labels.
    EXPECT_EQ(fnCustomRulesValues(c.form), c.values) << c.form.cardsDealt << "/" << c.form.redealsNumber;
    EXPECT_EQ(fnTotalDealsText(c.form), c.deals) << c.form.redealsNumber;
  }
}

// Each refusal names the single box to send focus to and its message; Box::None with an empty
// message means OK may proceed.
TEST(CustomRulesModel, OkRefusesWhatTheFieldsCannotHold) {
  using Box = TCustomRulesFault::Box;
  struct Case {
    TCustomRulesForm form;
    Box box;
    std::string message;
  };
  const std::string digits = "Only numbers required.";
  const std::string cards = "The cards dealt must be from 1 to 104.";
  const std::string redeals = "The redeals must be from 0 to 998.";
  // Cards "0" and redeals "abc" would both be refused, but neither control is allowed here, so
  // nothing is checked.
  TCustomRulesForm noStock = formOf("0", R::Specified, "abc", F::None);
  noStock.dealAllowed = noStock.passesAllowed = false;
  const Case cases[] = {
      {formOf("104", R::Specified, "998", F::KingOnly), Box::None, ""},
      {formOf("", R::Specified, "", F::KingOnly), Box::None, ""},
      {formOf("3", R::Unlimited, "x", F::KingOnly), Box::None, ""},  // box not in use
      {formOf(" 3", R::Specified, "1", F::KingOnly), Box::CardsDealt, digits},
      {formOf("-1", R::Specified, "1", F::KingOnly), Box::CardsDealt, digits},
      {formOf("0", R::Specified, "1", F::KingOnly), Box::CardsDealt, cards},
      {formOf("105", R::Specified, "1", F::KingOnly), Box::CardsDealt, cards},
      {formOf("99999999999999", R::Specified, "1", F::KingOnly), Box::CardsDealt, cards},
      {formOf("3", R::Specified, "2.", F::KingOnly), Box::RedealsNumber, digits},
      {formOf("3", R::Specified, "0", F::KingOnly), Box::None, ""},  // one pass
      {formOf("3", R::Specified, "1000", F::KingOnly), Box::RedealsNumber, redeals},
      {formOf("3", R::Specified, "999", F::KingOnly), Box::RedealsNumber, redeals},
      {noStock, Box::None, ""},
  };
  for (const Case& c : cases) {
    // The huge cards value is a range fault, not a digits fault, so overflow on parsing must not
    // turn into a "numbers only" refusal.
    const TCustomRulesFault f = fnCheckCustomRules(c.form);
    EXPECT_EQ(f.box, c.box) << c.form.cardsDealt << "/" << c.form.redealsNumber;
    EXPECT_EQ(f.message, c.message) << c.form.cardsDealt << "/" << c.form.redealsNumber;
  }
}

// Every test using this fixture starts from the small catalogue plus two customised games, 8000 on
// base 1 and 8001 on base 3, with overrides packed as three digits of cards, three of passes and
// one of fill.
struct Games : test::TestContext {
  Games() {
    test::GamesFileContent content = test::smallGamesContent();
    // Word 99 is changed in game 3's built-in data so that its fill control is not offered while
    // opening still shows King only.
    content.games[3].group(99, 10, 91);  // Forty Thieves: King only in the game data
    test::writeGamesDat(dir.path(), content);
    test::writeCustomGamesDat(dir.path(), {{8000, "Easy Klondike", 1, "0010041"},
                                           {8001, "Mine", 3, "0030022"}});
    // The catalogue must load before any opening or name check, since both look games up in it.
    EXPECT_TRUE(fnLoadGameCatalogue(ctx));
  }
  // The current game with the three rules words the dialog reads.
  TCustomRulesOpening open(int id, const std::string& name, int passes, int deal, int fill) {
    // Ids are stored four digits wide, so 1 is written as "0001".
    fnSetStateField(ctx, CurrentGameId, zeroPad(id, 4));
    fnSetStateField(ctx, CurrentGameName, name);
    // Clearing first keeps one case's rules words from leaking into the next.
    ctx.GameRules.clear();
    ctx.GameRules[13] = static_cast<int16_t>(passes);
    ctx.GameRules[18] = static_cast<int16_t>(deal);
    ctx.GameRules[99] = static_cast<int16_t>(fill);
    return fnOpenCustomRules(ctx);
  }
  // Lets the tests compare the customised games file byte for byte.
  std::string file() const { return dir.read("DATA/GAM_CUST.DAT"); }
};

TEST(CustomRulesModel, OpeningShowsTheCurrentRules) {
  Games g;
  struct Case {
    int id;
    const char* name;
    int passes, deal, fill;
    bool deal_, passes_, fill_, del;
    R redeals;
    const char* number;
    F shown;
  };
  const Case cases[] = {
      {1, "Klondike", -1, 3, 13, true, true, true, false, R::Unlimited, "1", F::KingOnly},
      {1, "Klondike", 0, 1, -1, true, true, true, false, R::None, "1", F::AnyCard},
      {1, "Klondike", 4, 1, 0, true, true, true, false, R::Specified, "3", F::None},
      {1, "Klondike", 1, 2, 7, true, true, true, false, R::Specified, "0", F::AnyCard},
      {3, "Forty Thieves", 1, 1, -1, true, true, false, false, R::Specified, "0", F::KingOnly},
      {0, "FreeCell", 0, 0, -1, false, false, true, false, R::None, "1", F::AnyCard},
      {8000, "Easy Klondike", 4, 1, 91, true, true, true, true, R::Specified, "3", F::KingOnly},
  };
  for (const Case& c : cases) {
    // Trailing blanks are added to the stored name to show that the caption trims them.
    const TCustomRulesOpening o = g.open(c.id, std::string(c.name) + "   ", c.passes, c.deal, c.fill);
    const TCustomRulesForm& f = o.form;
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.passes) + " " + std::to_string(c.fill));
    EXPECT_EQ(o.caption, "Customize rules [" + std::string(c.name) + "]");
    // Delete is offered only for a customised id such as 8000, never for a built-in game.
    EXPECT_EQ(o.deleteEnabled, c.del);
    EXPECT_EQ(f.dealAllowed, c.deal_);
    EXPECT_EQ(f.passesAllowed, c.passes_);
    EXPECT_EQ(f.fillAllowed, c.fill_);
    // The deal word is shown as text even where dealing is not offered, as with FreeCell's "0".
    EXPECT_EQ(f.cardsDealt, std::to_string(c.deal));
    EXPECT_EQ(f.redeals, c.redeals);
    // For Specified, the box shows the passes word minus one (4 gives "3"); None and Unlimited
    // leave "1" in it.
    EXPECT_EQ(f.redealsNumber, c.number);
    EXPECT_EQ(f.fill, c.shown);
    // Nothing changed: OK is not offered.
    EXPECT_EQ(o.initial, fnCustomRulesValues(f));
  }
}

// Names are trimmed, then need at least 3 characters, must avoid [ ] =, and must differ, ignoring
// case, from both built-in and customised names.
TEST(CustomRulesModel, NewNameFollowsTheNameRuleAndIsUnique) {
  Games g;
  const struct {
    const char* typed;
    const char* name;
    const char* message;
  } cases[] = {
      {"  Quick Klondike  ", "Quick Klondike", ""},
      {"Abc", "Abc", ""},
      {"Ab", "Ab", "Please enter at least 3 characters."},
      {"     ", "", "Please enter at least 3 characters."},
      {" a  ", "a", "Please enter at least 3 characters."},
      {"My [game]", "My [game]", "The name may not contain the characters [ ] = or control characters."},
      {"KLONDIKE", "KLONDIKE", "This name already exists."},
      {"forty thieves ", "forty thieves", "This name already exists."},
      {"easy KLONDIKE", "easy KLONDIKE", "This name already exists."},
      {"Hidden Patience", "Hidden Patience", ""},  // not in the catalogue
  };
  for (const auto& c : cases) {
    const TCustomNameCheck n = fnCheckCustomGameName(g.ctx, c.typed);
    EXPECT_EQ(n.message, c.message) << c.typed;
    // The cleaned name is compared only where the check passed, because a refusal may leave it
    // unset.
    if (n.ok()) {
      EXPECT_EQ(n.name, c.name) << c.typed;
    }
  }
  // Fifty-one characters are refused, since the file's name field is 50 wide.
  EXPECT_FALSE(fnCheckCustomGameName(g.ctx, std::string(51, 'x')).ok());
}

TEST(CustomRulesModel, AddedBlockGoesToTheNextFreeIdFromTheBuiltInBase) {
  Games g;
  std::filesystem::remove(g.dir.data() / "GAM_CUST.DAT");
  // A missing file is made with its header.
  TCustomGameAdded a = fnAddCustomGame(g.ctx, 1, "Quick", {1, -1, 2});
  ASSERT_TRUE(a.ok()) << a.message;
  EXPECT_EQ(a.id, 8000);
  // After the header comes one block of 30 lines: the id, the name padded to 50 and the base game,
  // then "001-012" for 1 card, -1 passes and fill 2, then 28 empty lines.
  std::string want = "[R-0301]\r\n8000" + padRight("Quick", 50) + "0001\r\n001-012\r\n";
  for (int i = 2; i < 30; ++i) want += "\r\n";
  EXPECT_EQ(g.file(), want);

  // A customised game is derived again from its built-in base game.
  a = fnAddCustomGame(g.ctx, 8000, "Quicker", {104, 999, 3});
  ASSERT_TRUE(a.ok());
  EXPECT_EQ(a.id, 8001);
  int base = -1;
  std::string ovr;
  fnReadCustomGameRules(g.ctx, 8001, base, ovr);
  EXPECT_EQ(base, 1);
  // Traced: 104 cards, 999 passes and fill 3 pack to "104", "999" and "3".
  EXPECT_EQ(ovr, "1049993");
  TCustomGameList list;
  fnLoadCustomGameList(g.ctx, list);
  EXPECT_EQ(list.Names.size(), 2u);

  // An id freed by a deletion is handed out again.
  test::writeCustomGamesDat(g.dir.path(), {{8001, "B", 1, "0010011"}});
  // The lowest free id is used, not one past the highest.
  EXPECT_EQ(fnAddCustomGame(g.ctx, 1, "C", {1, 1, 1}).id, 8000);
}

TEST(CustomRulesModel, FileIsBroughtToWholeBlocksBeforeTheAppend) {
  Games g;
  const std::string one = test::buildCustomGamesDat({{8000, "One", 1, "0010011"}});
  const struct {
    std::string bytes;
    const char* what;
  } cases[] = {
      {one + "\r\n\r\n", "trailing empty lines"},
      {one.substr(0, one.size() - 10 * 2), "a block cut short"},
      {"", "an empty file"},
  };
  for (const auto& c : cases) {
    g.dir.write("DATA/GAM_CUST.DAT", c.bytes);
    const TCustomGameAdded a = fnAddCustomGame(g.ctx, 3, "Two", {1, 1, 1});
    ASSERT_TRUE(a.ok()) << c.what;
    const std::vector<std::string> lines = splitLines(g.file());
    // The header plus whole 30-line blocks always leaves a remainder of one line.
    EXPECT_EQ(lines.size() % 30, 1u) << c.what;
    EXPECT_EQ(fnCustomGameIdFromName(g.ctx, "Two"), a.id) << c.what;
    EXPECT_EQ(fnCustomGameNameFromId(g.ctx, a.id), "Two") << c.what;
    EXPECT_EQ(lines[0], "[R-0301]") << c.what;
  }
}

TEST(CustomRulesModel, NoFreeIdIsRefusedAndTheFileKept) {
  Games g;
  std::vector<test::FixtureCustomGame> all;
  // Fills all 2000 ids from 8000 to 9999.
  for (int id = 8000; id <= 9999; ++id) all.push_back({id, "G" + std::to_string(id), 1, "0010011"});
  test::writeCustomGamesDat(g.dir.path(), all);
  const std::string before = g.file();
  const TCustomGameAdded a = fnAddCustomGame(g.ctx, 1, "One more", {1, 1, 1});
  EXPECT_FALSE(a.ok());
  EXPECT_NE(a.message.find("8000 to 9999"), std::string::npos);
  // A refusal writes nothing, so the file keeps its exact bytes.
  EXPECT_EQ(g.file(), before);
}

}  // namespace
}  // namespace pz
