// Shared pieces of the fuzz targets: the check that stops a run, a reader
// that takes small choices from the front of an input, and the card census
// of a table.
//
// Each target defines LLVMFuzzerTestOneInput. Built with libFuzzer the
// targets run by hand (see README.md); built with the ordinary compiler the
// same function is fed every seed file of corpus/<target>/ by replay_main.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "foundation/context.h"

namespace pz::fuzz {

// A promise of the code under test that an input broke.
struct CheckFailed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Under libFuzzer: prints the message and aborts, so the input is kept as a
// crash. In the seed replay: throws CheckFailed for the driver to report.
[[noreturn]] void fail(const char* file, int line, const std::string& what);

#define FUZZ_CHECK(cond, what)                                                  \
  do {                                                                          \
    if (!(cond)) ::pz::fuzz::fail(__FILE__, __LINE__, std::string(#cond) + ": " + (what)); \
  } while (0)

// Takes choices from the front of the input; what is left is the file.
class Input {
 public:
  Input(const uint8_t* data, std::size_t size)
      : s_(reinterpret_cast<const char*>(data), size) {}
  // One byte (0 when the input is used up).
  int byte() {
    if (s_.empty()) return 0;
    const int b = static_cast<unsigned char>(s_.front());
    s_.remove_prefix(1);
    return b;
  }
  // Text up to the next LF (the LF dropped), or the rest.
  std::string line() {
    const auto n = s_.find('\n');
    std::string out(s_.substr(0, n));
    s_.remove_prefix(n == std::string_view::npos ? s_.size() : n + 1);
    return out;
  }
  std::string rest() {
    std::string out(s_);
    s_ = {};
    return out;
  }

 private:
  std::string_view s_;
};

// How often each card code lies on the table (stock group, foundations,
// tableau, reserves); code 0 counts empty grid slots. The selection of the
// pairing games (foundation line 0 where a game keeps it) is no place.
std::map<int, int> cardsOnTable(const GameContext& ctx);

// Checks that no card lies twice and that every code is a card of the pack;
// with `complete`, also that every card 1..numCards lies on the table.
void checkCards(const GameContext& ctx, int numCards, bool complete, const std::string& where);

// The whole file, or "" when missing.
std::string readBytes(const std::filesystem::path& file);
void writeBytes(const std::filesystem::path& file, std::string_view bytes);

}  // namespace pz::fuzz
