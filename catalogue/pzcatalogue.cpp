// pzcatalogue: builds GAMES.DAT from the readable game sources, and turns a
// GAMES.DAT back into sources.
//
//   pzcatalogue compile SRC_DIR OUT/GAMES.DAT [--help-dir DIR]
//   pzcatalogue decompile GAMES.DAT OUT_DIR|ID
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "catalogue/compiler.h"
#include "foundation/text.h"

namespace {

// Exit code 2 marks wrong arguments; report returns 1 for problems.
int usage() {
  std::cerr << "usage: pzcatalogue compile SRC_DIR OUT/GAMES.DAT [--help-dir DIR]\n"
               "       pzcatalogue decompile GAMES.DAT OUT_DIR|ID\n";
  return 2;
}

// Prints every diagnostic and then the count; the exit code is 1 if there was any problem, else 0.
int report(const std::vector<pz::cat::Diagnostic>& errors) {
  for (const auto& e : errors) std::cerr << e.text() << "\n";
  if (!errors.empty()) std::cerr << errors.size() << " problem(s)\n";
  return errors.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() >= 3 && args[0] == "compile") {
    std::string helpDir;
    // Compile takes exactly three arguments, or five when the fourth is --help-dir; four
    // arguments, or five with a different fourth, are a usage error.
    if (args.size() == 5 && args[3] == "--help-dir") helpDir = args[4];
    else if (args.size() != 3) return usage();
    // Help pages are built only when a help folder is given. If the compile fails, nothing is
    // written.
    auto result = pz::cat::compileFolder(args[1], !helpDir.empty());
    if (!result.ok()) return report(result.errors);
    std::vector<pz::cat::Diagnostic> errors;
    pz::cat::writeOutputs(result, args[2], helpDir, errors);
    return report(errors);
  }
  if (args.size() == 3 && args[0] == "decompile") {
    std::vector<pz::cat::Diagnostic> errors;
    int id = 0;
    // A numeric third argument is a game id, and that game's source is printed to standard output;
    // anything else names the folder to fill.
    if (pz::tryStrToInt(args[2], id)) {
      std::string source;
      if (pz::cat::decompileGame(args[1], id, source, errors)) std::cout << source;
    } else {
      pz::cat::decompileToFolder(args[1], args[2], errors);
    }
    return report(errors);
  }
  return usage();
}
