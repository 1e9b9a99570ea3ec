/*
 * Turns one game's source text into a GameSource and back. parseGameSource reads name = value
 * lines until a [rules] header, sending metadata keys to Reader::meta and all other keys to
 * Reader::word. Reader::word maps a field name and pile range onto numbered rule words and marks
 * each word as given. Everything after the header becomes the rules text. formatGameSource writes
 * the reverse, leaving out words that are zero and not required by isRequiredWord, so the game's
 * counts decide which per-pile words appear.
 */
#include "catalogue/game_source.h"

#include <algorithm>
#include <cctype>

#include "foundation/text.h"

namespace pz::cat {

// For example, {"a.txt", "id", "given twice", 3} reads "a.txt:3: id: given twice"; a line of 0 and
// an empty field are left out.
std::string Diagnostic::text() const {
  std::string s = file;
  if (line > 0) s += ":" + std::to_string(line);
  s += ": ";
  if (!field.empty()) s += field + ": ";
  return s + message;
}

namespace {

constexpr std::string_view kRulesHeader = "[rules]";

// Everything from the first '#' is dropped, so a numeric value cannot contain '#'.
std::string stripComment(std::string_view s) {
  auto hash = s.find('#');
  return std::string(hash == std::string_view::npos ? s : s.substr(0, hash));
}

// Splits on spaces and tabs only and drops empty pieces, so "1  2\t3" gives three values.
std::vector<std::string> splitBlanks(std::string_view s) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : s) {
    if (c == ' ' || c == '\t') {
      if (!cur.empty()) out.push_back(cur), cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

// parseGameSource sets line before each call, so every diagnostic points at the source line being
// read.
struct Reader {
  GameSource& g;
  std::vector<Diagnostic>& errors;
  int line = 0;

  void error(const std::string& field, const std::string& message) {
    errors.push_back({g.file, field, message, line});
  }

  bool number(const std::string& field, const std::string& text, int& out) {
    // Empty text and a leading '+' are refused whatever tryStrToInt accepts.
    if (!tryStrToInt(text, out) || text.empty() || text[0] == '+') {
      error(field, "'" + text + "' is not a whole number");
      return false;
    }
    return true;
  }

  void meta(const std::string& key, const std::string& rawValue) {
    // The name is not passed through stripComment, so it keeps any '#'.
    if (key == "name") {
      if (g.hasName) return error(key, "given twice");
      std::string v = trim(rawValue);
      g.name = v;
      g.hasName = true;
      return;
    }
    std::string v = trim(stripComment(rawValue));
    int n = 0;
    // A bad number leaves the has-flag unset, so a later line may still give the field.
    if (!number(key, v, n)) return;
    if (key == "id") {
      if (g.hasId) return error(key, "given twice");
      g.id = n;
      g.hasId = true;
    } else if (key == "category") {
      if (g.hasCategory) return error(key, "given twice");
      g.category = n;
      g.hasCategory = true;
    } else if (key == "hidden" || key == "featured") {
      // These two may be repeated; the last valid value wins.
      if (n != 0 && n != 1) return error(key, "must be 0 or 1");
      (key == "hidden" ? g.hidden : g.featured) = (n == 1);
    }
  }

  void word(const std::string& key, const std::string& rawValue) {
    std::string name = key;
    std::string index;
    // A key such as name[2..4] splits into the name and the index text 2..4.
    auto open = key.find('[');
    if (open != std::string::npos) {
      if (key.back() != ']') return error(key, "a pile number is written [n] or [first..last]");
      name = key.substr(0, open);
      index = key.substr(open + 1, key.size() - open - 2);
    }
    const RulesField* f = findField(name);
    if (!f) {
      // A name that differs from a known field only in letter case is reported with the right
      // spelling.
      for (const auto& other : rulesFields())
        if (iequals(other.name, name))
          return error(name, "unknown field (did you mean " + std::string(other.name) + "?)");
      return error(name, "unknown field");
    }
    int first = 1, last = 1;
    if (f->isGroup()) {
      if (index.empty()) return error(name, "a per-pile word needs a pile number: " + name + "[n]");
      auto dots = index.find("..");
      // Without "..", both ends are the same number, so [3] covers pile 3 alone.
      std::string a = trim(index.substr(0, dots));
      std::string b = dots == std::string::npos ? a : trim(index.substr(dots + 2));
      if (!number(name, a, first) || !number(name, b, last)) return;
      if (first < 1 || last > f->size || first > last)
        return error(name, "pile range [" + index + "] is not within 1.." + std::to_string(f->size));
    } else if (!index.empty()) {
      return error(name, "is a single word and takes no pile number");
    }
    auto values = splitBlanks(stripComment(rawValue));
    const int count = last - first + 1;
    if (values.empty()) return error(key, "has no value");
    // One value fills the whole range, otherwise there must be one per pile: x[1..3] = 5 sets
    // three piles to 5, x[1..3] = 1 2 3 sets them in order, and two values are refused.
    if (values.size() != 1 && static_cast<int>(values.size()) != count)
      return error(key, "gives " + std::to_string(values.size()) + " values for " +
                            std::to_string(count) + " piles");
    for (int k = 0; k < count; ++k) {
      // Pile n of the field is word f->first + n - 1; with first 10, range [2..3] gives words 11
      // and 12.
      const int wordNo = f->first + first - 1 + k;
      int v = 0;
      if (!number(wordLabel(wordNo), values[values.size() == 1 ? 0 : k], v)) return;
      // A repeated word keeps its first value, while the other piles of the range are still set.
      if (g.given[wordNo]) {
        error(wordLabel(wordNo), "given twice");
        continue;
      }
      // A value valueProblem objects to is still stored and marked given; only the diagnostic
      // records it.
      if (auto why = valueProblem(wordNo, v)) error(wordLabel(wordNo), *why);
      g.words[wordNo] = v;
      g.given[wordNo] = true;
    }
  }
};

}  // namespace

GameSource parseGameSource(std::string_view text, const std::string& file,
                           std::vector<Diagnostic>& errors) {
  GameSource g;
  g.file = file;
  Reader r{g, errors};
  auto lines = splitLines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    r.line = static_cast<int>(i) + 1;
    std::string l = trim(lines[i]);
    if (l.empty() || l[0] == '#') continue;
    // The header must stand alone on its line; every later line is rules text and no more fields
    // are read.
    if (l == kRulesHeader) {
      std::string body;
      // Trailing blanks on each line and blank lines at both ends are dropped; inner blank lines
      // stay.
      for (std::size_t k = i + 1; k < lines.size(); ++k) body += trimRight(lines[k]) + "\n";
      while (!body.empty() && (body.back() == '\n')) body.pop_back();
      std::size_t start = body.find_first_not_of('\n');
      g.rulesText = start == std::string::npos ? "" : body.substr(start);
      g.hasRulesText = true;
      break;
    }
    auto eq = l.find('=');
    if (eq == std::string::npos) {
      r.error("", "'" + l + "' is not a field (name = value)");
      continue;
    }
    std::string key = trim(l.substr(0, eq));
    std::string value = l.substr(eq + 1);
    // Blanks inside the key are removed, so "x [ 1 .. 2 ]" reads as "x[1..2]".
    std::string keyNoSpace;
    for (char c : key)
      if (c != ' ' && c != '\t') keyNoSpace += c;
    if (keyNoSpace == "id" || keyNoSpace == "name" || keyNoSpace == "category" ||
        keyNoSpace == "hidden" || keyNoSpace == "featured")
      r.meta(keyNoSpace, value);
    else
      r.word(keyNoSpace, value);
  }
  return g;
}

namespace {

bool inRange(int word, int first, int size) { return word >= first && word < first + size; }

}  // namespace

// A fixed set of words is always required; the others only when the game's pile counts and flags
// reach them.
bool isRequiredWord(const GameSource& g, int word) {
  using namespace w;
  switch (word) {
    case FamilyCode: case NumCards: case NumStockPiles: case NumFoundations: case NumTableaus:
    case NumReserves: case NumSecondWaste: case HasStock: case HasWaste: case GroupMoveLimit:
    case PairingSum: case MaxScore: case AutoPlayAvailable: case TableauLayoutStyle:
    case TableauLayoutRow: case CustomDealAllowed: case CustomPassesAllowed:
    case CustomEmptyRuleAllowed: case PlayTime: case Difficulty: case SkillOrChance: case WinChance:
      return true;
    default:
      break;
  }
  // Clamping makes a negative count act as 0 and an oversized one as every pile of the group.
  const int nT = std::clamp(g[NumTableaus], 0, kMaxTableaus);
  const int nF = std::clamp(g[NumFoundations], 0, kMaxFoundations);
  const int nR = std::clamp(g[NumReserves], 0, kMaxReserves);
  if (word == TableauFanMode) return nT > 0;
  for (int first : {TableauDealCount, TableauBuildRule, TableauDirection, TableauEmptyRule})
    if (inRange(word, first, kMaxTableaus)) return word - first < nT;
  if (inRange(word, TableauFaceMode, kMaxTableaus)) {
    int p = word - TableauFaceMode;
    // A face mode matters only for a pile that is dealt at least one card.
    return p < nT && g[TableauDealCount + p] > 0;
  }
  if (word == FoundationFanMode || word == FoundationCapacity || word == FoundationLayoutStyle ||
      word == FoundationLayoutRow)
    return nF > 0;
  for (int first : {FoundationBase, FoundationDirection, FoundationBuildRule})
    if (inRange(word, first, kMaxFoundations)) return word - first < nF;
  if (word == ReserveFanMode || word == ReserveLayoutStyle || word == ReserveLayoutRow) return nR > 0;
  for (int first : {ReserveDealCount, ReserveRule})
    if (inRange(word, first, kMaxReserves)) return word - first < nR;
  if (inRange(word, ReserveFaceMode, kMaxReserves)) {
    int p = word - ReserveFaceMode;
    return p < nR && g[ReserveDealCount + p] > 0;
  }
  if (word == StockLayoutStyle || word == StockLayoutRow) return g[NumStockPiles] > 0;
  // Unlike the stock layout words, these need HasStock to be exactly 1.
  if (word == StockInitialCount || word == StockFaceDown || word == StockDealCount ||
      word == StockPasses)
    return g[HasStock] == 1;
  if (word == WasteInitialCount) return g[HasWaste] == 1;
  if (word == SecondWasteLayoutStyle || word == SecondWasteLayoutRow ||
      word == SecondWasteInitialCount)
    return g[NumSecondWaste] == 1;
  // Any other word is written only when non-zero.
  return false;
}

namespace {

std::string groupLines(const GameSource& g, const RulesField& f) {
  // The piles that must be written: up to the last one that is non-zero or
  // required; ranges of equal values share one line.
  int last = -1;
  // Finds the last pile that must be written, so trailing unrequired zero piles are left out.
  for (int p = 0; p < f.size; ++p) {
    int wordNo = f.first + p;
    if (g.words[wordNo] != 0 || isRequiredWord(g, wordNo)) last = p;
  }
  std::string out;
  int p = 0;
  while (p <= last) {
    int wordNo = f.first + p;
    // An unrequired zero pile is skipped, leaving a gap in the pile numbers.
    if (g.words[wordNo] == 0 && !isRequiredWord(g, wordNo)) {
      ++p;
      continue;
    }
    int end = p;
    // Equal neighbours share a line, but a zero joins only when it is required too; values 3, 3, 5
    // give x[1..2] = 3 and x[3] = 5.
    while (end + 1 <= last && g.words[f.first + end + 1] == g.words[wordNo] &&
           (g.words[wordNo] != 0 || isRequiredWord(g, f.first + end + 1)))
      ++end;
    out += std::string(f.name) + "[" + std::to_string(p + 1);
    if (end > p) out += ".." + std::to_string(end + 1);
    out += "] = " + std::to_string(g.words[wordNo]) + "\n";
    p = end + 1;
  }
  return out;
}

}  // namespace

std::string formatGameSource(const GameSource& g) {
  std::string out;
  // id, name and category are always written; hidden and featured only when set.
  out += "id = " + std::to_string(g.id) + "\n";
  out += "name = " + g.name + "\n";
  out += "category = " + std::to_string(g.category) + "\n";
  if (g.hidden) out += "hidden = 1\n";
  if (g.featured) out += "featured = 1\n";
  out += "\n";
  for (const auto& f : rulesFields()) {
    if (f.isGroup()) {
      out += groupLines(g, f);
    } else if (g.words[f.first] != 0 || isRequiredWord(g, f.first)) {
      out += std::string(f.name) + " = " + std::to_string(g.words[f.first]) + "\n";
    }
  }
  // The rules text must come last, since the parser treats everything after the header as rules
  // text.
  if (g.hasRulesText) out += "\n[rules]\n" + g.rulesText + "\n";
  return out;
}

std::string sourceFileName(const GameSource& g) {
  std::string s;
  bool dash = false;
  // Other characters become one dash between words, apostrophes vanish and letters are lowercased:
  // "King's Way 2" gives "kings-way-2.txt".
  for (unsigned char c : g.name) {
    if (std::isalnum(c)) {
      if (dash && !s.empty()) s += '-';
      s += static_cast<char>(std::tolower(c));
      dash = false;
    } else if (c != '\'') {
      dash = true;
    }
  }
  // A name with no letters or digits falls back to the id, for example game-7.txt.
  if (s.empty()) s = "game-" + std::to_string(g.id);
  return s + ".txt";
}

}  // namespace pz::cat
