// The catalogue compiler: the exact file layout, the way back from GAMES.DAT
// to sources, and every class of refused source named by file and field.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "catalogue/checks.h"
#include "catalogue/compiler.h"
#include "catalogue/games_file.h"
#include "catalogue_games.h"
#include "foundation/file_io.h"
#include "foundation/text.h"
#include "foundation/utilities.h"
#include "support/test_support.h"

namespace pz {
namespace {

namespace fs = std::filesystem;
using cat::Diagnostic;
using cat::GameSource;

// A small valid game to vary: one pack, stock and waste, seven piles.
const char* kBase = R"(id = 0
name = Test Patience
category = 5
FamilyCode = 0
NumCards = 52
HasStock = 1
HasWaste = 1
NumStockPiles = 2
StockInitialCount = 24
StockFaceDown = 1
StockDealCount = 1
StockPasses = -1
WasteInitialCount = 0
NumSecondWaste = 0
NumTableaus = 7
TableauDealCount[1..7] = 1 2 3 4 5 6 7
TableauFaceMode[1..7] = 1
TableauFanMode = 1
TableauBuildRule[1..7] = 3
TableauDirection[1..7] = 0
TableauEmptyRule[1..7] = 13
GroupSequenceRule = 1
GroupMoveLimit = -1
NumFoundations = 4
FoundationBase[1..4] = 1
FoundationDirection[1..4] = 1
FoundationBuildRule[1..4] = 0
FoundationCapacity = 13
FoundationFanMode = 3
NumReserves = 0
PairingSum = 0
AutoPlayAvailable = 1
MaxScore = -1
StockLayoutStyle = 4
StockLayoutRow = 1
FoundationLayoutStyle = 7
FoundationLayoutRow = 1
TableauLayoutStyle = 1
TableauLayoutRow = 2
CustomDealAllowed = 2
CustomPassesAllowed = 2
CustomEmptyRuleAllowed = 2
PlayTime = 1
Difficulty = 1
SkillOrChance = 1
WinChance = 2
[rules]
Build the foundations.
)";

// The base with the lines that start with any of `drop` removed and `add`
// put before the rules text.
std::string variant(std::initializer_list<const char*> drop, const std::string& add) {
  std::string out;
  for (const auto& line : splitLines(kBase)) {
    if (line == "[rules]") out += add;
    bool dropped = false;
    for (const char* d : drop) dropped = dropped || line.rfind(d, 0) == 0;
    if (!dropped) out += line + "\n";
  }
  return out;
}

std::vector<Diagnostic> check(const std::string& text, const std::string& file = "test.txt") {
  std::vector<Diagnostic> errors;
  GameSource g = cat::parseGameSource(text, file, errors);
  cat::checkGame(g, errors);
  return errors;
}

std::string joined(const std::vector<Diagnostic>& errors) {
  std::string s;
  for (const auto& e : errors) s += e.text() + "\n";
  return s;
}

TEST(CatalogueCompiler, TheBaseGameIsAccepted) { EXPECT_EQ(joined(check(kBase)), ""); }

TEST(CatalogueCompiler, RefusesEachFaultNamingFileAndField) {
  struct Case {
    std::initializer_list<const char*> drop;
    std::string add;
    std::string field, fragment;
  };
  const Case cases[] = {
      // form
      {{}, "Colour = 3\n", "Colour", "unknown field"},
      {{}, "numcards = 52\n", "numcards", "did you mean NumCards"},
      {{"NumCards"}, "NumCards = 5x\n", "NumCards", "not a whole number"},
      {{}, "StockPasses = 3\n", "StockPasses", "given twice"},
      {{"TableauBuildRule"}, "TableauBuildRule[1..7] = 3 3 3\n", "TableauBuildRule[1..7]",
       "3 values for 7 piles"},
      {{}, "TableauRuleFlag[27] = 1\n", "TableauRuleFlag", "not within 1..26"},
      {{}, "NumCards[1] = 52\n", "NumCards", "takes no pile number"},
      {{"name"}, "", "name", "missing field"},
      {{"category"}, "category = 14\n", "category", "not a category"},
      // missing words and code sets
      {{"TableauBuildRule"}, "TableauBuildRule[1..6] = 3\n", "TableauBuildRule[7]", "missing field"},
      {{"TableauFanMode"}, "TableauFanMode = 5\n", "TableauFanMode", "not one of its codes"},
      {{"TableauEmptyRule"}, "TableauEmptyRule[1..7] = 91\n", "TableauEmptyRule[1]", "write the rank"},
      {{"FamilyCode"}, "FamilyCode = 19\n", "FamilyCode", "not settled"},
      {{"NumCards"}, "NumCards = 40\n", "NumCards", "not 52 or 104"},
      // counts
      {{"StockInitialCount"}, "StockInitialCount = 23\n", "NumCards", "places 51 cards"},
      {{"StockInitialCount"}, "StockInitialCount = 23\nTableauDealCount[8] = 1\n",
       "TableauDealCount[8]", "beyond NumTableaus (7)"},
      {{"StockInitialCount"}, "StockInitialCount = 23\nReserveDealCount[1] = 1\n",
       "ReserveDealCount[1]", "beyond NumReserves (0)"},
      {{}, "FoundationDealSpec[1] = 160\n", "FoundationDealSpec[1]", "does not hold"},
      // deal codes that name no card: counted as dealt, the card would never come
      {{"StockInitialCount"}, "StockInitialCount = 23\nFoundationDealSpec[1] = 100\n",
       "FoundationDealSpec[1]", "names no card"},
      {{"StockInitialCount"}, "StockInitialCount = 23\nFoundationDealSpec[4] = 66\n",
       "FoundationDealSpec[4]", "names no card"},
      {{"StockInitialCount"}, "StockInitialCount = 23\nFoundationDealSpec[1] = 100\n", "NumCards",
       "places 51 cards"},
      // zero values that break a game
      {{"FoundationCapacity"}, "FoundationCapacity = 0\n", "FoundationCapacity", "refuse every card"},
      {{"StockDealCount"}, "StockDealCount = 0\n", "StockDealCount", "deal nothing"},
      {{"StockFaceDown"}, "StockFaceDown = 0\n", "StockFaceDown", "face up"},
      {{"TableauFanMode"}, "TableauFanMode = 0\n", "TableauFanMode", "unclickable"},
      {{"FoundationFanMode"}, "FoundationFanMode = 0\n", "FoundationFanMode", "unclickable"},
      {{"TableauFaceMode"}, "TableauFaceMode[1..6] = 1\nTableauFaceMode[7] = 0\n", "TableauFaceMode[7]",
       "face down"},
      {{"GroupMoveLimit"}, "GroupMoveLimit = 0\n", "GroupMoveLimit", "picked up"},
      {{"FoundationBase"}, "FoundationBase[1..4] = 0\n", "FoundationBase[1]", "can ever start it"},
      {{"PairingSum"}, "PairingSum = 10\n", "PairingSum", "must be 0 in family 0"},
      {{"FamilyCode", "NumFoundations", "Foundation", "CustomEmptyRuleAllowed"},
       "FamilyCode = 17\nNumFoundations = 0\nCustomEmptyRuleAllowed = 0\n", "PairingSum",
       "nothing can be selected"},
      {{"FamilyCode", "PairingSum"}, "FamilyCode = 17\nPairingSum = 11\n", "NumFoundations",
       "selection game"},
      // stock, layout, customisation
      {{}, "NumSecondWaste = 1\nSecondWasteLayoutStyle = 16\nSecondWasteLayoutRow = 1\n"
           "SecondWasteInitialCount = 0\n",
       "stock", "more than one stock-press action"},
      {{"HasWaste", "NumStockPiles", "WasteInitialCount"}, "HasWaste = 0\nNumStockPiles = 1\n",
       "StockInitialCount", "nothing ever deals from it"},
      {{"NumStockPiles"}, "NumStockPiles = 1\n", "NumStockPiles", "HasStock + HasWaste"},
      {{"FoundationLayoutStyle"}, "FoundationLayoutStyle = 3\n", "FoundationLayoutStyle",
       "places no foundation"},
      {{"TableauLayoutRow"}, "TableauLayoutRow = 0\n", "TableauLayoutRow", "row 1..6"},
      {{"TableauLayoutStyle"}, "TableauLayoutStyle = 18\n", "NumTableauRows", "into rows"},
      {{"TableauLayoutStyle"}, "TableauLayoutStyle = 74\n", "NumTableaus", "at most 4"},
      {{"FoundationBuildRule"}, "FoundationBuildRule[1..4] = 22\n", "AutoPlayAvailable",
       "throw Aces"},
      {{"FoundationBase"}, "FoundationBase[1..4] = 83\n", "CustomEmptyRuleAllowed", "no rank"},
  };
  for (const auto& c : cases) {
    auto errors = check(variant(c.drop, c.add), "case.txt");
    auto hit = std::find_if(errors.begin(), errors.end(), [&](const Diagnostic& e) {
      return e.file == "case.txt" && e.field == c.field && e.message.find(c.fragment) != std::string::npos;
    });
    EXPECT_NE(hit, errors.end()) << "expected " << c.field << ": ..." << c.fragment << "...\nfor:\n"
                                 << c.add << "got:\n" << joined(errors);
  }
}

TEST(CatalogueCompiler, CatalogueNeedsDenseUniqueIdsAndUniqueNames) {
  std::vector<Diagnostic> errors;
  auto game = [&](int id, const std::string& name, const std::string& file) {
    std::string text = variant({"id", "name"}, "id = " + std::to_string(id) + "\nname = " + name + "\n");
    return cat::parseGameSource(text, file, errors);
  };
  cat::checkCatalogue({game(0, "Alpha", "a.txt"), game(0, "Beta", "b.txt"), game(2, "alpha", "c.txt")},
                      errors);
  const std::string all = joined(errors);
  EXPECT_NE(all.find("b.txt: id: id 0 is already used by a.txt"), std::string::npos) << all;
  EXPECT_NE(all.find("c.txt: name: \"alpha\" is already the name of a.txt"), std::string::npos) << all;
  EXPECT_NE(all.find("id 1 is missing"), std::string::npos) << all;
}

TEST(CatalogueCompiler, WritesTheFileLayoutByteForByte) {
  std::vector<Diagnostic> errors;
  GameSource a = cat::parseGameSource(variant({"id", "name"}, "id = 0\nname = Alpha\nfeatured = 1\n"),
                                      "a.txt", errors);
  GameSource b = cat::parseGameSource(
      variant({"id", "name", "StockPasses"}, "id = 1\nname = Beta\nhidden = 1\nStockPasses = 13\n"),
      "b.txt", errors);
  ASSERT_EQ(joined(errors), "");
  const std::string bytes = cat::buildGamesFile({b, a});  // any order in, id order out
  auto lines = splitLines(bytes);
  ASSERT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), std::count(bytes.begin(), bytes.end(), '\r'));

  ASSERT_EQ(lines[0], "[Sect1]");
  EXPECT_EQ(fnRotateChars(lines[1]), "005 000   " + padRight("Alpha", 50));
  EXPECT_EQ(fnRotateChars(lines[2]), "005 0019  " + padRight("Beta", 50));
  ASSERT_EQ(lines[3], "[Sect2]");
  // Words 1..344, one line each, in word order: line 338 counted from 0 is
  // word 339.
  for (int w = 1; w <= 344; ++w) EXPECT_EQ(lines[static_cast<std::size_t>(3 + w)].substr(0, 4), zeroPad(w, 4));
  const std::string passes = lines[3 + 13];
  EXPECT_EQ(passes, "0013" + std::string(12, ' ') + "]aPPPPPPPP" + " " + "acPPPPPPPP" + " ");
  EXPECT_EQ(lines[3 + 345], "[SectS]");
  EXPECT_EQ(fnRotateChars(lines[3 + 346]), "000");
  EXPECT_EQ(lines.size(), static_cast<std::size_t>(3 + 347));
}

