// The game chooser's tree without its widgets: the folders and their node
// ids, what each folder holds once it is opened, and what the description
// panel shows for the selected node.
//
// Node ids: a game node carries its game id (customised games from 8000);
// folders and message nodes carry the negative ids below. Every folder that
// is filled on demand holds one placeholder child (id -1) until it is opened.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/context.h"

namespace pz {

namespace node {
inline constexpr int Placeholder = -1;
inline constexpr int FavouritesMessage = -2;  // "(Double click to customize)"
inline constexpr int CustomMessage = -3;      // "(How to customize a game)"
inline constexpr int Favourites = -10;
inline constexpr int FoldersList = -20;
inline constexpr int AllGames = -30;
inline constexpr int Selected = -2010;
inline constexpr int GameType = -2020;
inline constexpr int ByTime = -2030;
inline constexpr int ByDifficulty = -2040;
inline constexpr int BySkill = -2050;
inline constexpr int ByChance = -2060;
inline constexpr int Custom = -2070;
}  // namespace node

// Pictures of the tree's image list (index = image number).
namespace treeimage {
inline constexpr int None = -1;
inline constexpr int FolderClosed = 0, FolderOpen = 1, Message = 4;
inline constexpr int Customised = 23, Favourite = 24;
}  // namespace treeimage

// The resource names of the tree's pictures, in image-number order.
const std::vector<std::string>& fnTreeImageNames();

// A node of the tree as it stands before any folder is opened.
struct TFolderNode {
  int id = 0;
  std::string caption;
  int image = treeimage::None, selectedImage = treeimage::None;
  bool filledOnDemand = false;  // holds the placeholder until opened
  std::vector<TFolderNode> children;
};
const std::vector<TFolderNode>& fnGameFolderTree();

// The twelve type folders: folder id, catalogue category, picture.
struct TCategoryFolder {
  int folderId;
  int category;
  int image;
};
const std::array<TCategoryFolder, 12>& fnCategoryFolderTable();
// The picture of a category's games; treeimage::None when not in the table.
int fnCategoryImage(int category);

// One game node a filler adds. A node without picture (a category outside
// the table) is never the one selected for a remembered game.
struct TGameNode {
  int id = 0;
  std::string caption;
  int image = treeimage::None;
};

// A customised game as the chooser keeps it: its base game and override.
struct TCustomGameLine {
  int id = -1;
  int base = -1;
  std::string override_;
};

class GameFolders {
 public:
  // Sorts the catalogue once (name, category, id) and reads the customised
  // games.
  explicit GameFolders(const GameContext& ctx);

  // The nodes of a folder when it is opened (dispatch by the folder's id;
  // an id no filler knows is treated as a type folder and gets nothing).
  std::vector<TGameNode> fnFillFolder(int folderId);
  std::vector<TGameNode> fnFillSelectedGamesFolder() const;
  // No [Favourite Games] Game000 at all: the message node; a name that is no
  // longer a game is left out.
  std::vector<TGameNode> fnFillFavouritesFolder() const;
  // Rereads the customised games; none: the message node.
  std::vector<TGameNode> fnFillCustomGamesFolder();
  std::vector<TGameNode> fnFillAllGamesFolder() const;
  // A game whose attribute field is missing, short or not a number is left
  // out; customised games never appear here.
  std::vector<TGameNode> fnFillAttributeFolder(int folderId) const;
  std::vector<TGameNode> fnFillCategoryFolder(int folderId) const;

  // Name padded to 50 + category (3) + id (3), sorted.
  const std::vector<std::string>& SortedGameList() const { return sorted_; }
  const std::vector<TCustomGameLine>& CustomGameLines() const { return custom_; }
  const TCustomGameLine* customGame(int id) const;

 private:
  const GameContext& ctx_;
  std::vector<std::string> sorted_;
  std::vector<TCustomGameLine> custom_;
};

bool fnIsAttributeFolder(int folderId);

// What the description panel shows for the selected node.
struct TGameDescription {
  bool game = false;  // false: a folder or message node (the logo shows)
  std::string lblGameName, lblGameTime, lblDiffRules, lblDiffWin, lblDeck, lblRedeal;
  // Resource pictures; "" leaves the picture as it was.
  std::string imgGameTime, imgDifficult, imgWinning;
  int previewId = -1;  // the game whose preview shows (a customised game's base)
};
// Reads the base game's rules words; throws GamesFileError / ConversionError.
TGameDescription fnShowGameDescription(const GameContext& ctx, const GameFolders& folders,
                                       int id, std::string_view caption);

// The preview picture's resource name: "GAME" + the id in 4 digits.
std::string fnGamePreviewName(int gameId);

}  // namespace pz
