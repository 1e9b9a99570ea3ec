// One game of the catalogue as its readable source holds it, and the
// reading and writing of that source.
//
// A source is plain text, one field per line:
//
//   # a comment line
//   id = 7
//   name = Klondike
//   category = 5
//   hidden = 0                      (optional: 1 keeps the column, hides the game)
//   featured = 1                    (optional: listed among the selected games)
//   NumTableaus = 7
//   TableauDealCount[1..7] = 1 2 3 4 5 6 7
//   TableauBuildRule[1..7] = 3      (one value for every pile of the range)
//   FoundationBase[1] = 1
//   [rules]
//   Everything after this line is the rules text of the game's help page.
//
// Rules words use their own names; per-pile words take a 1-based pile
// number or range. A word left out reads 0. "#" starts a comment anywhere
// except in the name.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/words.h"

namespace pz::cat {

// A refusal: the file, the field it concerns, and why.
struct Diagnostic {
  std::string file;
  std::string field;   // may be empty for a whole-file problem
  std::string message;
  int line = 0;        // 0 when not tied to a line
  std::string text() const;
};

struct GameSource {
  std::string file;  // where it came from, for messages
  int id = -1;
  std::string name;
  int category = 0;
  bool hidden = false;
  bool featured = false;
  std::array<int, kWordCount> words{};
  std::array<bool, kWordCount> given{};  // the source wrote the word
  bool hasId = false, hasName = false, hasCategory = false;
  std::string rulesText;  // empty when the source has no [rules] section
  bool hasRulesText = false;

  int operator[](int word) const { return words[static_cast<std::size_t>(word)]; }
  // Word `first + pile` of a group (pile 0-based).
  int pile(int first, int pile) const { return words[static_cast<std::size_t>(first + pile)]; }
};

// The words a game must write itself (a word left out would read 0). Per-pile
// words are required for the piles in play only.
bool isRequiredWord(const GameSource& g, int word);

// Reads a source. Problems of form (unknown field, bad number, a word given
// twice, a value outside its word's codes) go to `errors`; the game is
// returned with what could be read.
GameSource parseGameSource(std::string_view text, const std::string& file,
                           std::vector<Diagnostic>& errors);

// The source text of a game: the catalogue fields, every word that is not 0
// or that the checks require, grouped per pile where values repeat, then the
// rules text when there is one. Reading it back gives the same game.
std::string formatGameSource(const GameSource& g);

// A file name for a game's source: lower-case name, blanks and punctuation
// turned into '-', ".txt" added ("Baker's Dozen" -> "bakers-dozen.txt").
std::string sourceFileName(const GameSource& g);

}  // namespace pz::cat
