#include "foundation/custom_games.h"

#include <algorithm>
#include <optional>

#include "foundation/file_io.h"
#include "foundation/text.h"

namespace pz {

namespace {

// One block of the file: its head and its override line ("" when missing).
struct Block {
  const std::string* head;
  std::string override_;
};

std::optional<std::vector<std::string>> readLines(const GameContext& ctx) {
  std::string fault;
  return fnReadCustomGameLines(ctx, fault);
}

// Every block head present (line 1, 31, 61, ... while the line exists).
std::vector<Block> blocks(const std::vector<std::string>& lines) {
  std::vector<Block> out;
  for (std::size_t i = 1; i < lines.size(); i += kCustomGameBlockLines)
    out.push_back({&lines[i], i + 1 < lines.size() ? lines[i + 1] : std::string()});
  return out;
}

int headId(std::string_view head) { return strToIntDef(trim(col(head, 1, 4)), 0); }
std::string headName(std::string_view head) { return trimRight(col(head, 5, 50)); }

}  // namespace

std::optional<std::vector<std::string>> fnReadCustomGameLines(const GameContext& ctx,
                                                              std::string& fault) {
  fault.clear();
  std::string why;
  std::optional<std::string> text = readFile(ctx.paths.resolve(kCustomGamesFileName), &why);
  if (!text) {
    if (!why.empty())
      fault = why + "\rThe customised games cannot be played, added or deleted until it can be read.";
    return std::nullopt;
  }
  return splitLines(*text);
}

std::string fnCustomGamesFault(const GameContext& ctx) {
  std::string fault;
  fnReadCustomGameLines(ctx, fault);
  return fault;
}

bool fnLoadCustomGameList(const GameContext& ctx, TCustomGameList& list) {
  list = {};
  auto lines = readLines(ctx);
  if (!lines) return false;
  std::vector<std::string> items;
  for (const auto& b : blocks(*lines)) {
    const std::string& h = *b.head;
    items.push_back(padRight(col(h, 5, 50), 50) + padRight(col(h, 1, 4), 4) +
                    padRight(col(h, 55, 4), 4) + padRight(col(b.override_, 1, 7), 7));
  }
  std::stable_sort(items.begin(), items.end(),
                   [](const std::string& a, const std::string& b) { return ilessThan(a, b); });
  for (const auto& it : items) {
    list.Names.push_back(it.substr(0, 50));
    list.Numbers.push_back(it.substr(50, 4));
    list.BaseGames.push_back(it.substr(54, 4));
    list.Overrides.push_back(it.substr(58, 7));
  }
  return true;
}

int fnNextFreeCustomGameId(const GameContext& ctx) {
  auto lines = readLines(ctx);
  if (!lines) return kFirstCustomGameId;
  return fnNextFreeCustomGameId(*lines);
}

int fnNextFreeCustomGameId(const std::vector<std::string>& lines) {
  std::vector<bool> taken(kNoFreeCustomGameId - kFirstCustomGameId, false);
  for (const auto& b : blocks(lines)) {
    int id = headId(*b.head);
    if (id >= kFirstCustomGameId && id < kNoFreeCustomGameId) taken[id - kFirstCustomGameId] = true;
  }
  auto it = std::find(taken.begin(), taken.end(), false);
  return kFirstCustomGameId + static_cast<int>(it - taken.begin());
}

void fnReadCustomGameRules(const GameContext& ctx, int id, int& Base, std::string& Override) {
  Base = -1;
  auto lines = readLines(ctx);
  if (!lines) return;
  for (const auto& b : blocks(*lines)) {
    if (headId(*b.head) != id) continue;
    Base = strToIntDef(trim(col(*b.head, 55, 4)), -1);
    Override = b.override_;
    return;
  }
}

int fnCustomGameIdFromName(const GameContext& ctx, std::string_view name) {
  auto lines = readLines(ctx);
  if (!lines) return -1;
  std::string wanted = trimRight(name);
  for (const auto& b : blocks(*lines))
    if (headName(*b.head) == wanted) return headId(*b.head);
  return -1;
}

std::string fnCustomGameNameFromId(const GameContext& ctx, int id) {
  auto lines = readLines(ctx);
  if (!lines) return {};
  for (const auto& b : blocks(*lines))
    if (headId(*b.head) == id) return headName(*b.head);
  return {};
}

TCustomOverride fnReadCustomOverride(std::string_view line) {
  TCustomOverride o;
  int deal = 0, passes = 0;
  if (tryStrToInt(trimLeft(col(line, 1, 3)), deal)) {
    o.deal = deal;
    if (tryStrToInt(trimLeft(col(line, 4, 3)), passes)) o.passes = passes;
  }
  const std::string c = col(line, 7, 1);
  if (c == "1" || c == "2" || c == "3") o.emptyRule = c[0];
  return o;
}

}  // namespace pz
