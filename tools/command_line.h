// The command-line handling the tools share: where the program directory is
// by default, and the walk over the arguments.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace pz::tools {

// The folder of the running executable (the working folder when it cannot be
// told).
inline std::filesystem::path exeDir() {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() : p.parent_path();
}

// What a tool's own option handler made of a word.
enum class Arg { Taken, Bad, NotAnOption };

// Walks argv: "--dir DIR" sets `dir`; "-h", "--help", a missing value or a
// word `option` calls Bad stop the walk with false. Every other word is
// offered to `option(word, value)`, where value(out) takes the word after it
// (false when there is none); words it does not take go to `args` in order.
template <class Option>
bool readArgs(int argc, char** argv, std::filesystem::path& dir, std::vector<std::string>& args,
              Option option) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    if (a == "--dir") {
      std::string v;
      if (!value(v)) return false;
      dir = v;
    } else if (a == "-h" || a == "--help") {
      return false;
    } else {
      switch (option(a, value)) {
        case Arg::Taken: break;
        case Arg::Bad: return false;
        case Arg::NotAnOption: args.push_back(a); break;
      }
    }
  }
  return true;
}

}  // namespace pz::tools
