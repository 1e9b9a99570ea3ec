// The rules words of a game as the catalogue sources name them: one field
// per word, or one field per per-pile group (written with a 1-based pile
// index, e.g. TableauBuildRule[3]), and the values each word accepts.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/rules_words.h"

namespace pz::cat {

inline constexpr int kWordCount = 345;  // words 0..344; word 0 has no field
inline constexpr int kFirstStoredWord = 1;
inline constexpr int kLastStoredWord = 344;

struct RulesField {
  std::string_view name;
  int first = 0;  // word number of the field (of pile 1 for a group)
  int size = 1;   // 1 for a single word, else the group's pile count
  bool isGroup() const { return size > 1; }
};

// Every field in word order.
const std::vector<RulesField>& rulesFields();
// The field of that exact name, or null.
const RulesField* findField(std::string_view name);
// The field a word belongs to, or null (words 0, 9, 17, 21, 26, 27).
const RulesField* fieldOfWord(int word);
// How a source names a word: "NumCards" or "TableauBuildRule[3]".
std::string wordLabel(int word);

// Why `value` is not a valid value of `word`, or nothing when it is. Only the
// word's own code set is judged here; rules that involve other words are the
// catalogue checks'.
std::optional<std::string> valueProblem(int word, int value);

// Word numbers by name, for the checks.
namespace w {
using enum ::pz::RuleWord;
}  // namespace w

inline constexpr int kMaxFoundations = MaxFoundations;
inline constexpr int kMaxTableaus = MaxTableaus;
inline constexpr int kMaxReserves = MaxReserves;

// The chooser's category folders 2..13 by number ("" for any other).
std::string_view categoryName(int category);

}  // namespace pz::cat
