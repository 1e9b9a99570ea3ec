// What the Customize dialog shows and writes, without any window: the
// options it edits as loaded from the state record and CFG.DAT, the rules
// that turn its controls into option values (card type, back, background,
// speed), the nine look fields that Apply previews, and the write of OK.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/context.h"
#include "foundation/state_record.h"

namespace pz {

// ---- Card types ------------------------------------------------------------
// Types 1-5 are the five face sets at the large size, type 6 set 3 at the
// middle size, type 7 set 3 at the small size (it has no sample to click).
inline constexpr int CardTypeCount = 7;
// "001B".."005B", "003M", "003L" for 1..7; "" otherwise.
std::string_view fnCardTypeText(int index);
// The sample marked for a face set and size: 6 for set 3 at "M", otherwise
// the set's number 1..5 (whatever the size), 0 for anything else.
int fnMarkedCardSample(std::string_view deck, std::string_view size);

// ---- Speed ---------------------------------------------------------------
// Slider positions 1 (slow) .. 5 (fast) and the flight speeds they stand for.
int fnPositionToSpeed(int position);
// The position of a speed; a speed none of the five has the position of
// the nearest one (the first of two as near).
int fnSpeedToPosition(int speed);

// ---- Backs and backgrounds -------------------------------------------------
// The back OK and Apply store: "006" for a card type of another size than
// "B"; else the selected back (a node value above 0), 3 digits; else current.
std::string fnBackRule(std::string_view cardType, int backNode, const std::string& current);

// A custom colour of pure black is stored as this near-black: a stored 0
// means "no colour chosen" and reads back as the default colour.
inline constexpr int StoredBlack = 0x010101;

// The four background fields from the value of the selected background
// node: 0 or less the default background, 1 the custom colour, 2..1000 a
// picture, above 1000 a fixed colour (the value itself, 0x00BBGGRR).
struct BackgroundFields {
  std::string bitmap;  // BackgroundBitmap / Background_bmp
  std::string def;     // BackgroundDefault / Background_def, "Y"/"N"
  int fixedColour = 0;  // BackgroundFixedColour / Background_Fixed_Col
  int colour = 0;       // BackgroundColour / Background_Col
};
BackgroundFields fnBackgroundRule(int nodeValue, int customColour);
// The node value the background tree selects for the stored fields: the
// background the table shows for them (a picture before a fixed colour).
int fnBackgroundNodeOf(std::string_view def, int fixedColour, std::string_view bitmap);

// ---- The trees' nodes ----------------------------------------------------------
struct TreeNode {
  std::string_view text;
  int value;  // 0 for a folder
  std::vector<TreeNode> children;
};
// The card-back tree and the background tree, folders first as shown.
const std::vector<TreeNode>& fnCardBackTree();
const std::vector<TreeNode>& fnBackgroundTree();

// ---- Sounds ----------------------------------------------------------------
struct SoundItem {
  std::string_view caption;
  std::string_view key;
  StateField field;
  std::string_view preview;  // the sound played by the play button
};
// The 18 sounds of the list, in the list's order.
std::span<const SoundItem> fnSoundItems();
inline constexpr int SoundItemCount = 18;

// ---- The dialog's values ------------------------------------------------------
struct PreferencesModel {
  // General.
  bool toolBarLarge = false, toolBarFlat = true, showTime = true, showScore = true,
       showToolTips = true, winningAnimation = true, vertScrollBar = true, showPilesSize = true;
  int pointerSet = 11;
  bool confirmExit = false, confirmQuitGame = true, confirmHiScores = true, tipsAtStart = false;
  int undoMode = 0;  // 0 unlimited, 1 one step, 2 off
  // Cards: the face set and size, changed only by clicking a sample.
  std::string cardType = "001B";
  bool randomCard = false;
  // Decks: the selected back node's value (0: a folder or nothing).
  int backNode = 0;
  bool randomDeck = false;
  // Backgrounds: the selected node's value, nothing when no node is selected.
  std::optional<int> backgroundNode;
  int customColour = 0;
  bool fade = true, randomBackground = false;
  std::string customizedBackground;
  // Animations; speed is the stored flight speed, changed by the slider.
  bool shadowed = true, animated = true, irregularPiles = false, automaticFaceUp = true,
       dealAnimation = true, redealAnimation = true;
  int speed = 10;
  // Sounds: "Disable all sounds" and the item switches in fnSoundItems order.
  bool soundsDisabled = false;
  std::array<bool, SoundItemCount> sounds{};
};

// The values the dialog opens with: the state record, and the keys only
// CFG.DAT holds (Customized_Background, ToolBar_Large, ToolBar_Flat,
// ConfirmQuit, Tips_StartUp).
PreferencesModel fnLoadPreferencesModel(const GameContext& ctx);

// The nine look fields Apply previews and Cancel restores.
class PreviewFields {
 public:
  static PreviewFields save(const GameContext& ctx);
  void restore(GameContext& ctx) const;

 private:
  std::array<std::string, 9> values_;
};
// Sets the nine look fields from the model (card type, fade, back rule,
// background rule when a node is selected, irregular piles).
void fnApplyPreviewFields(GameContext& ctx, const PreferencesModel& m);

// What OK writes to [Preference], in the order it writes it, once the look
// fields have been set (fnApplyPreviewFields).
std::vector<std::pair<std::string, std::string>> fnPreferencePairs(const GameContext& ctx,
                                                                   const PreferencesModel& m);
// OK: sets the look fields, writes every key in one rewrite of CFG.DAT
// (IniFileError when it cannot be written, the state then unchanged) and
// mirrors each key into its state field.
void fnSavePreferencesModel(GameContext& ctx, const PreferencesModel& m);

}  // namespace pz
