// Writes GAMES.DAT (and DATA\GAM_CUST.DAT) for tests from a readable
// description: the games with their category, id, name and hidden flag, and
// per game the rules words it sets (all other words read 0).
#pragma once

#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace pz::test {

struct FixtureGame {
  int category = 0;
  int id = 0;             // also the game's value column in the rules table
  std::string name;
  bool hidden = false;    // "9" in column 8: left out of the catalogue
  std::map<int, int> words;  // rules word number -> value

  // Sets `count` consecutive words from `first` (a per-pile group).
  FixtureGame& group(int first, int count, int value);
  FixtureGame& set(int word, int value) {
    words[word] = value;
    return *this;
  }
};

struct GamesFileContent {
  std::vector<FixtureGame> games;
  std::vector<int> selected;  // [SectS]
  // Rows for words 0..344 all present (values 0 where unset) instead of
  // only the words some game sets.
  bool allWords = false;
};

// The file's bytes: [Sect1], [Sect2], [SectS], CR LF line ends, every
// catalogue line, value and selected id scrambled with fnRotateChars.
std::string buildGamesDat(const GamesFileContent& content);
// One unscrambled catalogue line (60 characters).
std::string catalogueLine(const FixtureGame& g);
// One rules-table line for `word` holding `values[g]` in game column g.
std::string rulesLine(int word, const std::vector<int>& values);

// Writes programDir/GAMES.DAT.
void writeGamesDat(const std::filesystem::path& programDir, const GamesFileContent& content);

// The ready small catalogue:
//   id 0 "FreeCell"       category 4  (no stock, 4 reserves)
//   id 1 "Klondike"       category 5  (stock and waste, every group customisable)
//   id 2 "Hidden Patience" category 7, hidden
//   id 3 "Forty Thieves"  category 3  (two decks)
// with the words NumTableaus, NumFoundations, NumReserves, NumCards, the stock
// words, FamilyCode, MaxScore, TableauBuildRule, TableauEmptyRule and the
// customisation words set, plus a row for word 0; selected games 1 and 3.
GamesFileContent smallGamesContent();
void writeSmallGamesDat(const std::filesystem::path& programDir);

// A customised game block for DATA\GAM_CUST.DAT.
struct FixtureCustomGame {
  int id = 8000;
  std::string name;
  int base = 0;
  std::string override_ = "0030011";  // cards, passes, empty rule
};
// "[R-0301]" then one 30-line block per game, CR LF.
std::string buildCustomGamesDat(const std::vector<FixtureCustomGame>& games);
void writeCustomGamesDat(const std::filesystem::path& programDir,
                         const std::vector<FixtureCustomGame>& games);

}  // namespace pz::test
