/*
 * Builds the game chooser's folder tree once from fixed tables, and fills each folder's game nodes
 * when that folder is opened. GameFolders keeps a name-sorted copy of the catalogue and a list of
 * the customised games. Type and attribute folders filter that sorted copy, while the selected,
 * favourite and customised folders read their own sources on each fill. fnShowGameDescription asks
 * a GameFolders for a customised game's base game before reading rules words. Image numbers
 * throughout are indexes into fnTreeImageNames, so the table and the numbers must change together.
 */
#include "foundation/game_folders.h"

#include <algorithm>
#include <stdexcept>

#include "foundation/catalogue.h"
#include "foundation/custom_game_rules.h"
#include "foundation/custom_games.h"
#include "foundation/file_io.h"
#include "foundation/ini_file.h"
#include "foundation/rules_words.h"
#include "foundation/settings.h"
#include "foundation/text.h"
#include "foundation/utilities.h"

namespace pz {

namespace {

// One folder of an attribute branch: the games whose rules word `word`
// holds `value`.
struct TAttributeFolder {
  int folderId;
  const char* caption;
  int word;
  int value;
};

// Ids group by branch (-2030xx time, -2040xx difficulty, -2050xx skill, -2060xx chance), and
// captions repeat across branches, so only the id identifies a folder. The value order differs per
// word: for PlayTime 2 is Quick, for WinChance 0 is Very high, matching the level lists in
// fnShowGameDescription.
constexpr std::array<TAttributeFolder, 14> AttributeFolders{{
    {-203010, "Quick", PlayTime, 2},
    {-203020, "Medium", PlayTime, 1},
    {-203030, "Long", PlayTime, 0},
    {-204010, "Easy", Difficulty, 0},
    {-204020, "Medium", Difficulty, 1},
    {-204030, "Hard", Difficulty, 2},
    {-205010, "Skill", SkillOrChance, 0},
    {-205020, "Balanced", SkillOrChance, 1},
    {-205030, "Chance", SkillOrChance, 2},
    {-206010, "Very low", WinChance, 4},
    {-206020, "Low", WinChance, 3},
    {-206030, "Medium", WinChance, 2},
    {-206040, "High", WinChance, 1},
    {-206050, "Very high", WinChance, 0},
}};

// Linear search; nullptr for any id outside the table, which is how fnIsAttributeFolder tells
// attribute folders apart.
const TAttributeFolder* attributeFolder(int id) {
  for (const auto& f : AttributeFolders)
    if (f.folderId == id) return &f;
  return nullptr;
}

// Entries pair with CategoryCaptions by index, and image indexes fnTreeImageNames; for example
// category 12 (Baker's Dozen type) uses image 25, TREE5_BAKERSDOZEN_TYPE.
constexpr std::array<TCategoryFolder, 12> CategoryFolders{{
    {-202005, 12, 25},
    {-202010, 2, 11},
    {-202015, 11, 12},
    {-202020, 3, 13},
    {-202025, 4, 14},
    {-202030, 5, 15},
    {-202035, 6, 16},
    {-202040, 13, 34},
    {-202045, 7, 17},
    {-202050, 8, 18},
    {-202055, 9, 19},
    {-202060, 10, 20},
}};

constexpr std::array<const char*, 12> CategoryCaptions{
    "Baker's Dozen type", "Canfield type", "Fan type",      "Forty Thieves type",
    "FreeCell type",      "Klondike type", "Pairing games", "Row type",
    "Simple games",       "Spider type",   "1 deck games",  "2 decks games"};

TFolderNode folder(int id, std::string caption, int image, int selected,
                   std::vector<TFolderNode> children = {}) {
  TFolderNode n;
  n.id = id;
  n.caption = std::move(caption);
  n.image = image;
  n.selectedImage = selected;
  // A node built with no children is filled on demand; one given children is complete as built.
  n.filledOnDemand = children.empty();
  n.children = std::move(children);
  return n;
}

// Keeps the table's order, so each branch lists its folders in the order AttributeFolders gives
// them.
std::vector<TFolderNode> attributeBranch(int word) {
  std::vector<TFolderNode> items;
  for (const auto& f : AttributeFolders)
    if (f.word == word)
      items.push_back(folder(f.folderId, f.caption, treeimage::FolderClosed, treeimage::FolderOpen));
  return items;
}

// The parts of a SortedGameList line.
std::string sortedName(const std::string& line) { return trimRight(col(line, 1, 50)); }
// Columns follow the layout the constructor builds: 1-50 name, 51-53 category, 54-56 id. A blank
// or non-numeric field gives -1.
int sortedCategory(const std::string& line) { return strToIntDef(trim(col(line, 51, 3)), -1); }
int sortedId(const std::string& line) { return strToIntDef(trim(col(line, 54, 3)), -1); }

TGameNode gameNode(const std::string& line) {
  return {sortedId(line), sortedName(line), fnCategoryImage(sortedCategory(line))};
}

}  // namespace

// The index is the image number: TREE1 is FolderClosed (0), TREE5_CUSTOMIZED_GAMES is Customised
// (23) and TREE5_ROW_TYPE is 34. Inserting a name shifts every later number used in this file.
const std::vector<std::string>& fnTreeImageNames() {
  static const std::vector<std::string> names{
      "TREE1",  "TREE2",  "N_TREE3", "N_TREE4", "N_TREE5", "F_TREE1", "F_TREE2", "S_TREE1",
      "S_TREE2", "D_TREE1", "D_TREE2",
      "TREE5_CANFIELD_TYPE", "TREE5_FAN_TYPE", "TREE5_FORTYTHIEVES_TYPE", "TREE5_FREECELL_TYPE",
      "TREE5_KLONDIKE_TYPE", "TREE5_PAIRING_TYPE", "TREE5_SIMPLEGAMES_TYPE", "TREE5_SPIDER_TYPE",
      "TREE5_1DECK_TYPE", "TREE5_2DECK_TYPE",
      "C_TREE1", "C_TREE2", "TREE5_CUSTOMIZED_GAMES", "TREE5_FAVORITES_GAMES",
      "TREE5_BAKERSDOZEN_TYPE",
      "T_TREE1", "T_TREE2", "I_TREE1", "I_TREE2", "K_TREE1", "K_TREE2", "W_TREE1", "W_TREE2",
      "TREE5_ROW_TYPE"};
  return names;
}

const std::vector<TFolderNode>& fnGameFolderTree() {
  // Built on the first call only. Later calls return the same tree by reference, so it never
  // reflects later changes.
  static const std::vector<TFolderNode> tree = [] {
    std::vector<TFolderNode> types;
    for (std::size_t i = 0; i < CategoryFolders.size(); ++i)
      types.push_back(folder(CategoryFolders[i].folderId, CategoryCaptions[i],
                             treeimage::FolderClosed, treeimage::FolderOpen));
    std::vector<TFolderNode> folders;
    folders.push_back(folder(node::Selected, "Selected games", 5, 6));
    folders.push_back(folder(node::Custom, "Customized games", 21, 22));
    folders.push_back(folder(node::GameType, "Game Type", 9, 10, std::move(types)));
    folders.push_back(folder(node::ByTime, "by Game Time", 26, 27, attributeBranch(PlayTime)));
    folders.push_back(
        folder(node::ByDifficulty, "by Difficulty Level", 28, 29, attributeBranch(Difficulty)));
    folders.push_back(folder(node::BySkill, "by Skill or Chance", 30, 31, attributeBranch(SkillOrChance)));
    folders.push_back(
        folder(node::ByChance, "by Chance of Winning", 32, 33, attributeBranch(WinChance)));
    // The top level holds Favourites and All games, both filled on demand, and Folders list, which
    // comes complete with its children. Inside it, only Selected, Customized and each leaf type or
    // attribute folder wait to be filled.
    return std::vector<TFolderNode>{
        folder(node::Favourites, "Favorite games", 7, 8),
        folder(node::FoldersList, "Folders list", 9, 10, std::move(folders)),
        folder(node::AllGames, "All games (alphabetically)", treeimage::FolderClosed,
               treeimage::FolderOpen)};
  }();
  return tree;
}

const std::array<TCategoryFolder, 12>& fnCategoryFolderTable() { return CategoryFolders; }

// Linear search; the first entry with a matching category wins.
int fnCategoryImage(int category) {
  for (const auto& f : CategoryFolders)
    if (f.category == category) return f.image;
  return treeimage::None;
}

bool fnIsAttributeFolder(int folderId) { return attributeFolder(folderId) != nullptr; }

// For example, id 42 gives "GAME0042".
std::string fnGamePreviewName(int gameId) { return "GAME" + zeroPad(gameId, 4); }

// ---- GameFolders --------------------------------------------------------------

GameFolders::GameFolders(const GameContext& ctx) : ctx_(ctx) {
  // A catalogue entry has its category in columns 1-3, its id in 5-7 and its name from column 11.
  // The rebuilt line puts the padded name first, so a case-insensitive sort orders by name, then
  // category, then id.
  sorted_.reserve(ctx.GameCatalogue.size());
  for (const std::string& e : ctx.GameCatalogue)
    sorted_.push_back(padRight(col(e, 11, 50), 50) + padRight(col(e, 1, 3), 3) + col(e, 5, 3));
  std::stable_sort(sorted_.begin(), sorted_.end(),
                   [](const std::string& a, const std::string& b) { return ilessThan(a, b); });
  // Reads the customised games now, so customGame answers before that folder is ever opened.
  fnFillCustomGamesFolder();
}

std::vector<TGameNode> GameFolders::fnFillFolder(int folderId) {
  switch (folderId) {
    case node::Selected: return fnFillSelectedGamesFolder();
    case node::Favourites: return fnFillFavouritesFolder();
    case node::Custom: return fnFillCustomGamesFolder();
    case node::AllGames: return fnFillAllGamesFolder();
    default:
      // Attribute ids are checked first. Every other id goes to the category filler, which returns
      // nothing for an id not in CategoryFolders.
      if (fnIsAttributeFolder(folderId)) return fnFillAttributeFolder(folderId);
      return fnFillCategoryFolder(folderId);
  }
}

std::vector<TGameNode> GameFolders::fnFillSelectedGamesFolder() const {
  // A games file that is missing or cannot be read gives an empty folder.
  const std::optional<std::string> text = readFile(ctx_.paths.resolve(kGamesFileName));
  if (!text) return {};
  std::vector<std::string> lines;
  for (const std::string& l : fnGamesFileSection(splitLines(*text), "[SectS]")) {
    int id = -1;
    // Each [SectS] line passes through fnRotateChars before parsing. A line that does not give a
    // non-negative integer is skipped.
    if (!tryStrToInt(trim(fnRotateChars(l)), id) || id < 0) continue;
    const std::string name = fnGameNameFromId(ctx_, id);
    if (name.empty()) continue;  // not (or no longer) in the catalogue
    // The name is padded to 50 and followed by the id, so the sort below orders by name and the id
    // is read back from column 51.
    lines.push_back(padRight(name, 50) + std::to_string(id));
  }
  std::stable_sort(lines.begin(), lines.end(),
                   [](const std::string& a, const std::string& b) { return ilessThan(a, b); });
  std::vector<TGameNode> nodes;
  for (const std::string& l : lines) {
    const int id = strToIntDef(col(l, 51, 10), -1);
    nodes.push_back({id, sortedName(l), fnCategoryImage(fnGameCategoryFromId(ctx_, id))});
  }
  return nodes;
}

std::vector<TGameNode> GameFolders::fnFillFavouritesFolder() const {
  std::vector<TGameNode> nodes;
  const std::vector<TFavouriteGame> favourites = fnReadFavouriteGames(ctx_);
  // A negative id is skipped; ids from kFirstCustomGameId upward get the customised picture.
  for (const TFavouriteGame& f : favourites)
    if (f.id >= 0)
      nodes.push_back({f.id, f.name,
                       f.id >= kFirstCustomGameId ? treeimage::Customised : treeimage::Favourite});
  // The message is added only when nothing was read; a list holding only negative ids leaves the
  // folder empty.
  if (favourites.empty())
    nodes.push_back({node::FavouritesMessage, "(Double click to customize)", treeimage::Message});
  return nodes;
}

std::vector<TGameNode> GameFolders::fnFillCustomGamesFolder() {
  // Cleared first, so a failed load leaves no earlier entries for customGame to find.
  custom_.clear();
  TCustomGameList list;
  std::vector<TGameNode> nodes;
  if (fnLoadCustomGameList(ctx_, list)) {
    // Names, Numbers, BaseGames and Overrides are read at the same index, so they must be equally
    // long. An unparsable number or base gives -1.
    for (std::size_t i = 0; i < list.Names.size(); ++i) {
      const int id = strToIntDef(trim(list.Numbers[i]), -1);
      custom_.push_back({id, strToIntDef(trim(list.BaseGames[i]), -1), list.Overrides[i]});
      nodes.push_back({id, trimRight(list.Names[i]), treeimage::Customised});
    }
  }
  if (nodes.empty())
    nodes.push_back({node::CustomMessage, "(How to customize a game)", treeimage::Message});
  return nodes;
}

// Returns the first match in the list from the latest fnFillCustomGamesFolder call, or nullptr
// when the id is absent.
const TCustomGameLine* GameFolders::customGame(int id) const {
  for (const auto& c : custom_)
    if (c.id == id) return &c;
  return nullptr;
}

std::vector<TGameNode> GameFolders::fnFillAllGamesFolder() const {
  std::vector<TGameNode> nodes;
  nodes.reserve(sorted_.size());
  for (const std::string& l : sorted_) nodes.push_back(gameNode(l));
  return nodes;
}

std::vector<TGameNode> GameFolders::fnFillAttributeFolder(int folderId) const {
  const TAttributeFolder* f = attributeFolder(folderId);
  if (!f) return {};
  // A table that cannot be loaded, or a word with no row, yields an empty folder rather than an
  // exception.
  std::shared_ptr<const GameValueTable> table;
  try {
    table = fnLoadGameValueTable(ctx_);
  } catch (const std::runtime_error&) {
    return {};
  }
  const GameValueTable::Row* row = table->find(f->word);
  if (!row) return {};
  std::vector<TGameNode> nodes;
  // Walks the sorted catalogue, so results keep name order; for example, folder -203010 (Quick)
  // lists each game whose PlayTime field is 2.
  for (const std::string& l : sorted_) {
    const int id = sortedId(l);
    int value = 0;
    try {
      value = GameValueTable::valueOfLine(row->line, id);
    } catch (const std::runtime_error&) {
      continue;  // a short row or a field that is not a number: not listed
    }
    if (value == f->value) nodes.push_back(gameNode(l));
  }
  return nodes;
}

std::vector<TGameNode> GameFolders::fnFillCategoryFolder(int folderId) const {
  std::vector<TGameNode> nodes;
  // Every node takes the folder's picture instead of looking its category up again.
  for (const auto& f : CategoryFolders) {
    if (f.folderId != folderId) continue;
    for (const std::string& l : sorted_)
      if (sortedCategory(l) == f.category) nodes.push_back({sortedId(l), sortedName(l), f.image});
  }
  return nodes;
}

// ---- Description ------------------------------------------------------------------

TGameDescription fnShowGameDescription(const GameContext& ctx, const GameFolders& folders,
                                       int id, std::string_view caption) {
  TGameDescription d;
  // A negative id is a folder or message node, so the description keeps game false.
  if (id < 0) return d;
  d.game = true;
  d.lblGameName = std::string(caption);
  int base = id;
  const TCustomGameLine* custom = nullptr;
  // A customised id not found in custom_ keeps base equal to id, so the values are read for that
  // id itself.
  if (id >= kFirstCustomGameId) {
    custom = folders.customGame(id);
    if (custom) base = custom->base;
  }
  // Only w[0] to w[6] are used below; the two -1 entries are never read.
  const auto w = fnReadGameValues(
      ctx, base,
      {PlayTime, Difficulty, WinChance, WinOddsWins, WinOddsGames, NumCards,
       StockPasses, -1, -1});
  const int time = w[0], difficulty = w[1], chance = w[2], won = w[3], played = w[4];
  int passes = w[6];
  // The card count divided by 52 and truncated; for example, 104 cards show "2".
  d.lblDeck = std::to_string(w[5] / 52);
  if (custom) {
    d.lblGameTime = d.lblDiffRules = d.lblDiffWin = "Customized game";
    d.imgGameTime = d.imgDifficult = d.imgWinning = "PROG_DISABLED";
    // Passes the override leaves to the base game are the base game's.
    if (auto p = fnReadCustomOverride(custom->override_).passes) passes = *p;
  } else {
    // Each level's text and the picture shown with it.
    struct Level {
      const char* text;
      const char* picture;
    };
    static const std::array<Level, 3> times{
        {{"Long", "PROG_TIME_LONG"}, {"Medium", "PROG_TIME_MEDIUM"}, {"Quick", "PROG_TIME_QUICK"}}};
    static const std::array<Level, 3> levels{
        {{"Easy", "PROG_DIFF_EASY"}, {"Medium", "PROG_DIFF_MEDIUM"}, {"Hard", "PROG_DIFF_HARD"}}};
    static const std::array<Level, 5> chances{{{"Very high", "PROG_CHAN_VERYHIGH"},
                                               {"High", "PROG_CHAN_HIGH"},
                                               {"Medium", "PROG_CHAN_MEDIUM"},
                                               {"Low", "PROG_CHAN_LOW"},
                                               {"Very low", "PROG_CHAN_VERYLOW"}}};
    // A value outside a list gives no text and leaves the picture as it was.
    auto show = [](const auto& list, int v, std::string& text, std::string& picture) {
      const bool known = v >= 0 && v < static_cast<int>(list.size());
      text = known ? list[static_cast<std::size_t>(v)].text : "";
      picture = known ? list[static_cast<std::size_t>(v)].picture : "";
    };
    show(times, time, d.lblGameTime, d.imgGameTime);
    show(levels, difficulty, d.lblDiffRules, d.imgDifficult);
    show(chances, chance, d.lblDiffWin, d.imgWinning);
    // The odds are appended only when games were played; for example, chance 2 with 3 won of 10
    // gives "Medium (about 3 in 10)".
    if (played != 0)
      d.lblDiffWin += " (about " + std::to_string(won) + " in " + std::to_string(played) + ")";
  }
  d.lblRedeal = fnPassesText(passes);
  // The preview shows the base game, so a customised game shows the picture of the game it
  // changes.
  d.previewId = base;
  return d;
}

}  // namespace pz
