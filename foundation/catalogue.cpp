/*
 * Reads GAMES.DAT for two uses. fnLoadGameCatalogue unscrambles the visible [Sect1] lines into
 * ctx.GameCatalogue, which the name, id, category and list lookups then scan. fnLoadGameValueTable
 * parses [Sect2] into a GameValueTable that stays on the context until the file's stamp changes.
 * The value readers go through that table: they find a rules word's row by number and cut one
 * game's fixed-width field out of it. Customised games (ids from kFirstCustomGameId) are answered
 * by the custom_games functions, or read through their base game's column.
 */
#include "foundation/catalogue.h"

#include <algorithm>

#include "foundation/custom_games.h"
#include "foundation/file_io.h"
#include "foundation/settings.h"
#include "foundation/text.h"
#include "foundation/utilities.h"

namespace pz {

namespace {

// Layout of a [Sect2] value field: 10 characters wide, with fields 11 apart (so one column lies
// between them), and game 0 at column 17. kNoValue marks a slot that was not read.
constexpr int kValueWidth = 10;
constexpr int kValueStride = 11;
constexpr int kFirstValueColumn = 17;
constexpr int kNoValue = -99;

bool isBlankLine(std::string_view s) { return trimRight(s).empty(); }

// The catalogue entry for an id: the entry at index = id when it carries
// that id, else the first entry with it; null when none.
const std::string* findEntry(const GameContext& ctx, int id) {
  const auto& cat = ctx.GameCatalogue;
  if (id < 0) return nullptr;
  // Fast path for a catalogue with no hidden or missing ids, where entry n holds id n. Otherwise
  // the linear scan below finds the first match.
  if (static_cast<std::size_t>(id) < cat.size() && fnCatalogueEntryId(cat[id]) == id) return &cat[id];
  for (const auto& e : cat)
    if (fnCatalogueEntryId(e) == id) return &e;
  return nullptr;
}

}  // namespace

std::vector<std::string> fnGamesFileSection(const std::vector<std::string>& lines,
                                            std::string_view header) {
  std::vector<std::string> out;
  // Hands the work to fnGetIniSection, which fills `out`. This wrapper only gives it a by-value
  // return.
  fnGetIniSection(out, lines, header);
  return out;
}

// ---- Rules table -----------------------------------------------------------

GameValueTable GameValueTable::fromSectionLines(const std::vector<std::string>& sect2) {
  GameValueTable t;
  t.rows_.reserve(sect2.size());
  for (const auto& l : sect2) {
    if (isBlankLine(l)) continue;
    Row r;
    int w = 0;
    // A row whose columns 1-4 are not a number is still kept in rows_, but it gets no byWord_
    // entry, so find() never returns it. column() throws on such a row through wordOfLine.
    if (tryStrToInt(trim(col(l, 1, 4)), w)) r.word = w;
    r.line = l;
    // A repeated word number overwrites the earlier index, so find() gives the last row with that
    // number.
    if (r.word) t.byWord_[*r.word] = t.rows_.size();
    t.rows_.push_back(std::move(r));
  }
  return t;
}

GameValueTable GameValueTable::fromFileText(std::string_view text) {
  return fromSectionLines(fnGamesFileSection(splitLines(text), "[Sect2]"));
}

const GameValueTable::Row* GameValueTable::find(int word) const {
  auto it = byWord_.find(word);
  return it == byWord_.end() ? nullptr : &rows_[it->second];
}

int GameValueTable::value(int word, int game) const {
  const Row* r = find(word);
  // A word with no row reads 0, not an error. A field that is there but not a number still throws
  // from valueOfLine.
  return r ? valueOfLine(r->line, game) : 0;
}

int GameValueTable::wordOfLine(std::string_view line) { return strToInt(trim(col(line, 1, 4))); }

int GameValueTable::valueOfLine(std::string_view line, int game) {
  if (game < 0) throw ConversionError("");
  // Game 2, for example: from = 17 + 11 * 2 = 39, so the field is columns 39-48. It is computed in
  // long so a large game number cannot overflow int before the bounds check.
  long from = kFirstValueColumn + static_cast<long>(kValueStride) * game;
  // A start just past the end is not caught here; it yields an empty field, which the strict
  // conversion rejects.
  if (from > static_cast<long>(line.size())) throw ConversionError("");
  std::string field = trimRight(fnRotateChars(col(line, static_cast<int>(from), kValueWidth)));
  return strToInt(field);
}

const std::vector<GameValueTable::Cell>& GameValueTable::column(int game) const {
  auto it = columns_.find(game);
  if (it != columns_.end()) return it->second;
  std::vector<Cell> cells;
  cells.reserve(rows_.size());
  for (const auto& row : rows_) {
    const int value = valueOfLine(row.line, game);
    cells.push_back({wordOfLine(row.line), value});
  }
  // The cells are only stored once every row has converted, so a throw leaves no partial column
  // behind. std::map nodes do not move, so the returned reference stays valid as more games are
  // added.
  return columns_.emplace(game, std::move(cells)).first->second;
}

std::shared_ptr<const GameValueTable> fnLoadGameValueTable(const GameContext& ctx) {
  // The file is read and parsed again only when it is another file or has
  // changed since it was parsed; asking the file system costs next to
  // nothing, reading 300 KB on every table set-up did not.
  if (ctx.GamesTableCache) {
    // Checks the stamp of the file the cached table came from. A file that has vanished gives no
    // stamp and falls through to a fresh read.
    const auto stamp = fileStamp(ctx.GamesTableFile);
    if (stamp && *stamp == ctx.GamesTableStamp) return ctx.GamesTableCache;
  }
  auto path = ctx.paths.resolve(kGamesFileName);
  // The stamp is taken before reading and again after. Comparing the two detects a write that
  // happened during the read.
  const auto stamp = fileStamp(path);
  auto text = readFile(path);
  if (!text) throw GamesFileError(path.string());
  auto table = std::make_shared<const GameValueTable>(
      GameValueTable::fromSectionLines(fnGamesFileSection(splitLines(*text), "[Sect2]")));
  // A file changed while it was read, or changed too recently to tell, gets
  // no stamp, so it is read again next time.
  const auto after = fileStamp(path);
  const bool same = after && stamp && *after == *stamp && stampSettled(*after);
  ctx.GamesTableCache = table;
  ctx.GamesTableFile = path;
  ctx.GamesTableStamp = same ? *after : FileStamp{};
  return table;
}

// ---- Catalogue -------------------------------------------------------------

CatalogueLoadResult fnLoadGameCatalogue(GameContext& ctx) {
  // Cleared first, so a failed read leaves an empty catalogue rather than a stale one.
  ctx.GameCatalogue.clear();
  auto path = ctx.paths.resolve(kGamesFileName);
  std::string why;
  auto text = readFile(path, &why);
  if (!text) return {false, path.string(), why};
  for (const auto& l : fnGamesFileSection(splitLines(*text), "[Sect1]")) {
    if (l.empty()) continue;  // not a game: no name, no number
    std::string plain = fnRotateChars(l);
    // Column 8 is tested on the unscrambled text; a "9" there hides the game.
    if (col(plain, 8, 1) == "9") continue;
    ctx.GameCatalogue.push_back(std::move(plain));
  }
  return {};
}

std::string fnNoGamesInCatalogueText(const std::string& file) {
  return "The game catalogue " + file + " holds no games: it is empty or damaged.\r" +
         kGoodCatalogueText;
}

int fnCatalogueEntryId(std::string_view entry) {
  return strToIntDef(trim(col(entry, 5, 3)), -1);
}

int fnCatalogueEntryCategory(std::string_view entry) {
  return strToIntDef(trim(col(entry, 1, 3)), -1);
}

std::string fnCatalogueEntryName(std::string_view entry) { return trimRight(col(entry, 11, 50)); }

int fnGameIdFromName(const GameContext& ctx, std::string_view name) {
  std::string wanted = trimRight(name);
  for (const auto& e : ctx.GameCatalogue)
    if (fnCatalogueEntryName(e) == wanted) return fnCatalogueEntryId(e);
  // A catalogue name wins over a customised game with the same name. When neither matches, the
  // fallback's own result is returned.
  return fnCustomGameIdFromName(ctx, wanted);
}

std::string fnGameNameFromId(const GameContext& ctx, int id) {
  if (id >= kFirstCustomGameId) return fnCustomGameNameFromId(ctx, id);
  const std::string* e = findEntry(ctx, id);
  return e ? fnCatalogueEntryName(*e) : std::string();
}

int fnGameCategoryFromId(const GameContext& ctx, int id) {
  // Customised games all share category 800, which fnGameCategoryKey maps to
  // TREE5_CUSTOMIZED_GAMES.
  if (id >= kFirstCustomGameId) return 800;
  const std::string* e = findEntry(ctx, id);
  return e ? fnCatalogueEntryCategory(*e) : -1;
}

std::string fnGameCategoryKey(const GameContext& ctx, int category) {
  switch (category) {
    case 2: return "TREE5_CANFIELD_TYPE";
    case 3: return "TREE5_FORTYTHIEVES_TYPE";
    case 4: return "TREE5_FREECELL_TYPE";
    case 5: return "TREE5_KLONDIKE_TYPE";
    case 6: return "TREE5_PAIRING_TYPE";
    case 7: return "TREE5_SIMPLEGAMES_TYPE";
    case 8: return "TREE5_SPIDER_TYPE";
    case 9: return "TREE5_1DECK_TYPE";
    case 10: return "TREE5_2DECK_TYPE";
    case 11: return "TREE5_FAN_TYPE";
    case 12: return "TREE5_BAKERSDOZEN_TYPE";
    case 13: return "TREE5_ROW_TYPE";
    case 800: return "TREE5_CUSTOMIZED_GAMES";
    default: break;
  }
  ctx.svc.ui->info("GameCategory not found (" + std::to_string(category) + ")");
  return {};
}

std::vector<std::string> fnBuildGameList(const GameContext& ctx) {
  std::vector<std::string> list;
  list.reserve(ctx.GameCatalogue.size());
  // Catalogue names go in as the full 50 columns, trailing blanks included. Customised names are
  // trimmed.
  for (const auto& e : ctx.GameCatalogue) list.push_back(col(e, 11, 50));
  TCustomGameList custom;
  if (fnLoadCustomGameList(ctx, custom))
    for (const auto& n : custom.Names) list.push_back(trimRight(n));
  // The sort is stable, so names that compare equal ignoring case keep their insertion order,
  // catalogue entries before customised ones.
  std::stable_sort(list.begin(), list.end(),
                   [](const std::string& a, const std::string& b) { return ilessThan(a, b); });
  return list;
}

int fnIndexOfGame(const std::vector<std::string>& items, std::string_view name) {
  std::string wanted = trimRight(name);
  for (std::size_t i = 0; i < items.size(); ++i)
    if (trimRight(items[i]) == wanted) return static_cast<int>(i);
  return -1;
}

GameListChoice fnGameListChoice(const GameContext& ctx, int id) {
  GameListChoice c;
  c.items = fnBuildGameList(ctx);
  if (id >= 0) {
    std::string name = fnGameNameFromId(ctx, id);
    // An id that no longer resolves to a name leaves selected at -1.
    if (!name.empty()) c.selected = fnIndexOfGame(c.items, name);
  }
  return c;
}

// ---- Value readers ---------------------------------------------------------

std::array<int16_t, 9> fnReadGameValues(const GameContext& ctx, int game,
                                        const std::array<int, 9>& rows) {
  std::array<int16_t, 9> out;
  out.fill(kNoValue);
  // A customised game has no column of its own: it reads its base game's.
  if (game >= kFirstCustomGameId) {
    int base = -1;
    std::string ovr;
    // base starts at -1 and, for a customised game without a record, reaches the check below as
    // -1, which leaves every slot at -99.
    fnReadCustomGameRules(ctx, game, base, ovr);
    game = base;
  }
  if (game < 0) return out;
  // When every slot is negative there is nothing to read, so GAMES.DAT is not opened or parsed at
  // all.
  if (std::none_of(rows.begin(), rows.end(), [](int r) { return r >= 0; })) return out;
  auto table = fnLoadGameValueTable(ctx);
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i] >= 0) out[i] = toInt16(table->value(rows[i], game));
  return out;
}

