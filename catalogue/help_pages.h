// The help pages of the catalogue: one page per game, named by its help
// topic (3000 + id, "3007.html"), and an index of all games ("games.html").
//
// The rules text of a source becomes the page's body: paragraphs are
// separated by blank lines, a paragraph of lines that begin with "- " is a
// list, and a paragraph of one line ending in ':' is a heading.
#pragma once

#include <string>
#include <vector>

#include "catalogue/game_source.h"

namespace pz::cat {

inline constexpr int kRulesTopicBase = 3000;
inline constexpr const char* kHelpIndexPage = "games.html";

std::string helpPageName(const GameSource& g);  // "3007.html"
std::string helpPage(const GameSource& g);
// Lists the games that are not hidden, by category and then by name.
std::string helpIndexPage(const std::vector<GameSource>& games);

}  // namespace pz::cat
