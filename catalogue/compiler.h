// The catalogue compiler: the readable game sources of a folder in, GAMES.DAT
// (and the help pages) out; and the way back, GAMES.DAT to sources.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/game_source.h"

namespace pz::cat {

struct CompileResult {
  std::vector<GameSource> games;  // in id order
  std::vector<Diagnostic> errors;
  std::string gamesFile;          // the bytes of GAMES.DAT; empty when refused
  bool ok() const { return errors.empty(); }
};

// Reads every *.txt of the folder (in name order), checks each game and the
// catalogue as a whole and, when nothing was refused, builds GAMES.DAT.
// With `requireRulesText` a source without a [rules] section is refused.
CompileResult compileFolder(const std::filesystem::path& sourceDir, bool requireRulesText);

// Writes GAMES.DAT and, when helpDir is not empty, the help pages. Problems
// writing go to `errors`; nothing is written for a refused result.
bool writeOutputs(const CompileResult& result, const std::filesystem::path& gamesFile,
                  const std::filesystem::path& helpDir, std::vector<Diagnostic>& errors);

// Every game of a GAMES.DAT as a source file (named by sourceFileName) in
// outDir; false with errors when the file cannot be read or written.
bool decompileToFolder(const std::filesystem::path& gamesFile, const std::filesystem::path& outDir,
                       std::vector<Diagnostic>& errors);
// The source of one game; false when the file or the id is not there.
bool decompileGame(const std::filesystem::path& gamesFile, int id, std::string& source,
                   std::vector<Diagnostic>& errors);

}  // namespace pz::cat
