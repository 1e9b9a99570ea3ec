#include "foundation/custom_games.h"

#include <algorithm>
#include <optional>

#include "foundation/file_io.h"
#include "foundation/text.h"

namespace pz {

namespace {

// Walks the block heads of the file's lines (line 1, 31, 61, ... while the
// line exists): f(head, override) for each, the override "" when the lines
// end at the head, until f returns false. `next(line)` gives the lines in
// turn, false at the end; only the heads and overrides are looked at.
template <typename Next, typename F>
void walkBlocks(Next next, F f) {
  std::string_view line;
  if (!next(line)) return;  // the header
  for (;;) {
    std::string_view head;
    if (!next(head)) return;
    std::string_view override_;
    const bool more = next(override_);
    if (!f(head, more ? override_ : std::string_view())) return;
    for (int i = 2; i < kCustomGameBlockLines; ++i)
      if (!next(line)) return;
  }
}

// The file's text; nothing when it is missing or, with `fault` set to the
// text of fnCustomGamesFault, when it cannot be read.
std::optional<std::string> readCustomGamesText(const GameContext& ctx, std::string& fault) {
  fault.clear();
  std::string why;
  std::optional<std::string> text =
      readFile(ctx.paths.resolve(kCustomGamesFileName), CustomGamesFileKind, &why);
  if (!text && !why.empty())
    fault = why + "\rThe customised games cannot be played, added or deleted until it can be read.";
  return text;
}

// Walks the blocks of the file as walkBlocks does; false when it is
// missing or cannot be read. Its text is walked line by line, never split
// into lines whole.
template <typename F>
bool forEachBlock(const GameContext& ctx, F f) {
  std::string fault;
  const std::optional<std::string> text = readCustomGamesText(ctx, fault);
  if (!text) return false;
  LineCursor cursor(*text);
  walkBlocks([&](std::string_view& l) { return cursor.next(l); }, f);
  return true;
}

int headId(std::string_view head) { return strToIntDef(trim(col(head, 1, 4)), 0); }
std::string headName(std::string_view head) { return trimRight(col(head, 5, 50)); }

}  // namespace

std::optional<std::vector<std::string>> fnReadCustomGameLines(const GameContext& ctx,
                                                              std::string& fault) {
  std::optional<std::string> text = readCustomGamesText(ctx, fault);
  if (!text) return std::nullopt;
  return splitLines(*text);
}

std::string fnCustomGamesFault(const GameContext& ctx) {
  std::string fault;
  readCustomGamesText(ctx, fault);
  return fault;
}

bool fnLoadCustomGameList(const GameContext& ctx, TCustomGameList& list) {
  list = {};
  std::vector<std::string> items;
  const bool read = forEachBlock(ctx, [&](std::string_view h, std::string_view override_) {
    items.push_back(padRight(col(h, 5, 50), 50) + padRight(col(h, 1, 4), 4) +
                    padRight(col(h, 55, 4), 4) + padRight(col(override_, 1, 7), 7));
    return true;
  });
  if (!read) return false;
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

namespace {

// The lowest id from 8000 that no head of the blocks carries.
template <typename Walk>
int nextFreeId(Walk walk) {
  std::vector<bool> taken(kNoFreeCustomGameId - kFirstCustomGameId, false);
  walk([&](std::string_view head, std::string_view) {
    int id = headId(head);
    if (id >= kFirstCustomGameId && id < kNoFreeCustomGameId) taken[id - kFirstCustomGameId] = true;
    return true;
  });
  auto it = std::find(taken.begin(), taken.end(), false);
  return kFirstCustomGameId + static_cast<int>(it - taken.begin());
}

}  // namespace

int fnNextFreeCustomGameId(const GameContext& ctx) {
  return nextFreeId([&](auto f) { forEachBlock(ctx, f); });
}

int fnNextFreeCustomGameId(const std::vector<std::string>& lines) {
  return nextFreeId([&](auto f) {
    std::size_t i = 0;
    walkBlocks(
        [&](std::string_view& l) {
          if (i >= lines.size()) return false;
          l = lines[i++];
          return true;
        },
        f);
  });
}

void fnReadCustomGameRules(const GameContext& ctx, int id, int& Base, std::string& Override) {
  Base = -1;
  forEachBlock(ctx, [&](std::string_view head, std::string_view override_) {
    if (headId(head) != id) return true;
    Base = strToIntDef(trim(col(head, 55, 4)), -1);
    Override = override_;
    return false;
  });
}

int fnCustomGameIdFromName(const GameContext& ctx, std::string_view name) {
  const std::string wanted = trimRight(name);
  int found = -1;
  forEachBlock(ctx, [&](std::string_view head, std::string_view) {
    if (headName(head) != wanted) return true;
    found = headId(head);
    return false;
  });
  return found;
}

std::string fnCustomGameNameFromId(const GameContext& ctx, int id) {
  std::string found;
  forEachBlock(ctx, [&](std::string_view head, std::string_view) {
    if (headId(head) != id) return true;
    found = headName(head);
    return false;
  });
  return found;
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
