/*
 * Writes and reads the three-section games file. buildGamesFile sorts the games by id and emits
 * the catalogue lines, then one row per stored word with one column per game in that same order,
 * then the featured ids. Each line except the section headers goes through fnRotateChars; in a
 * [Sect2] row only the values are rotated, not the word number. readGamesFile rebuilds each game
 * from its catalogue line and looks up its words by id in the value table.
 */
#include "catalogue/games_file.h"

#include <algorithm>

#include "foundation/catalogue.h"
#include "foundation/text.h"
#include "foundation/utilities.h"

namespace pz::cat {

namespace {

constexpr const char* kCrLf = "\r\n";
constexpr int kValueWidth = 10;

// Before rotation, category 5, id 7, shown, "Klondike" gives "005 007", a blank for the hidden
// mark, two blanks, then the name padded to 50.
std::string catalogueLine(const GameSource& g) {
  return zeroPad(g.category, 3) + " " + zeroPad(g.id, 3) + (g.hidden ? "9" : " ") + "  " +
         padRight(g.name, 50);
}

}  // namespace

// Takes the games by value so it can sort its own copy; the sort puts [Sect1] lines and [Sect2]
// columns in one order.
std::string buildGamesFile(std::vector<GameSource> games) {
  std::sort(games.begin(), games.end(),
            [](const GameSource& a, const GameSource& b) { return a.id < b.id; });
  std::string out = std::string("[Sect1]") + kCrLf;
  for (const auto& g : games) out += fnRotateChars(catalogueLine(g)) + kCrLf;
  out += std::string("[Sect2]") + kCrLf;
  for (int word = kFirstStoredWord; word <= kLastStoredWord; ++word) {
    std::string line = zeroPad(word, 4) + std::string(12, ' ');
    for (const auto& g : games)
      line += fnRotateChars(padRight(std::to_string(g[word]), kValueWidth)) + " ";
    out += line + kCrLf;
  }
  out += std::string("[SectS]") + kCrLf;
  for (const auto& g : games)
    if (g.featured) out += fnRotateChars(zeroPad(g.id, 3)) + kCrLf;
  return out;
}

std::vector<GameSource> readGamesFile(std::string_view bytes, const std::string& file,
                                      std::vector<Diagnostic>& errors) {
  auto lines = splitLines(bytes);
  auto sect1 = fnGamesFileSection(lines, "[Sect1]");
  auto sectS = fnGamesFileSection(lines, "[SectS]");
  GameValueTable table = GameValueTable::fromSectionLines(fnGamesFileSection(lines, "[Sect2]"));

  std::vector<GameSource> games;
  for (const auto& raw : sect1) {
    if (trimRight(raw).empty()) continue;
    std::string entry = fnRotateChars(raw);
    GameSource g;
    g.file = file;
    g.category = fnCatalogueEntryCategory(entry);
    g.id = fnCatalogueEntryId(entry);
    // The hidden mark sits right after the id, where catalogueLine writes '9' or a blank.
    g.hidden = col(entry, 8, 1) == "9";
    g.name = fnCatalogueEntryName(entry);
    g.hasId = g.hasName = g.hasCategory = true;
    // A line without an id is reported and dropped, since its words cannot be looked up in the
    // value table.
    if (g.id < 0) {
      errors.push_back({file, "[Sect1]", "catalogue line '" + trimRight(entry) + "' has no id", 0});
      continue;
    }
    // Words that no field covers are skipped and stay 0. A value that toInt16 rejects is reported
    // under the word's label and leaves the word at 0, but the game is still kept.
    for (int word = kFirstStoredWord; word <= kLastStoredWord; ++word) {
      if (!fieldOfWord(word)) continue;
      try {
        g.words[word] = toInt16(table.value(word, g.id));
      } catch (const std::exception& e) {
        errors.push_back({file, wordLabel(word),
                          "game " + std::to_string(g.id) + ": " + e.what(), 0});
      }
      g.given[word] = true;
    }
    games.push_back(std::move(g));
  }
  // An id that is not a number is reported; a number that matches no game is ignored.
  for (const auto& raw : sectS) {
    if (trimRight(raw).empty()) continue;
    int id = 0;
    if (!tryStrToInt(trim(fnRotateChars(raw)), id)) {
      errors.push_back({file, "[SectS]", "'" + raw + "' is not a game id", 0});
      continue;
    }
    for (auto& g : games)
      if (g.id == id) g.featured = true;
  }
  // Sorted again because [Sect1] is not guaranteed to list the games in id order.
  std::sort(games.begin(), games.end(),
            [](const GameSource& a, const GameSource& b) { return a.id < b.id; });
  return games;
}

}  // namespace pz::cat
