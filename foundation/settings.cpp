#include "foundation/settings.h"

#include <array>

#include "foundation/context.h"
#include "foundation/text.h"
#include "foundation/utilities.h"

namespace pz {

namespace {

using T = PrefType;
constexpr StateField None{0, 0};

// Mirrored keys first, in the order start-up reads them.
constexpr std::array Keys{
    PreferenceKey{pref::Show_ToolTips, T::Text, "Y", ShowToolTips, 0},
    PreferenceKey{pref::ToolBar_Large, T::Text, "N", None, 0},
    PreferenceKey{pref::ToolBar_Flat, T::Text, "Y", None, 0},
    PreferenceKey{pref::Back_Card, T::Integer, "11", CardBack, 3},
    PreferenceKey{pref::Card, T::Integer, "1", CardDeck, 3},  // 3 on few colours
    PreferenceKey{pref::Card_Size, T::Text, "B", CardSize, 0},
    PreferenceKey{pref::Background_bmp, T::Text, "", BackgroundBitmap, 0},
    PreferenceKey{pref::Background_Fixed_Col, T::Integer, "32768", BackgroundFixedColour, 0},
    PreferenceKey{pref::Background_Col, T::Integer, "-2147483633", BackgroundColour, 0},
    PreferenceKey{pref::Background_def, T::Text, "N", BackgroundDefault, 0},
    PreferenceKey{pref::Fade_Background, T::Text, "Y", FadeBackground, 0},
    PreferenceKey{pref::Customized_Background, T::Text, "", CustomBackground, 0},
    PreferenceKey{pref::Game, T::Integer, "1", CurrentGameId, 4},
    PreferenceKey{pref::Game_name, T::Text, "FreeCell", CurrentGameName, 0},
    PreferenceKey{pref::Show_Time, T::Text, "Y", ShowTime, 0},
    PreferenceKey{pref::Show_Score, T::Text, "Y", ShowScore, 0},
    PreferenceKey{pref::Cards_Animate, T::Text, "Y", CardsAnimate, 0},
    PreferenceKey{pref::Cards_Shadowed, T::Text, "Y", CardsShadowed, 0},  // = Cards_Animate
    PreferenceKey{pref::Piles_TT, T::Text, "N", IrregularPiles, 0},
    PreferenceKey{pref::Automatic_FaceUp, T::Text, "Y", AutomaticFaceUp, 0},
    PreferenceKey{pref::Deal_Animation, T::Text, "Y", DealAnimation, 0},
    PreferenceKey{pref::Redeal_Animation, T::Text, "Y", RedealAnimation, 0},
    PreferenceKey{pref::Language, T::Integer, "20000", LanguageBase, 0},
    PreferenceKey{pref::Speed_Move_Card, T::Integer, "10", MoveSpeed, 0},
    PreferenceKey{pref::StatusBar, T::Text, "N", StatusBar, 0},
    PreferenceKey{pref::UserDefault, T::Text, "", CurrentPlayer, 0},
    PreferenceKey{pref::Undo_Enabled, T::Text, "0", UndoEnabled, 0},
    PreferenceKey{pref::Winning_Animation, T::Text, "Y", WinningAnimation, 0},
    PreferenceKey{pref::ConfirmQuitGame, T::Text, "Y", ConfirmQuitGame, 0},
    PreferenceKey{pref::ConfirmEnterHiScores, T::Text, "Y", ConfirmEnterHiScores, 0},
    PreferenceKey{pref::Sounds_Enabled, T::Text, "Y", SoundsEnabled, 0},
    PreferenceKey{pref::Sounds_About, T::Text, "Y", SoundAbout, 0},
    PreferenceKey{pref::Sounds_Autoplay, T::Text, "Y", SoundAutoplay, 0},
    PreferenceKey{pref::Sounds_CardDown, T::Text, "Y", SoundCardDown, 0},
    PreferenceKey{pref::Sounds_CardUp, T::Text, "Y", SoundCardUp, 0},
    PreferenceKey{pref::Sounds_NewHiScores, T::Text, "Y", SoundNewHiScores, 0},
    PreferenceKey{pref::Sounds_FaceUp, T::Text, "Y", SoundFaceUp, 0},
    PreferenceKey{pref::Sounds_GameWon, T::Text, "Y", SoundGameWon, 0},
    PreferenceKey{pref::Sounds_HiScores, T::Text, "Y", SoundHiScores, 0},
    PreferenceKey{pref::Sounds_NewGame, T::Text, "Y", SoundNewGame, 0},
    PreferenceKey{pref::Sounds_Pairing, T::Text, "Y", SoundPairing, 0},
    PreferenceKey{pref::Sounds_Redeal, T::Text, "Y", SoundRedeal, 0},
    PreferenceKey{pref::Sounds_Redo, T::Text, "Y", SoundRedo, 0},
    PreferenceKey{pref::Sounds_Restart, T::Text, "Y", SoundRestart, 0},
    PreferenceKey{pref::Sounds_Shuffle, T::Text, "Y", SoundShuffle, 0},
    PreferenceKey{pref::Sounds_Splash, T::Text, "Y", SoundSplash, 0},
    PreferenceKey{pref::Sounds_Stock, T::Text, "Y", SoundStock, 0},
    PreferenceKey{pref::Sounds_Foundation, T::Text, "Y", SoundFoundation, 0},
    PreferenceKey{pref::Sounds_Tableau, T::Text, "Y", SoundTableau, 0},
    PreferenceKey{pref::Sounds_Undo, T::Text, "Y", SoundUndo, 0},
    PreferenceKey{pref::Random_Background, T::Text, "N", RandomBackground, 0},
    PreferenceKey{pref::Random_Card, T::Text, "N", RandomCard, 0},
    PreferenceKey{pref::Random_Deck, T::Text, "N", RandomDeck, 0},
    PreferenceKey{pref::VertScrollBar, T::Text, "Y", VertScrollBar, 0},
    PreferenceKey{pref::ShowPilesSize, T::Text, "Y", ShowPilesSize, 0},
    PreferenceKey{pref::Cursor, T::Integer, "11", CursorSet, 0},
    // Keys without a state field.
    PreferenceKey{pref::Game_TreeNum, T::Integer, "-30", None, 0},
    PreferenceKey{pref::Open_Preview_Game, T::Text, "Y", None, 0},
    PreferenceKey{pref::ConfirmQuit, T::Text, "N", None, 0},
    PreferenceKey{pref::AutoPlay, T::Text, "Y", None, 0},
    PreferenceKey{pref::Dir_Save, T::Text, "", None, 0},  // the program folder
    PreferenceKey{pref::Tips_Num, T::Integer, "0", None, 0},
    PreferenceKey{pref::Tips_StartUp, T::Text, "N", None, 0},
    PreferenceKey{pref::News_Question, T::Text, "Y", None, 0},
    PreferenceKey{pref::News_First_Display, T::Text, "Y", None, 0},
    PreferenceKey{pref::MainWindowState_Left, T::Integer, "50", None, 0},
    PreferenceKey{pref::MainWindowState_Top, T::Integer, "50", None, 0},
    PreferenceKey{pref::MainWindowState_Width, T::Integer, "", None, 0},   // screen - 150
    PreferenceKey{pref::MainWindowState_Height, T::Integer, "", None, 0},  // screen - 150
    PreferenceKey{pref::MainWindowState_Maximized, T::Text, "Y", None, 0},
    PreferenceKey{pref::CardCounter_Visible, T::Text, "N", None, 0},
    PreferenceKey{pref::CardCounter_Tableau, T::Text, "N", None, 0},
    PreferenceKey{pref::CardCounter_Stock, T::Text, "N", None, 0},
    PreferenceKey{pref::CardCounter_Inverse, T::Text, "N", None, 0},
    PreferenceKey{pref::CardCounter_Left, T::Integer, "-1", None, 0},
    PreferenceKey{pref::CardCounter_Top, T::Integer, "-1", None, 0},
};

// The text a value takes in its state field.
std::string fieldText(const PreferenceKey& k, int value) {
  return k.digits > 0 ? zeroPad(value, k.digits) : std::to_string(value);
}

std::string numbered(std::string_view prefix, int n, int width) {
  return std::string(prefix) + zeroPad(n, width);
}

}  // namespace

bool ScreenInfo::fewColours() const { return fnScreenColorCount(bitsPerPixel, planes) <= 256; }

std::span<const PreferenceKey> fnPreferenceKeys() { return Keys; }

const PreferenceKey* fnFindPreference(std::string_view key) {
  for (const PreferenceKey& k : Keys)
    if (iequals(k.key, key)) return &k;
  return nullptr;
}

std::filesystem::path fnSettingsFile(const GameContext& ctx) {
  std::string name = fnGetStateField(ctx, CfgFileName);
  if (name.empty()) name = "DATA\\CFG.DAT";
  return ctx.paths.resolve(name);
}

IniFile fnOpenSettings(const GameContext& ctx) { return IniFile(fnSettingsFile(ctx)); }

std::string fnPreferenceDefault(const GameContext& ctx, const ScreenInfo& screen,
                                std::string_view key) {
  const PreferenceKey* k = fnFindPreference(key);
  if (!k) return {};
  if (k->key == pref::Card) return screen.fewColours() ? "3" : "1";
  if (k->key == pref::MainWindowState_Width) return std::to_string(screen.width - 150);
  if (k->key == pref::MainWindowState_Height) return std::to_string(screen.height - 150);
  if (k->key == pref::Dir_Save) return fnProgramDir(ctx);
  if (k->key == pref::Cards_Shadowed)
    return fnOpenSettings(ctx).ReadString(SectionPreference, pref::Cards_Animate, "Y");
  return std::string(k->def);
}

std::string fnReadPreference(const GameContext& ctx, const ScreenInfo& screen,
                             std::string_view key) {
  const PreferenceKey* k = fnFindPreference(key);
  std::string def = fnPreferenceDefault(ctx, screen, key);
  IniFile ini = fnOpenSettings(ctx);
  if (k && k->type == PrefType::Integer)
    return std::to_string(ini.ReadInteger(SectionPreference, key, strToIntDef(def, 0)));
  return ini.ReadString(SectionPreference, key, def);
}

int fnReadPreferenceInt(const GameContext& ctx, const ScreenInfo& screen, std::string_view key) {
  return strToIntDef(fnReadPreference(ctx, screen, key), 0);
}

int fnReadRunExe(const GameContext& ctx) {
  return fnOpenSettings(ctx).ReadInteger(SectionParameters, KeyRunExe, 0);
}

void fnLoadPreferences(GameContext& ctx, const ScreenInfo& screen) {
  IniFile ini = fnOpenSettings(ctx);
  std::string animate;  // the value read for Cards_Animate
  for (const PreferenceKey& k : Keys) {
    if (k.field.len == 0) continue;
    std::string def = k.key == pref::Cards_Shadowed ? animate
                                                    : fnPreferenceDefault(ctx, screen, k.key);
    if (k.type == PrefType::Integer) {
      int v = ini.ReadInteger(SectionPreference, k.key, strToIntDef(def, 0));
      // A stored 0 means "not chosen": the default colour.
      if (k.key == pref::Background_Col && v == 0) v = DefaultBackgroundColour;
      fnSetStateField(ctx, k.field, fieldText(k, v));
      continue;
    }
    std::string v = ini.ReadString(SectionPreference, k.key, def);
    if (k.key == pref::Customized_Background) {
      fnSetStateField(ctx, CustomBackground, v.empty() ? "N" : "Y");
      continue;
    }
    if (k.key == pref::Background_bmp && v.empty()) v = "0";
    if (k.key == pref::Cards_Animate) animate = v;
    fnSetStateField(ctx, k.field, v);
    // The small card sizes have a back design of their own.
    if (k.key == pref::Card_Size && fnGetStateField(ctx, CardSize) != "B")
      fnSetStateField(ctx, CardBack, "006");
  }
  if (strToIntDef(fnGetStateField(ctx, CardBack), -1) == 0) fnSetStateField(ctx, CardBack, "001");
}

std::string fnUserKey(int n) { return numbered("User", n, 3); }
std::string fnFavouriteGameKey(int n) { return numbered("Game", n, 3); }
std::string fnGameNumberKey(int n) { return numbered("Game0", n, 2); }

}  // namespace pz
