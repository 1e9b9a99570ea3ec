#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <span>

#include "engine/piles.h"
#include "engine/rules.h"
#include "engine/undo.h"

namespace pz::fuzz {

void fail(const char* file, int line, const std::string& what) {
  const std::string text = std::string(file) + ":" + std::to_string(line) + ": " + what;
#ifdef PZ_FUZZ_REPLAY
  throw CheckFailed(text);
#else
  std::fprintf(stderr, "FUZZ CHECK FAILED %s\n", text.c_str());
  std::abort();
#endif
}

std::map<int, int> cardsOnTable(const GameContext& ctx) {
  std::map<int, int> seen;
  auto count = [&](const auto& lines) {
    for (const std::string& line : lines)
      for (int k = 0; k < fnPileCount(line); ++k) ++seen[fnPileCardAt(line, k)];
  };
  count(ctx.StockPiles);
  count(std::span(ctx.FoundationPiles).subspan(fnHasSelectionLine(ctx) ? 1 : 0));
  count(ctx.TableauPiles);
  count(ctx.ReservePiles);
  return seen;
}

void checkCards(const GameContext& ctx, int numCards, bool complete, const std::string& where) {
  auto seen = cardsOnTable(ctx);
  seen.erase(0);
  for (auto [card, times] : seen) {
    FUZZ_CHECK(card >= 1 && card <= 104, where + ": card code " + std::to_string(card));
    FUZZ_CHECK(times == 1, where + ": card " + std::to_string(card) + " lies " +
                               std::to_string(times) + " times");
  }
  if (complete) {
    for (int c = 1; c <= numCards; ++c)
      FUZZ_CHECK(seen.count(c) == 1, where + ": card " + std::to_string(c) + " was never dealt");
    FUZZ_CHECK(static_cast<int>(seen.size()) == numCards,
               where + ": " + std::to_string(seen.size()) + " cards for a pack of " +
                   std::to_string(numCards));
  }
}

std::string readBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::filesystem::path& file, std::string_view bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace pz::fuzz
