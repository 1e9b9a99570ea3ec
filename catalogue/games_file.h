// GAMES.DAT from the checked games, and the games back from a GAMES.DAT.
//
// The file: "[Sect1]" with one scrambled catalogue line per game in id order
// (category 3 digits, blank, id 3 digits, "9" or blank, two blanks, the name
// padded to 50), "[Sect2]" with one line per rules word 1..344 in word order
// (the word number in 4 digits, 12 blanks, then per game column the value
// scrambled in 10 characters and one blank), "[SectS]" with the featured ids
// scrambled. Every line ends with CR LF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "catalogue/game_source.h"

namespace pz::cat {

// The bytes of GAMES.DAT; `games` must be checked (ids dense from 0).
std::string buildGamesFile(std::vector<GameSource> games);

// Every game of a GAMES.DAT (hidden ones too), in id order. Problems of the
// file go to `errors` under the name `file`.
std::vector<GameSource> readGamesFile(std::string_view bytes, const std::string& file,
                                      std::vector<Diagnostic>& errors);

}  // namespace pz::cat
