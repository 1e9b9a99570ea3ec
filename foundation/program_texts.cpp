/*
 * Holds every text the program loads by number in one map, built on first use and keyed by
 * language base plus text number. English text k sits at 20000 + k and Italian text k at 10000 +
 * k. fnLoadText takes the base from the LanguageBase state field, and fnLoadTextId looks up the
 * resulting id. fnReplaceProgramTitle puts the product title into the placeholders.
 */
#include "foundation/program_texts.h"

#include <unordered_map>

#include "foundation/state_record.h"
#include "foundation/text.h"

namespace pz {

namespace {

struct Entry {
  int k;
  const char* text;
};

// English: the whole set of texts the program loads by number.
constexpr Entry English[] = {
    {1, "OK"},
    {2, "Cancel"},
    {3, "&Yes"},
    {4, "&No"},
    {5, "&Abort"},
    {6, "&Retry"},
    {7, "&Ignore"},
    {8, "&All"},
    {9, "N&o to All"},
    {10, "&Help"},
    {11, "&Close"},
    {31, "This file already exists.\nReplace existing file?"},
    {1601, "Save game"},
    {1602, "Open game"},
    {1803, "Add a player"},
    {1804, "Edit a player"},
    {1806, ""},
    {1807, "Select a player."},
    {1901, "Statistics"},
    {1902, "Total "},
    {1903, "Current session "},
    {1904, "Series "},
    {1905, "Won"},
    {1906, "Lost"},
    {1907, "Total"},
    {1908, "Percent"},
    {1909, "Current"},
    {1910, "Games"},
    {1911, "Longest winning series"},
    {1912, "Longest losing series"},
    {1913, "Score"},
    {1914, "Average score"},
    {1915, "won"},  // current series of more than one game
    {1916, "lost"},
    {1917, "won"},  // current series of one game
    {1918, "lost"},
    {1919, "Game"},
    {1920, "Player"},
    {2001, "Date"},
    {2002, "Start"},
    {2003, "Time"},
    {2004, "Game"},
    {2005, "W/L"},
    {2006, "Game number"},
    {2007, "Score"},
    {2008, "Player"},
    {2009, "Won"},
    {2010, "Lost"},
    {9001, "Quit this game?"},
    {9005, "Overwrite"},
};

// Italian: only the button words. Texts are Latin-1 bytes.
constexpr Entry Italian[] = {
    {1, "OK"},           {2, "Annulla"},  {3, "&S\xEC"},   {4, "&No"},      {5, "&Interrompi"},
    {6, "&Riprova"},     {7, "&Ignora"},  {8, "&Tutti"},   {10, "&Aiuto"},  {11, "&Chiudi"},
};

const std::unordered_map<int, std::string>& table() {
  // The lambda fills the static once, on the first call. emplace keeps the first entry when an id
  // repeats. English 1901 is stored as 21901 and Italian 2 as 10002.
  static const std::unordered_map<int, std::string> t = [] {
    std::unordered_map<int, std::string> m;
    for (const Entry& e : English) m.emplace(EnglishBase + e.k, e.text);
    for (const Entry& e : Italian) m.emplace(ItalianBase + e.k, e.text);
    return m;
  }();
  return t;
}

std::string replaceFirst(std::string s, std::string_view what) {
  std::size_t at = s.find(what);
  if (at != std::string::npos) s.replace(at, what.size(), ProductTitle);
  return s;
}

}  // namespace

std::string fnLoadTextId(int id) {
  auto it = table().find(id);
  return it == table().end() ? std::string() : it->second;
}

std::string fnLoadText(const GameContext& ctx, int k) {
  // A field of "10000" with k = 11 gives id 10011, "&Chiudi". With k = 1901 the Italian table has
  // no entry, so the result is "", with no fall-back to English.
  int base = strToIntDef(trim(fnGetStateField(ctx, LanguageBase)), EnglishBase);
  return fnLoadTextId(base + k);
}

std::string fnReplaceProgramTitle(std::string_view text) {
  // "[Program_sw]" does not contain "[Program]", because "_" follows "Program". So the first pass
  // never consumes the second placeholder, and each placeholder gets the title.
  return replaceFirst(replaceFirst(std::string(text), "[Program]"), "[Program_sw]");
}

}  // namespace pz
