#include "foundation/preferences_model.h"

#include <cstdlib>

#include "foundation/ini_file.h"
#include "foundation/settings.h"
#include "foundation/text.h"

namespace pz {

namespace {

constexpr std::array<std::string_view, CardTypeCount> CardTypes{"001B", "002B", "003B", "004B",
                                                                 "005B", "003M", "003L"};
constexpr std::array<int, 5> Speeds{50, 25, 10, 3, 0};

constexpr std::array<SoundItem, SoundItemCount> Sounds{{
    {"About form", pref::Sounds_About, SoundAbout, "About"},
    {"Autoplay move", pref::Sounds_Autoplay, SoundAutoplay, "Autoplay"},
    {"Card down", pref::Sounds_CardDown, SoundCardDown, "Card_down"},
    {"Card up", pref::Sounds_CardUp, SoundCardUp, "Card_up"},
    {"Enter Hi-Scores", pref::Sounds_NewHiScores, SoundNewHiScores, "Scores"},
    {"Face up", pref::Sounds_FaceUp, SoundFaceUp, "Face_up"},
    {"Game won", pref::Sounds_GameWon, SoundGameWon, "Won"},
    {"Hi-Scores form", pref::Sounds_HiScores, SoundHiScores, "Hi-Scor"},
    {"New game", pref::Sounds_NewGame, SoundNewGame, "New"},
    {"Pairing", pref::Sounds_Pairing, SoundPairing, "Pairing"},
    {"Play on foundation", pref::Sounds_Foundation, SoundFoundation, "Foundation"},
    {"Play on tableau", pref::Sounds_Tableau, SoundTableau, "Tableau"},
    {"Redeal", pref::Sounds_Redeal, SoundRedeal, "Redeal"},
    {"Redo", pref::Sounds_Redo, SoundRedo, "Redo"},
    {"Restart game", pref::Sounds_Restart, SoundRestart, "Restart"},
    {"Shuffle the deck", pref::Sounds_Shuffle, SoundShuffle, "Shuffle"},
    {"Stock", pref::Sounds_Stock, SoundStock, "Stock"},
    {"Undo", pref::Sounds_Undo, SoundUndo, "Undo"},
}};

// The order OK writes the sound keys in (Splash among them).
constexpr std::array<std::string_view, 19> SoundWriteOrder{
    pref::Sounds_About,    pref::Sounds_Autoplay, pref::Sounds_CardDown,   pref::Sounds_CardUp,
    pref::Sounds_NewHiScores, pref::Sounds_FaceUp, pref::Sounds_Foundation, pref::Sounds_GameWon,
    pref::Sounds_HiScores, pref::Sounds_NewGame,  pref::Sounds_Pairing,    pref::Sounds_Redeal,
    pref::Sounds_Redo,     pref::Sounds_Restart,  pref::Sounds_Shuffle,    pref::Sounds_Splash,
    pref::Sounds_Tableau,  pref::Sounds_Stock,    pref::Sounds_Undo};

constexpr std::array<StateField, 9> LookFields{CardSize,         CardDeck,         FadeBackground,
                                               CardBack,         BackgroundBitmap, BackgroundColour,
                                               BackgroundFixedColour, BackgroundDefault,
                                               IrregularPiles};

std::string field(const GameContext& ctx, StateField f) { return fnGetStateField(ctx, f); }
// A check box loaded from a field: ticked unless the field is "N".
bool notN(const GameContext& ctx, StateField f) { return field(ctx, f) != "N"; }
bool isY(const GameContext& ctx, StateField f) { return field(ctx, f) == "Y"; }
std::string yn(bool b) { return b ? "Y" : "N"; }
int fieldInt(const GameContext& ctx, StateField f) { return strToIntDef(trim(field(ctx, f)), 0); }

TreeNode leaf(std::string_view text, int value) { return {text, value, {}}; }
TreeNode folder(std::string_view text, std::vector<TreeNode> children) {
  return {text, 0, std::move(children)};
}

}  // namespace

std::string_view fnCardTypeText(int index) {
  return index >= 1 && index <= CardTypeCount ? CardTypes[static_cast<std::size_t>(index - 1)]
                                              : std::string_view();
}

int fnMarkedCardSample(std::string_view deck, std::string_view size) {
  if (deck == "003" && size == "M") return 6;
  const int set = strToIntDef(deck, 0);
  return deck.size() == 3 && set >= 1 && set <= 5 ? set : 0;
}

int fnPositionToSpeed(int position) {
  return position >= 1 && position <= 5 ? Speeds[static_cast<std::size_t>(position - 1)] : 10;
}

int fnSpeedToPosition(int speed) {
  int best = 1;
  for (int p = 2; p <= 5; ++p)
    if (std::abs(fnPositionToSpeed(p) - speed) < std::abs(fnPositionToSpeed(best) - speed))
      best = p;
  return best;
}

std::string fnBackRule(std::string_view cardType, int backNode, const std::string& current) {
  if (cardType.size() < 4 || cardType[3] != 'B') return "006";
  if (backNode > 0) return zeroPad(backNode, 3);
  return current;
}

BackgroundFields fnBackgroundRule(int nodeValue, int customColour) {
  BackgroundFields f{"0", "N", 0, customColour == 0 ? StoredBlack : customColour};
  if (nodeValue <= 0)
    f.def = "Y";
  else if (nodeValue > 1000)
    f.fixedColour = nodeValue;
  else if (nodeValue >= 2)
    f.bitmap = std::to_string(nodeValue);
  return f;
}

int fnBackgroundNodeOf(std::string_view def, int fixedColour, std::string_view bitmap) {
  // In the order the table paints by: a picture before a fixed colour.
  if (def == "Y") return 0;
  if (const int n = strToIntDef(trim(bitmap), 0); n != 0) return n;
  if (fixedColour > 0) return fixedColour;
  return 1;
}

const std::vector<TreeNode>& fnCardBackTree() {
  static const std::vector<TreeNode> tree{
      folder("Animals", {leaf("Eagle", 18), leaf("Horse", 27), leaf("Penguin", 24),
                         leaf("Tropical fish", 19)}),
      folder("Children", {leaf("Dragon", 4), leaf("Flowers", 5), leaf("Snowman", 3),
                          leaf("Teddy bear", 13)}),
      folder("Flowers", {leaf("Flower", 15), leaf("Roses", 14)}),
      folder("Geometric", {leaf("Plaiting 1", 11), leaf("Plaiting 2", 6), leaf("Stars", 17)}),
      folder("Medieval", {leaf("Flower", 7), leaf("Rose-window", 8), leaf("Sun", 10),
                          leaf("Sun and Moon", 9)}),
      folder("Nature", {leaf("Clouds", 21), leaf("Hills", 26), leaf("Lake", 20),
                        leaf("Mountains 1", 23), leaf("Mountains 2", 25), leaf("Sea", 22)}),
      folder("Paintings", {leaf("Africa", 12), leaf("Boat", 1), leaf("Japanese woman", 16),
                           leaf("Magi", 2)}),
  };
  return tree;
}

const std::vector<TreeNode>& fnBackgroundTree() {
  static const std::vector<TreeNode> tree{
      folder("Colors", {leaf("(Custom color)", 1), leaf("Blue", 16711680), leaf("Green", 32768),
                        leaf("Navy", 8388608), leaf("Olive", 32896), leaf("Teal", 8421376),
                        leaf("White", 16777215)}),
      folder("Over 256 colors",
             {folder("Colors fantasy", {leaf("Fantasy 1", 279), leaf("Fantasy 2", 271),
                                        leaf("Fantasy 3", 316), leaf("Fantasy 4", 283)}),
              folder("Fractal", {leaf("Fractal 1", 322), leaf("Fractal 2", 286)}),
              folder("Geometricals", {leaf("Ceramics 1", 275), leaf("Ceramics 2", 277),
                                      leaf("Fantasy 1", 273), leaf("Labyrinth", 278),
                                      leaf("Scaly", 280), leaf("Spheres", 274), leaf("Waves", 276)}),
              folder("Marbles", {leaf("Chalk 1", 260), leaf("Chalk 2", 298), leaf("Granite", 262),
                                 leaf("Marble 1", 263), leaf("Marble 2", 261)}),
              folder("Metal", {leaf("Metal blue", 272), leaf("Metal gold", 287), leaf("Ribbon", 301)}),
              folder("Nature", {leaf("Meadow", 324), leaf("River's stones", 281),
                                leaf("Starry sky", 282)}),
              folder("Others", {leaf("Background 2", 265), leaf("Floor", 285), leaf("Letters", 284),
                                leaf("Spheres in the sky", 307), leaf("Wax", 299)}),
              folder("Patterns", {leaf("Pattern 1", 302), leaf("Pattern 2", 318),
                                  leaf("Pattern 3", 319), leaf("Pattern 4", 320)}),
              folder("Surfaces", {leaf("Glass", 297), leaf("Rough surface 1", 264),
                                  leaf("Rough surface 2", 293), leaf("Rough surface 3", 291),
                                  leaf("Rough surface 4", 290), leaf("Rough surface 5", 292),
                                  leaf("Smooth surface", 295)}),
              folder("Tissue", {leaf("Carpet", 267), leaf("Cloth", 317), leaf("Jute", 258),
                                leaf("Linen", 268), leaf("Moquette 1", 296), leaf("Moquette 2", 321),
                                leaf("Spongy", 266)}),
              folder("Wall-paper", {leaf("Fold paper", 303), leaf("Wall-paper 1", 257),
                                    leaf("Wall-paper 2", 259)}),
              folder("Walls", {leaf("Brick wall 1", 304), leaf("Brick wall 2", 305),
                               leaf("Brick wall 3", 306), leaf("Stone wall", 308)}),
              folder("Wood", {leaf("Carved wood", 270), leaf("Cork 1", 310), leaf("Cork 2", 309),
                              leaf("Dark brown 1", 315), leaf("Dark brown 2", 314),
                              leaf("Light 1", 269), leaf("Light 2", 288), leaf("Light 3", 313),
                              leaf("Light brown", 312), leaf("Parquet", 311),
                              leaf("Ply-wood", 289)})}),
      folder("Under 256 colors",
             {folder("Geometricals", {leaf("Cane-brake", 104), leaf("Cloth", 103),
                                      leaf("Moquette", 102), leaf("Parquet", 101),
                                      leaf("Thousand rows", 105)})}),
  };
  return tree;
}

std::span<const SoundItem> fnSoundItems() { return Sounds; }

PreferencesModel fnLoadPreferencesModel(const GameContext& ctx) {
  PreferencesModel m;
  const IniFile ini = fnOpenSettings(ctx);
  auto fileFlag = [&](std::string_view key, std::string_view def) {
    return asciiUpper(trim(ini.ReadString(SectionPreference, key, def)));
  };
  m.customizedBackground = ini.ReadString(SectionPreference, pref::Customized_Background, "");
  m.toolBarLarge = fileFlag(pref::ToolBar_Large, "N") == "Y";
  m.toolBarFlat = fileFlag(pref::ToolBar_Flat, "Y") == "Y";
  m.confirmExit = fileFlag(pref::ConfirmQuit, "N") != "N";
  m.tipsAtStart = fileFlag(pref::Tips_StartUp, "N") != "N";
  m.confirmQuitGame = notN(ctx, ConfirmQuitGame);
  m.confirmHiScores = notN(ctx, ConfirmEnterHiScores);
  const std::string undo = field(ctx, UndoEnabled);
  m.undoMode = undo == "2" ? 2 : undo == "1" ? 1 : 0;

  m.showTime = notN(ctx, ShowTime);
  m.showScore = notN(ctx, ShowScore);
  m.showToolTips = isY(ctx, ShowToolTips);
  m.winningAnimation = isY(ctx, WinningAnimation);
  m.vertScrollBar = isY(ctx, VertScrollBar);
  m.showPilesSize = isY(ctx, ShowPilesSize);
  m.pointerSet = fieldInt(ctx, CursorSet);

  m.fade = isY(ctx, FadeBackground);
  m.cardType = field(ctx, CardDeck) + field(ctx, CardSize);
  m.backNode = fieldInt(ctx, CardBack);
  const int colour = fieldInt(ctx, BackgroundColour);
  m.customColour = colour != 0 ? colour : DefaultBackgroundColour;
  m.backgroundNode = fnBackgroundNodeOf(field(ctx, BackgroundDefault),
                                        fieldInt(ctx, BackgroundFixedColour),
                                        field(ctx, BackgroundBitmap));

  m.randomCard = notN(ctx, RandomCard);
  m.randomDeck = notN(ctx, RandomDeck);
  m.randomBackground = notN(ctx, RandomBackground);
  m.soundsDisabled = field(ctx, SoundsEnabled) != "Y";
  for (std::size_t i = 0; i < Sounds.size(); ++i) m.sounds[i] = isY(ctx, Sounds[i].field);

  m.shadowed = notN(ctx, CardsShadowed);
  m.animated = notN(ctx, CardsAnimate);
  m.irregularPiles = notN(ctx, IrregularPiles);
  m.automaticFaceUp = notN(ctx, AutomaticFaceUp);
  m.dealAnimation = notN(ctx, DealAnimation);
  m.redealAnimation = notN(ctx, RedealAnimation);
  m.speed = fieldInt(ctx, MoveSpeed);
  return m;
}

PreviewFields PreviewFields::save(const GameContext& ctx) {
  PreviewFields p;
  for (std::size_t i = 0; i < LookFields.size(); ++i) p.values_[i] = field(ctx, LookFields[i]);
  return p;
}

void PreviewFields::restore(GameContext& ctx) const {
  for (std::size_t i = 0; i < LookFields.size(); ++i) fnSetStateField(ctx, LookFields[i], values_[i]);
}

void fnApplyPreviewFields(GameContext& ctx, const PreferencesModel& m) {
  if (m.cardType.size() == 4) {
    fnSetStateField(ctx, CardDeck, m.cardType.substr(0, 3));
    fnSetStateField(ctx, CardSize, m.cardType.substr(3, 1));
  }
  fnSetStateField(ctx, FadeBackground, yn(m.fade));
  fnSetStateField(ctx, CardBack, fnBackRule(m.cardType, m.backNode, field(ctx, CardBack)));
  if (m.backgroundNode) {
    const BackgroundFields b = fnBackgroundRule(*m.backgroundNode, m.customColour);
    fnSetStateField(ctx, BackgroundBitmap, b.bitmap);
    fnSetStateField(ctx, BackgroundDefault, b.def);
    fnSetStateField(ctx, BackgroundFixedColour, std::to_string(b.fixedColour));
    fnSetStateField(ctx, BackgroundColour, std::to_string(b.colour));
  }
  fnSetStateField(ctx, IrregularPiles, yn(m.irregularPiles));
}

std::vector<std::pair<std::string, std::string>> fnPreferencePairs(const GameContext& ctx,
                                                                   const PreferencesModel& m) {
  std::vector<std::pair<std::string, std::string>> out;
  auto put = [&out](std::string_view key, std::string value) {
    out.emplace_back(std::string(key), std::move(value));
  };
  auto putField = [&](std::string_view key, StateField f) { put(key, field(ctx, f)); };
  auto putInt = [&](std::string_view key, StateField f) {
    put(key, std::to_string(fieldInt(ctx, f)));
  };
  auto background = [&] {
    putField(pref::Background_bmp, BackgroundBitmap);
    putInt(pref::Background_Col, BackgroundColour);
    putInt(pref::Background_Fixed_Col, BackgroundFixedColour);
    putField(pref::Background_def, BackgroundDefault);
    putField(pref::Fade_Background, FadeBackground);
  };
  put(pref::Customized_Background, m.customizedBackground);
  put(pref::Random_Background, yn(m.randomBackground));
  put(pref::Random_Card, yn(m.randomCard));
  put(pref::Random_Deck, yn(m.randomDeck));
  putInt(pref::Card, CardDeck);
  putField(pref::Card_Size, CardSize);
  putInt(pref::Back_Card, CardBack);
  background();
  put(pref::ConfirmQuit, yn(m.confirmExit));
  put(pref::ConfirmQuitGame, yn(m.confirmQuitGame));
  put(pref::ConfirmEnterHiScores, yn(m.confirmHiScores));
  put(pref::Tips_StartUp, yn(m.tipsAtStart));
  put(pref::Undo_Enabled, std::to_string(m.undoMode));
  background();
  put(pref::Speed_Move_Card, std::to_string(m.speed));
  put(pref::Cursor, std::to_string(m.pointerSet));
  put(pref::Cards_Animate, yn(m.animated));
  put(pref::Cards_Shadowed, yn(m.shadowed));
  put(pref::Piles_TT, yn(m.irregularPiles));
  put(pref::Automatic_FaceUp, yn(m.automaticFaceUp));
  put(pref::Deal_Animation, yn(m.dealAnimation));
  put(pref::Redeal_Animation, yn(m.redealAnimation));
  put(pref::Show_ToolTips, yn(m.showToolTips));
  put(pref::Winning_Animation, yn(m.winningAnimation));
  put(pref::VertScrollBar, yn(m.vertScrollBar));
  put(pref::ShowPilesSize, yn(m.showPilesSize));
  put(pref::ToolBar_Large, yn(m.toolBarLarge));
  put(pref::ToolBar_Flat, yn(m.toolBarFlat));
  put(pref::Show_Time, yn(m.showTime));
  put(pref::Show_Score, yn(m.showScore));
  put(pref::Sounds_Enabled, yn(!m.soundsDisabled));
  for (std::string_view key : SoundWriteOrder) {
    std::string v = "Y";  // the splash sound is always on
    for (std::size_t i = 0; i < Sounds.size(); ++i)
      if (Sounds[i].key == key) v = yn(m.sounds[i]);
    put(key, v);
  }
  return out;
}

void fnSavePreferencesModel(GameContext& ctx, const PreferencesModel& m) {
  const TStateRecord before = ctx.StateRecord;
  fnApplyPreviewFields(ctx, m);
  const auto pairs = fnPreferencePairs(ctx, m);
  try {
    fnOpenSettings(ctx).WriteStrings(SectionPreference, pairs);
  } catch (...) {
    ctx.StateRecord = before;
    throw;
  }
  for (const auto& [key, value] : pairs) fnMirrorPreference(ctx, key, value);
}

}  // namespace pz