std::vector<std::string> fnListGameValuePairs(const GameContext& ctx, int rowA, int rowB) {
  std::vector<std::string> list;
  auto table = fnLoadGameValueTable(ctx);
  list.reserve(ctx.GameCatalogue.size());
  for (const auto& e : ctx.GameCatalogue) {
    // Unlike fnCatalogueEntryId, this conversion is strict, so an entry whose id is not a number
    // throws instead of reading game -1.
    int game = strToInt(trim(col(e, 5, 3)));
    // zeroPad(-5, 10), for example, gives "-000000005", so each pair is always 20 characters when
    // both values fit in 10.
    list.push_back(zeroPad(table->value(rowA, game), 10) + zeroPad(table->value(rowB, game), 10));
  }
  return list;
}

std::vector<TFavouriteGame> fnReadFavouriteGames(const GameContext& ctx) {
  std::vector<TFavouriteGame> out;
  const std::vector<std::string> stored = fnReadFavouriteNames(fnOpenSettings(ctx));
  if (stored.empty()) return out;
  std::map<std::string, int> custom;
  TCustomGameList list;
  if (fnLoadCustomGameList(ctx, list))
    for (std::size_t i = 0; i < list.Names.size(); ++i)
      custom.emplace(trimRight(list.Names[i]), strToIntDef(trim(list.Numbers[i]), -1));
  for (const std::string& s : stored) {
    TFavouriteGame f{trimRight(s), -1};
    for (const auto& e : ctx.GameCatalogue)
      if (fnCatalogueEntryName(e) == f.name) {
        f.id = fnCatalogueEntryId(e);
        break;
      }
    // The customised lookup runs only when no catalogue entry has that name, matching the
    // precedence in fnGameIdFromName.
    if (f.id < 0)
      if (auto it = custom.find(f.name); it != custom.end()) f.id = it->second;
    out.push_back(std::move(f));
  }
  return out;
}

}  // namespace pz
