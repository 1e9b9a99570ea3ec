/*
 * Builds the bytes of GAMES.DAT and DATA/GAM_CUST.DAT for tests from FixtureGame and
 * FixtureCustomGame descriptions, and writes them into a program directory. A games file has three
 * parts. The catalogue has one fnRotateChars-scrambled line per game. The rules table has one row
 * per word number and one value column per game id. The last part lists the scrambled selected
 * ids. smallGamesContent supplies a ready four-game catalogue, and the write functions only pair a
 * builder with writeBytes.
 */
#include "support/games_fixture.h"

#include <algorithm>
#include <fstream>
#include <set>

#include "foundation/text.h"
#include "foundation/utilities.h"

namespace fs = std::filesystem;

namespace pz::test {

namespace {

// Creates any missing parent folders and truncates, so a second write replaces the file rather
// than appending to it.
void writeBytes(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string leftField(const std::string& s, std::size_t width) { return padRight(s, width); }

}  // namespace

// Fills words first to first + count - 1 with the same value, overwriting any earlier set().
// Returns *this so calls chain with set(). For example, group(35, 4, 1) sets words 35, 36, 37 and
// 38 to 1.
FixtureGame& FixtureGame::group(int first, int count, int value) {
  for (int i = 0; i < count; ++i) words[first + i] = value;
  return *this;
}

// The fields take 3 + 1 + 3 + 1 + 2 + 50 characters, which is the 60 the header gives, when no
// field is longer than its width. The hidden mark is the eighth character.
std::string catalogueLine(const FixtureGame& g) {
  return leftField(std::to_string(g.category), 3) + " " + zeroPad(g.id, 3) +
         (g.hidden ? "9" : " ") + "  " + leftField(g.name, 50);
}

std::string rulesLine(int word, const std::vector<int>& values) {
  // The word label and the twelve spaces stay plain. Only each 10-wide value is scrambled, and a
  // space follows each value, so a row is 16 + 11 × columns characters long.
  std::string line = zeroPad(word, 4) + std::string(12, ' ');
  for (int v : values) line += fnRotateChars(leftField(std::to_string(v), 10)) + " ";
  return line;
}

std::string buildGamesDat(const GamesFileContent& content) {
  const std::string crlf = "\r\n";
  std::string out = "[Sect1]" + crlf;
  for (const auto& g : content.games) out += fnRotateChars(catalogueLine(g)) + crlf;

  // The column count is the highest id plus one, so ids need not be contiguous. A column that no
  // game owns stays 0. If two games share an id, the later game's values win. With no games there
  // are no columns.
  int columns = 0;
  // A std::set keeps each word once and yields the rows in ascending word order.
  std::set<int> words;
  for (const auto& g : content.games) {
    columns = std::max(columns, g.id + 1);
    for (const auto& [w, v] : g.words) words.insert(w);
  }
  if (content.allWords)
    for (int w = 0; w < 345; ++w) words.insert(w);
  out += "[Sect2]" + crlf;
  for (int w : words) {
    // Each row starts as all zeros, so any word a game does not set reads 0 in that game's column.
    std::vector<int> values(static_cast<std::size_t>(columns), 0);
    for (const auto& g : content.games) {
      auto it = g.words.find(w);
      if (it != g.words.end()) values[static_cast<std::size_t>(g.id)] = it->second;
    }
    out += rulesLine(w, values) + crlf;
  }
  out += "[SectS]" + crlf;
  for (int id : content.selected) out += fnRotateChars(std::to_string(id)) + crlf;
  return out;
}

void writeGamesDat(const fs::path& programDir, const GamesFileContent& content) {
  writeBytes(programDir / "GAMES.DAT", buildGamesDat(content));
}

GamesFileContent smallGamesContent() {
  // Word numbers of the rules record.
  enum : int {
    StockPasses = 13, StockDealCount = 18, HasStock = 7, HasWaste = 8, StockFaceDown = 6,
    PairingSum = 29, MaxScore = 33, FamilyCode = 34, FoundationBase = 35,
    FoundationDirection = 51, TableauEmptyRule = 99, TableauBuildRule = 151,
    TableauStockDeal = 203, NumStockPiles = 259, NumFoundations = 260, NumTableaus = 261,
    NumReserves = 262, NumSecondWaste = 263, NumCards = 264, StockInitialCount = 265,
    TableauDealCount = 267, CustomDealAllowed = 336, CustomPassesAllowed = 337,
    CustomEmptyRuleAllowed = 338,
  };
  GamesFileContent s;

  // FreeCell sets word 0 to 7, which gives the table its row for word 0. Its deal groups give 4 ×
  // 7 + 4 × 6 = 52 cards, matching NumCards.
  FixtureGame freecell{4, 0, "FreeCell", false, {}};
  freecell.set(0, 7)
      .set(NumFoundations, 4).set(NumTableaus, 8).set(NumReserves, 4).set(NumCards, 52)
      .set(MaxScore, -1).set(FamilyCode, 0)
      .group(FoundationBase, 4, 1).group(FoundationDirection, 4, 1)
      .group(TableauEmptyRule, 8, -1).group(TableauBuildRule, 8, 1)
      .group(TableauDealCount, 4, 7).group(TableauDealCount + 4, 4, 6)
      .set(CustomDealAllowed, 0).set(CustomPassesAllowed, 0).set(CustomEmptyRuleAllowed, 2);

  FixtureGame klondike{5, 1, "Klondike", false, {}};
  klondike.set(HasStock, 1).set(HasWaste, 1).set(StockFaceDown, 1).set(NumStockPiles, 2)
      .set(StockPasses, -1).set(StockDealCount, 3).set(StockInitialCount, 24)
      .set(NumFoundations, 4).set(NumTableaus, 7).set(NumCards, 52).set(MaxScore, 520)
      .group(FoundationBase, 4, 1).group(FoundationDirection, 4, 1)
      .group(TableauEmptyRule, 7, 13).group(TableauBuildRule, 7, 1)
      .set(CustomDealAllowed, 2).set(CustomPassesAllowed, 2).set(CustomEmptyRuleAllowed, 2);
  // Klondike deals 1 to 7 cards to its piles, 28 in all. With StockInitialCount 24 this makes 52.
  for (int p = 0; p < 7; ++p) klondike.set(TableauDealCount + p, p + 1);

  FixtureGame hidden{7, 2, "Hidden Patience", true, {}};
  hidden.set(NumTableaus, 13).set(NumCards, 52).set(PairingSum, 13).set(FamilyCode, 4);

  FixtureGame forty{3, 3, "Forty Thieves", false, {}};
  // Forty Thieves deals 10 × 4 = 40 cards and keeps 64 in the stock, which makes 104, two decks.
  forty.set(HasStock, 1).set(HasWaste, 1).set(StockFaceDown, 1).set(NumStockPiles, 2)
      .set(StockPasses, 1).set(StockDealCount, 1).set(StockInitialCount, 64)
      .set(NumFoundations, 8).set(NumTableaus, 10).set(NumCards, 104).set(MaxScore, -1)
      .group(FoundationBase, 8, 1).group(FoundationDirection, 8, 1)
      .group(TableauEmptyRule, 10, -1).group(TableauBuildRule, 10, 0)
      .group(TableauDealCount, 10, 4)
      .set(CustomDealAllowed, 2).set(CustomPassesAllowed, 2).set(CustomEmptyRuleAllowed, 0);

  s.games = {freecell, klondike, hidden, forty};
  // These are the ids of Klondike and Forty Thieves, written scrambled under [SectS].
  s.selected = {1, 3};
  return s;
}

void writeSmallGamesDat(const fs::path& programDir) { writeGamesDat(programDir, smallGamesContent()); }

std::string buildCustomGamesDat(const std::vector<FixtureCustomGame>& games) {
  const std::string crlf = "\r\n";
  std::string out = std::string("[R-0301]") + crlf;
  for (const auto& g : games) {
    // The first line of a block is the id padded to 4, the name padded to 50 and the base padded
    // to 4. The second line holds override_ as given.
    out += zeroPad(g.id, 4) + leftField(g.name, 50) + zeroPad(g.base, 4) + crlf;
    out += g.override_ + crlf;
    // Adds 28 empty lines, so each game takes exactly 30 lines. An empty list yields only the
    // header line.
    for (int i = 2; i < 30; ++i) out += crlf;
  }
  return out;
}

void writeCustomGamesDat(const fs::path& programDir, const std::vector<FixtureCustomGame>& games) {
  writeBytes(programDir / "DATA" / "GAM_CUST.DAT", buildCustomGamesDat(games));
}

}  // namespace pz::test
