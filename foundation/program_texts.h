// The program's message texts, looked up by number in a compiled table, and
// the product title that replaces the "[Program]" placeholders.
#pragma once

#include <string>
#include <string_view>

#include "foundation/context.h"

namespace pz {

inline constexpr std::string_view ProductTitle = "Parvenza 2000";

// Language bases of the table: text k of a language is entry base + k.
inline constexpr int EnglishBase = 20000;
inline constexpr int ItalianBase = 10000;

// The table entry with the given id; "" when the table has none.
std::string fnLoadTextId(int id);
// Text k in the language of the state field LanguageBase (20000 when the
// field is empty or not a number); "" when the language lacks that text.
std::string fnLoadText(const GameContext& ctx, int k);

// The first "[Program]", then the first "[Program_sw]", replaced by the
// product title; every other occurrence stays.
std::string fnReplaceProgramTitle(std::string_view text);

}  // namespace pz