TEST(CatalogueCompiler, CompileDecompileCompileGivesTheSameBytes) {
  const auto& built = test::builtCatalogue();
  ASSERT_TRUE(built.ok()) << joined(built.errors);
  test::TempProgramDir dir;
  const fs::path games = dir.path() / "GAMES.DAT";
  std::vector<Diagnostic> errors;
  ASSERT_TRUE(cat::writeOutputs(built, games, dir.path() / "Help", errors)) << joined(errors);
  ASSERT_TRUE(cat::decompileToFolder(games, dir.path() / "sources", errors)) << joined(errors);
  auto again = cat::compileFolder(dir.path() / "sources", false);
  ASSERT_TRUE(again.ok()) << joined(again.errors);
  EXPECT_TRUE(again.gamesFile == built.gamesFile);

  // One game printed on its own reads back as the same game.
  std::string source;
  ASSERT_TRUE(cat::decompileGame(games, 1, source, errors)) << joined(errors);
  GameSource g = cat::parseGameSource(source, "one.txt", errors);
  EXPECT_EQ(joined(errors), "");
  EXPECT_EQ(g.name, "FreeCell");
  EXPECT_EQ(g.words, built.games[1].words);
  EXPECT_FALSE(cat::decompileGame(games, 999, source, errors));

  // The help pages: one per game by topic number, and the index.
  for (const auto& game : built.games) {
    auto page = readFile(dir.path() / "Help" / (std::to_string(3000 + game.id) + ".html"));
    ASSERT_TRUE(page.has_value()) << game.name;
    EXPECT_NE(page->find("<h1>"), std::string::npos);
  }
  auto index = readFile(dir.path() / "Help" / "games.html");
  ASSERT_TRUE(index.has_value());
  EXPECT_NE(index->find("<a href=\"3001.html\">FreeCell</a>"), std::string::npos);
}

TEST(CatalogueCompiler, RefusedSourcesWriteNothing) {
  test::TempProgramDir dir;
  dir.write("src/a.txt", variant({"NumCards"}, "NumCards = 50\n"));
  auto result = cat::compileFolder(dir.path() / "src", true);
  EXPECT_FALSE(result.ok());
  EXPECT_TRUE(result.gamesFile.empty());
  std::vector<Diagnostic> errors;
  EXPECT_FALSE(cat::writeOutputs(result, dir.path() / "GAMES.DAT", {}, errors));
  EXPECT_FALSE(fs::exists(dir.path() / "GAMES.DAT"));

  dir.write("src2/b.txt", variant({"[rules]", "Build the"}, ""));
  auto noRules = cat::compileFolder(dir.path() / "src2", true);
  EXPECT_NE(joined(noRules.errors).find("b.txt: [rules]: missing rules text"), std::string::npos);
  EXPECT_TRUE(cat::compileFolder(dir.path() / "src2", false).ok());
}

}  // namespace
}  // namespace pz
