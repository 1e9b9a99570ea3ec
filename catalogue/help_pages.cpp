/*
 * Renders the HTML help. helpPage builds one game's page from a table of facts taken from its
 * rules words, followed by its rules text. helpIndexPage links every game that is not hidden,
 * grouped by category. Both pages start with pageHead and escape the text they take from a game.
 */
#include "catalogue/help_pages.h"

#include <algorithm>

#include "foundation/text.h"

namespace pz::cat {

namespace {

// Replaces only the four characters that would break element text or a quoted attribute; every
// other character passes through unchanged.
std::string escape(std::string_view s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

const char* kStyle =
    "body{font-family:sans-serif;max-width:42em;margin:1em auto;padding:0 1em;line-height:1.4}"
    "h1{color:#064}table.facts{border-collapse:collapse;margin:0.5em 0 1em}"
    "table.facts td{padding:2px 12px 2px 0}table.facts td:first-child{color:#555}"
    "h2{font-size:1.1em;margin-bottom:0.2em}";

std::string pageHead(const std::string& title) {
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"us-ascii\">\n<title>" +
         escape(title) + "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n";
}

// Returns the text at index v, or "" when v is out of range, which drops the caller's row:
// Difficulty 2 gives "Hard", 3 gives "".
std::string pick(int v, std::initializer_list<const char*> texts) {
  if (v < 0 || v >= static_cast<int>(texts.size())) return "";
  return *(texts.begin() + v);
}

// Turns a stock pass count into redeals: -1 gives "Unlimited", 3 passes give "2", and 0 or 1 pass
// give "0".
std::string redeals(int passes) {
  if (passes == -1) return "Unlimited";
  return std::to_string(passes <= 1 ? 0 : passes - 1);
}

// Starts with one open paragraph. A blank line opens a new one only when the current one has
// lines, so runs of blank lines make no extra paragraphs. A paragraph still empty at the end is
// skipped below.
std::string body(const std::string& text) {
  std::vector<std::vector<std::string>> paragraphs(1);
  for (const auto& line : splitLines(text)) {
    if (trim(line).empty()) {
      if (!paragraphs.back().empty()) paragraphs.emplace_back();
    } else {
      paragraphs.back().push_back(trimRight(line));
    }
  }
  std::string out;
  for (const auto& p : paragraphs) {
    if (p.empty()) continue;
    // A paragraph is a list only when every one of its lines begins with "- ".
    const bool list = std::all_of(p.begin(), p.end(),
                                  [](const std::string& l) { return l.rfind("- ", 0) == 0; });
    if (list) {
      out += "<ul>\n";
      for (const auto& l : p) out += "<li>" + escape(trim(l.substr(2))) + "</li>\n";
      out += "</ul>\n";
    } else if (p.size() == 1 && p[0].back() == ':') {
      out += "<h2>" + escape(p[0].substr(0, p[0].size() - 1)) + "</h2>\n";
    } else {
      std::string joined;
      for (const auto& l : p) joined += (joined.empty() ? "" : " ") + trim(l);
      out += "<p>" + escape(joined) + "</p>\n";
    }
  }
  return out;
}

}  // namespace

std::string helpPageName(const GameSource& g) { return std::to_string(kRulesTopicBase + g.id) + ".html"; }

std::string helpPage(const GameSource& g) {
  std::string out = pageHead(g.name + " - rules");
  out += "<h1>" + escape(g.name) + "</h1>\n<table class=\"facts\">\n";
  // A row with an empty value is left out. Only the value is escaped; the labels are fixed text.
  auto row = [&](const std::string& k, const std::string& v) {
    if (!v.empty()) out += "<tr><td>" + k + "</td><td>" + escape(v) + "</td></tr>\n";
  };
  row("Category", std::string(categoryName(g.category)));
  // 104 cards give 2 decks, 52 give 1.
  row("Decks", std::to_string(g[w::NumCards] / 52));
  if (g[w::HasStock] == 1) row("Redeals", redeals(g[w::StockPasses]));
  row("Game time", pick(g[w::PlayTime], {"Long", "Medium", "Quick"}));
  row("Difficulty", pick(g[w::Difficulty], {"Easy", "Medium", "Hard"}));
  row("Skill or chance", pick(g[w::SkillOrChance], {"Skill", "Balanced", "Chance"}));
  row("Chance of winning", pick(g[w::WinChance], {"Very high", "High", "Medium", "Low", "Very low"}));
  out += "</table>\n";
  out += body(g.rulesText);
  out += std::string("<p><a href=\"") + kHelpIndexPage + "\">All games</a></p>\n</body>\n</html>\n";
  return out;
}

std::string helpIndexPage(const std::vector<GameSource>& games) {
  std::vector<const GameSource*> shown;
  for (const auto& g : games)
    if (!g.hidden) shown.push_back(&g);
  std::sort(shown.begin(), shown.end(), [](const GameSource* a, const GameSource* b) {
    if (a->category != b->category) return a->category < b->category;
    return ilessThan(a->name, b->name);
  });
  std::string out = pageHead("Rules of the games");
  out += "<h1>Rules of the games</h1>\n";
  // -1 means no list is open yet. Each change of category closes the previous list and opens a
  // heading and a new list. The last list is closed after the loop; with no visible game, no list
  // is opened or closed.
  int category = -1;
  for (const GameSource* g : shown) {
    if (g->category != category) {
      if (category != -1) out += "</ul>\n";
      category = g->category;
      out += "<h2>" + escape(std::string(categoryName(category))) + "</h2>\n<ul>\n";
    }
    out += "<li><a href=\"" + helpPageName(*g) + "\">" + escape(g->name) + "</a></li>\n";
  }
  if (category != -1) out += "</ul>\n";
  out += "</body>\n</html>\n";
  return out;
}

}  // namespace pz::cat
