// The settings file DATA\CFG.DAT: its sections, every key of the Preference
// section with its type and default, the numbered keys of the other
// sections, and the load of the preferences into the state record.
#pragma once

#include <filesystem>
#include <exception>
#include <span>
#include <string>
#include <string_view>

#include "foundation/ini_file.h"
#include "foundation/state_record.h"

namespace pz {

struct GameContext;

// What the defaults need to know about the screen (taken from the platform
// by the caller).
struct ScreenInfo {
  int width = 1024;
  int height = 768;
  int bitsPerPixel = 32;
  int planes = 1;
  // A screen of 256 colours or fewer.
  bool fewColours() const;
};

// ---- Sections ------------------------------------------------------------

inline constexpr std::string_view SectionPreference = "Preference";
inline constexpr std::string_view SectionUsers = "Users";
inline constexpr std::string_view SectionFavouriteGames = "Favourite Games";
inline constexpr std::string_view SectionGameNumbers = "Game_Numbers";
inline constexpr std::string_view SectionShowMessages = "Show_Messages";
inline constexpr std::string_view SectionParameters = "Parameters";

// [Parameters] Run_Exe: the number of program starts, counted up to 9.
inline constexpr std::string_view KeyRunExe = "Run_Exe";
inline constexpr int RunExeLimit = 9;
// [Show_Messages]: the one advice box that can be switched off.
inline constexpr std::string_view KeyScreenUnder256Colors = "Screen_Under_256_Colors";

// ---- Keys of [Preference] --------------------------------------------------

namespace pref {
inline constexpr std::string_view Show_ToolTips = "Show_ToolTips";
inline constexpr std::string_view ToolBar_Large = "ToolBar_Large";
inline constexpr std::string_view ToolBar_Flat = "ToolBar_Flat";
inline constexpr std::string_view Back_Card = "Back_Card";
inline constexpr std::string_view Card = "Card";
inline constexpr std::string_view Card_Size = "Card_Size";
inline constexpr std::string_view Background_bmp = "Background_bmp";
inline constexpr std::string_view Background_Fixed_Col = "Background_Fixed_Col";
inline constexpr std::string_view Background_Col = "Background_Col";
inline constexpr std::string_view Background_def = "Background_def";
inline constexpr std::string_view Fade_Background = "Fade_Background";
inline constexpr std::string_view Customized_Background = "Customized_Background";
inline constexpr std::string_view Game = "Game";
inline constexpr std::string_view Game_name = "Game_name";
inline constexpr std::string_view Game_TreeNum = "Game_TreeNum";
inline constexpr std::string_view Open_Preview_Game = "Open_Preview_Game";
inline constexpr std::string_view Show_Time = "Show_Time";
inline constexpr std::string_view Show_Score = "Show_Score";
inline constexpr std::string_view Cards_Animate = "Cards_Animate";
inline constexpr std::string_view Cards_Shadowed = "Cards_Shadowed";
inline constexpr std::string_view Piles_TT = "Piles_TT";
inline constexpr std::string_view Automatic_FaceUp = "Automatic_FaceUp";
inline constexpr std::string_view Deal_Animation = "Deal_Animation";
inline constexpr std::string_view Redeal_Animation = "Redeal_Animation";
inline constexpr std::string_view Language = "Language";
inline constexpr std::string_view Speed_Move_Card = "Speed_Move_Card";
inline constexpr std::string_view StatusBar = "StatusBar";
inline constexpr std::string_view UserDefault = "UserDefault";
inline constexpr std::string_view Undo_Enabled = "Undo_Enabled";
inline constexpr std::string_view Winning_Animation = "Winning_Animation";
inline constexpr std::string_view ConfirmQuitGame = "ConfirmQuitGame";
inline constexpr std::string_view ConfirmEnterHiScores = "ConfirmEnterHiScores";
inline constexpr std::string_view ConfirmQuit = "ConfirmQuit";
inline constexpr std::string_view Sounds_Enabled = "Sounds_Enabled";
inline constexpr std::string_view Sounds_About = "Sounds_About";
inline constexpr std::string_view Sounds_Autoplay = "Sounds_Autoplay";
inline constexpr std::string_view Sounds_CardDown = "Sounds_CardDown";
inline constexpr std::string_view Sounds_CardUp = "Sounds_CardUp";
inline constexpr std::string_view Sounds_NewHiScores = "Sounds_NewHiScores";
inline constexpr std::string_view Sounds_FaceUp = "Sounds_FaceUp";
inline constexpr std::string_view Sounds_GameWon = "Sounds_GameWon";
inline constexpr std::string_view Sounds_HiScores = "Sounds_HiScores";
inline constexpr std::string_view Sounds_NewGame = "Sounds_NewGame";
inline constexpr std::string_view Sounds_Pairing = "Sounds_Pairing";
inline constexpr std::string_view Sounds_Redeal = "Sounds_Redeal";
inline constexpr std::string_view Sounds_Redo = "Sounds_Redo";
inline constexpr std::string_view Sounds_Restart = "Sounds_Restart";
inline constexpr std::string_view Sounds_Shuffle = "Sounds_Shuffle";
inline constexpr std::string_view Sounds_Splash = "Sounds_Splash";
inline constexpr std::string_view Sounds_Stock = "Sounds_Stock";
inline constexpr std::string_view Sounds_Foundation = "Sounds_Foundation";
inline constexpr std::string_view Sounds_Tableau = "Sounds_Tableau";
inline constexpr std::string_view Sounds_Undo = "Sounds_Undo";
inline constexpr std::string_view Random_Background = "Random_Background";
inline constexpr std::string_view Random_Card = "Random_Card";
inline constexpr std::string_view Random_Deck = "Random_Deck";
inline constexpr std::string_view VertScrollBar = "VertScrollBar";
inline constexpr std::string_view ShowPilesSize = "ShowPilesSize";
inline constexpr std::string_view Cursor = "Cursor";
inline constexpr std::string_view AutoPlay = "AutoPlay";
inline constexpr std::string_view Dir_Save = "Dir_Save";
inline constexpr std::string_view Tips_Num = "Tips_Num";
inline constexpr std::string_view Tips_StartUp = "Tips_StartUp";
inline constexpr std::string_view News_Question = "News_Question";
inline constexpr std::string_view News_First_Display = "News_First_Display";
inline constexpr std::string_view MainWindowState_Left = "MainWindowState_Left";
inline constexpr std::string_view MainWindowState_Top = "MainWindowState_Top";
inline constexpr std::string_view MainWindowState_Width = "MainWindowState_Width";
inline constexpr std::string_view MainWindowState_Height = "MainWindowState_Height";
inline constexpr std::string_view MainWindowState_Maximized = "MainWindowState_Maximized";
inline constexpr std::string_view CardCounter_Visible = "CardCounter_Visible";
inline constexpr std::string_view CardCounter_Tableau = "CardCounter_Tableau";
inline constexpr std::string_view CardCounter_Stock = "CardCounter_Stock";
inline constexpr std::string_view CardCounter_Inverse = "CardCounter_Inverse";
inline constexpr std::string_view CardCounter_Left = "CardCounter_Left";
inline constexpr std::string_view CardCounter_Top = "CardCounter_Top";
}  // namespace pref

// The face sets of the cards: "001" to "005".
inline constexpr int CardDeckCount = 5;

// The default background colour: the system's button face.
inline constexpr int DefaultBackgroundColour = -2147483633;  // 0x8000000F

enum class PrefType { Text, Integer };

// One key of [Preference]. `def` is the fixed default; the keys whose
// default depends on the screen, the program folder or another key (Card,
// Cards_Shadowed, Dir_Save, MainWindowState_Width/_Height) are completed
// by fnPreferenceDefault. `field` is the state field mirroring the key
// ({0, 0} for none); `digits` is its zero-padded width (0: plain decimal).
struct PreferenceKey {
  std::string_view key;
  PrefType type;
  std::string_view def;
  StateField field;
  int digits;
};

// Every key of [Preference], the mirrored ones in the order start-up reads
// them.
std::span<const PreferenceKey> fnPreferenceKeys();
// The key's entry (names compared without regard to case), or null.
const PreferenceKey* fnFindPreference(std::string_view key);
// The default of a key, with the screen- and folder-dependent ones filled in;
// "" for a key not in the table.
std::string fnPreferenceDefault(const GameContext& ctx, const ScreenInfo& screen,
                                std::string_view key);

// ---- The file ----------------------------------------------------------------

inline constexpr const char* kSettingsFileName = "DATA\\CFG.DAT";

// The settings file: the program folder + the state field CfgFileName
// (kSettingsFileName before the field is set).
std::filesystem::path fnSettingsFile(const GameContext& ctx);
IniFile fnOpenSettings(const GameContext& ctx);

// Tells a write of the settings file that failed, by the way of something
// else (a start counted, a game chosen, the window's place at the end): the
// file and why, and that the program goes on with the settings it holds.
// Told once: the same failure met again (every later write on a read-only
// disk) is not told again. Commands whose work is to save settings (the
// players, the preferences, the favourites) tell their own failure.
void fnTellSettingsNotSaved(GameContext& ctx, const std::exception& failure);

// A [Preference] value read with the table's default (integers as decimal
// text; a value that is not a number gives the default).
std::string fnReadPreference(const GameContext& ctx, const ScreenInfo& screen,
                             std::string_view key);
int fnReadPreferenceInt(const GameContext& ctx, const ScreenInfo& screen, std::string_view key);

// [Parameters] Run_Exe, 0 when absent.
int fnReadRunExe(const GameContext& ctx);

// Reads every mirrored [Preference] key into its state field, in start-up
// order, with the rules of the table: Card_Size other than "B" makes the
// card back "006"; Background_Col 0 reads as the default colour;
// Background_bmp empty becomes "0"; CustomBackground is "Y" when
// Customized_Background names a picture; Cards_Shadowed defaults to the
// value read for Cards_Animate; a card back of 0 becomes "001".
//
// A hand-edited value the program cannot use takes the key's default, here
// and in fnReadPreference: a number wider than its state field; a card
// back without its picture (Images\DB<nnn>.bmp); a face set other than 1
// to CardDeckCount; a background number without its picture
// (Images\B<nnn>.bmp); a language without texts; a negative speed, pointer
// set or tip number; a window size below 1; a card size other than B, M or
// L; an undo mode other than 0, 1 or 2; a yes/no option other than Y or N.
// Letter case does not matter for card sizes and yes/no options; the "S"
// of older versions' files reads as "Y".
void fnLoadPreferences(GameContext& ctx, const ScreenInfo& screen);

// Puts a value written to a mirrored [Preference] key into its state field
// as start-up would (numbers in the field's width, Customized_Background as
// CustomBackground "Y"/"N", a small Card_Size forcing back "006"). Keys
// without a state field change nothing.
void fnMirrorPreference(GameContext& ctx, std::string_view key, const std::string& value);

// ---- Numbered keys -----------------------------------------------------------

inline constexpr int MaxUsers = 20;        // [Users] User001..User020
inline constexpr int MaxGameNumbers = 20;  // [Game_Numbers] Game001..Game020
inline constexpr int MaxFavouriteGames = 1000;  // [Favourite Games] Game000..Game999

// "User" + 3 digits (n from 1).
std::string fnUserKey(int n);
// "Game" + 3 digits (n from 0; the list ends at the first empty value).
std::string fnFavouriteGameKey(int n);
// "Game0" + 2 digits (n from 1, most recent first).
std::string fnGameNumberKey(int n);

// The favourite games' names as stored, in list order, up to the first
// empty key.
std::vector<std::string> fnReadFavouriteNames(const IniFile& ini);
// Stores the favourite games' names in list order in one rewrite of the
// section: the old list or the new one stands, never an empty one on the
// way; no key is left beyond the list's end. Throws IniFileError.
void fnWriteFavouriteNames(IniFile& ini, const std::vector<std::string>& names);

// ---- The players -------------------------------------------------------------

// The stored players: the non-empty values of the 20 [Users] keys that pass
// the name rule, trimmed, sorted without regard to case.
std::vector<std::string> fnReadUsers(const GameContext& ctx);
// Sorts player names as the players list keeps them: without regard to case.
void fnSortPlayerNames(std::vector<std::string>& names);
// The 20 [Users] keys for a sorted list: the n-th key holds the n-th name,
// the keys beyond the list's end an empty value (names beyond 20 are left
// out).
std::vector<IniFile::Entry> fnUserEntries(const std::vector<std::string>& names);
// The player of `names` that `name` names (trailing blanks off): the same
// spelling, else one that differs only in letter case, as the list spells
// it; empty when the list holds no such player.
std::string fnListedPlayer(const std::vector<std::string>& names, std::string_view name);

}  // namespace pz
