/*
 * Reads and writes fixed-width fields of a state record held as three 250-character blocks,
 * turning a 1-based position into a block and an offset. Setters drop leading blanks and pad to
 * the field width, and getters drop trailing blanks. The context overloads only forward to the
 * record overloads.
 */
#include "foundation/state_record.h"

#include <algorithm>

#include "foundation/utilities.h"

namespace pz {

namespace {

constexpr int BlockSize = 250;

// Block number and 0-based start of a position, or false when the position
// addresses no character (below 1, 250, 500, 750 and above).
bool locate(int pos, int& block, int& start) {
  if (pos < 1 || pos >= 3 * BlockSize || pos % BlockSize == 0) return false;
  block = pos / BlockSize;
  // Position 501 gives block 2 and start 0; position 141 gives block 0 and start 140.
  start = pos - block * BlockSize - 1;
  return true;
}

}  // namespace

void fnSetStateField(TStateRecord& rec, int pos, int len, std::string_view value) {
  int block = 0, start = 0;
  if (len <= 0 || !locate(pos, block, start)) return;
  std::string v = fnPadRight(fnTrimLeftSpaces(value), len);
  std::string& b = rec.Block[static_cast<std::size_t>(block)];
  // Clips at the block's end: CurrentGameName at 189, length 50, starts at offset 188 with 62
  // characters left, so all 50 are written.
  int n = std::min(len, BlockSize - start);
  // Only the first n characters of the padded value are copied, so a clipped field leaves the next
  // block untouched.
  b.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(n), v, 0,
            static_cast<std::size_t>(n));
}

std::string fnGetStateField(const TStateRecord& rec, int pos, int len) {
  int block = 0, start = 0;
  if (len <= 0 || !locate(pos, block, start)) return {};
  const std::string& b = rec.Block[static_cast<std::size_t>(block)];
  int n = std::min(len, BlockSize - start);
  return fnTrimRightSpaces(std::string_view(b).substr(static_cast<std::size_t>(start),
                                                      static_cast<std::size_t>(n)));
}

void fnSetStateField(GameContext& ctx, int pos, int len, std::string_view value) {
  fnSetStateField(ctx.StateRecord, pos, len, value);
}

void fnSetStateField(GameContext& ctx, StateField f, std::string_view value) {
  fnSetStateField(ctx.StateRecord, f.pos, f.len, value);
}

std::string fnGetStateField(const GameContext& ctx, int pos, int len) {
  return fnGetStateField(ctx.StateRecord, pos, len);
}

std::string fnGetStateField(const GameContext& ctx, StateField f) {
  return fnGetStateField(ctx.StateRecord, f.pos, f.len);
}

void fnResetSessionCounters(GameContext& ctx) {
  fnSetStateField(ctx, SessionGamesWon, "0000");
  fnSetStateField(ctx, SessionGamesLost, "0000");
}

std::string fnProgramDir(const GameContext& ctx) {
  std::string dir = ctx.paths.programDir().string();
  // An empty directory stays empty rather than becoming a lone "/".
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

}  // namespace pz
