/*
 * Holds the table of every [Preference] key and turns the file's stored text into values the
 * program can use. Each read goes through checkedValue, which passes the stored value through
 * usableInteger or usableText and falls back to the key's default when it is rejected.
 * fnLoadPreferences walks the table in order and hands each checked value to mirror, which writes
 * it into the state record. fnPreferenceDefault supplies the defaults that depend on the screen,
 * the program folder or Cards_Animate. Helpers also build the numbered key names and read and
 * write the players and favourite games lists.
 */
#include "foundation/settings.h"

#include <algorithm>
#include <array>
#include <optional>
#include <system_error>

#include "foundation/context.h"
#include "foundation/names.h"
#include "foundation/picture_names.h"
#include "foundation/program_texts.h"
#include "foundation/text.h"
#include "foundation/utilities.h"

namespace pz {

namespace {

using T = PrefType;
// The empty state field: table rows holding it are skipped by fnLoadPreferences and
// fnMirrorPreference, because both test field.len > 0.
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
  // With digits 3, a value of 7 becomes "007"; with digits 0 it becomes plain "7".
  return k.digits > 0 ? zeroPad(value, k.digits) : std::to_string(value);
}

// fnGameNumberKey(5) passes "Game0" with width 2 and gets "Game005", the same three-digit shape as
// the other numbered keys.
std::string numbered(std::string_view prefix, int n, int width) {
  return std::string(prefix) + zeroPad(n, width);
}

bool pictureExists(const GameContext& ctx, std::string_view name) {
  std::error_code ec;
  // The error_code overload makes a missing folder or an access error count as "no picture"
  // instead of throwing.
  return std::filesystem::is_regular_file(imagesFolderFile(ctx, name), ec);
}

bool isFlag(const PreferenceKey& k) {
  // Text keys whose default is Y or N get the yes/no rules in usableText; Undo_Enabled ("0") and
  // UserDefault ("") do not qualify.
  return k.type == PrefType::Text && (k.def == "Y" || k.def == "N");
}

std::string upper(std::string v) {
  // Only ASCII letters change; every other byte is kept as it is.
  for (char& c : v)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return v;
}

// An integer value the program can use, or nothing. `v` is the number
// read (the default already stands in for text that is not a number).
std::optional<int> usableInteger(const GameContext& ctx, const PreferenceKey& k, int v) {
  // Key names are compared exactly here, as spelled in the pref constants, because k comes from
  // the table itself.
  const std::string_view key = k.key;
  // Stored 0s that mean "not chosen".
  if (key == pref::Background_Col && v == 0) v = DefaultBackgroundColour;
  // Back_Card 0 becomes 1 before the width and picture checks, so it still needs picture DB001 to
  // pass.
  if (key == pref::Back_Card && v == 0) v = 1;
  // The state field holds the number whole, or the number is of no use.
  if (k.field.len > 0 && static_cast<int>(fieldText(k, v).size()) > k.field.len)
    return std::nullopt;
  if (key == pref::Back_Card)  // the large back's picture; the small sizes use back 006
    return v >= 1 && pictureExists(ctx, "DB" + zeroPad(v, 3)) ? std::optional(v) : std::nullopt;
  // With CardDeckCount 5, only the face sets 1 to 5 pass.
  if (key == pref::Card) return v >= 1 && v <= CardDeckCount ? std::optional(v) : std::nullopt;
  if (key == pref::Language)
    return v == EnglishBase || v == ItalianBase ? std::optional(v) : std::nullopt;
  if (key == pref::Speed_Move_Card || key == pref::Cursor || key == pref::Tips_Num)
    return v >= 0 ? std::optional(v) : std::nullopt;
  if (key == pref::MainWindowState_Width || key == pref::MainWindowState_Height)
    return v > 0 ? std::optional(v) : std::nullopt;
  // Integer keys with no rule of their own pass unchanged, once they fit their field.
  return v;
}

// A text value the program can use, or nothing.
std::optional<std::string> usableText(const GameContext& ctx, const PreferenceKey& k,
                                      std::string v) {
  const std::string_view key = k.key;
  if (isFlag(k)) {
    // Lowercase input passes too: "y" becomes "Y".
    v = upper(v);
    if (v == "S") v = "Y";  // files of older versions wrote "S" for yes
    return v == "Y" || v == "N" ? std::optional(v) : std::nullopt;
  }
  if (key == pref::Card_Size) {
    v = upper(v);
    return v == "B" || v == "M" || v == "L" ? std::optional(v) : std::nullopt;
  }
  // Compared exactly: "01" or " 1" is rejected.
  if (key == pref::Undo_Enabled)
    return v == "0" || v == "1" || v == "2" ? std::optional(v) : std::nullopt;
  if (key == pref::Background_bmp) {
    // "0" or empty: no picture. Numbers 1 and 2 are not pictures: the
    // painter takes them for the plain colour and the customised picture.
    int n = 0;
    // Both an empty value and any text reading as zero, such as "00", come back as "0".
    if (v.empty() || (tryStrToInt(v, n) && n == 0)) return std::string("0");
    if (!tryStrToInt(v, n) || n < 3) return std::nullopt;
    // Rebuilding the text from the number normalises it: a stored "007" comes back as "7",
    // provided picture B007 exists.
    const std::string text = std::to_string(n);
    if (static_cast<int>(text.size()) > BackgroundBitmap.len) return std::nullopt;
    return pictureExists(ctx, "B" + zeroPad(n, 3)) ? std::optional(text) : std::nullopt;
  }
  // Other text keys, UserDefault and Game_name among them, are taken as stored.
  return v;
}

// The key's value as the program uses it: the stored text when it is usable
// (integers as plain decimal text), the default otherwise.
std::string checkedValue(const GameContext& ctx, const IniFile& ini, const PreferenceKey& k,
                         const std::string& def) {
  if (k.type == PrefType::Integer) {
    // The integer default is parsed once; text that is not a number gives 0.
    const int d = strToIntDef(def, 0);
    std::optional<int> v = usableInteger(ctx, k, ini.ReadInteger(SectionPreference, k.key, d));
    // When the stored number is rejected, the default is returned as it is, without going through
    // usableInteger.
    return std::to_string(v ? *v : d);
  }
  std::optional<std::string> v = usableText(ctx, k, ini.ReadString(SectionPreference, k.key, def));
  // Running the default through the same rules puts it in usable form: Background_bmp's empty
  // default comes back as "0".
  if (!v) v = usableText(ctx, k, def);  // the default in its usable form ("" is picture "0")
  // The raw default is used only if the default itself fails the rules.
  return v ? *v : def;
}

// Puts a key's value into its state field in the form the field keeps.
void mirror(GameContext& ctx, const PreferenceKey& k, const std::string& v) {
  if (k.type == PrefType::Integer) {
    // The text is parsed again so that the field gets the key's zero-padded width: Back_Card "11"
    // is stored as "011".
    fnSetStateField(ctx, k.field, fieldText(k, strToIntDef(v, 0)));
    return;
  }
  if (k.key == pref::Customized_Background) {
    // The field records only whether a customised background is named, not its value.
    fnSetStateField(ctx, CustomBackground, v.empty() ? "N" : "Y");
    return;
  }
  fnSetStateField(ctx, k.field, v);
  // The small card sizes have a back design of their own.
  if (k.key == pref::Card_Size && v != "B") fnSetStateField(ctx, CardBack, "006");
}

}  // namespace

// With the default 32 bits per pixel and 1 plane, the screen does not count as having few colours.
bool ScreenInfo::fewColours() const { return fnScreenColorCount(bitsPerPixel, planes) <= 256; }

std::span<const PreferenceKey> fnPreferenceKeys() { return Keys; }

const PreferenceKey* fnFindPreference(std::string_view key) {
  // A linear scan that returns the first row whose name matches without regard to case.
  for (const PreferenceKey& k : Keys)
    if (iequals(k.key, key)) return &k;
  return nullptr;
}

std::filesystem::path fnSettingsFile(const GameContext& ctx) {
  std::string name = fnGetStateField(ctx, CfgFileName);
  // Before the CfgFileName state field has been set, the file name in the settings header is used
  // instead.
  if (name.empty()) name = kSettingsFileName;
  return ctx.paths.resolve(name);
}

IniFile fnOpenSettings(const GameContext& ctx) { return IniFile(fnSettingsFile(ctx)); }

// Only the most recent message is remembered, so a different failure is told and then replaces it;
// telling the same failure again after that would repeat it.
void fnTellSettingsNotSaved(GameContext& ctx, const std::exception& failure) {
  const std::string text =
      std::string(failure.what()) +
      "\rThe settings cannot be saved: the program goes on with them as they are, and what "
      "changes in them now is lost when it ends.";
  // The whole message text is compared, the library's failure text included.
  if (text == ctx.SettingsFaultTold) return;
  ctx.SettingsFaultTold = text;
  ctx.svc.ui->warning(text);
}

std::string fnPreferenceDefault(const GameContext& ctx, const ScreenInfo& screen,
                                std::string_view key) {
  const PreferenceKey* k = fnFindPreference(key);
  if (!k) return {};
  // Screens with few colours default to face set 3, all others to face set 1.
  if (k->key == pref::Card) return screen.fewColours() ? "3" : "1";
  if (k->key == pref::MainWindowState_Width) return std::to_string(screen.width - 150);
  if (k->key == pref::MainWindowState_Height) return std::to_string(screen.height - 150);
  if (k->key == pref::Dir_Save) return fnProgramDir(ctx);
  // The default is the checked value stored for Cards_Animate, which falls back to "Y"; this opens
  // the settings file a second time during the read.
  if (k->key == pref::Cards_Shadowed)
    return checkedValue(ctx, fnOpenSettings(ctx), *fnFindPreference(pref::Cards_Animate), "Y");
  // Keys with a fixed default return the table text; for the window width and height that text is
  // empty, so those two are always handled above.
  return std::string(k->def);
}

std::string fnReadPreference(const GameContext& ctx, const ScreenInfo& screen,
                             std::string_view key) {
  const PreferenceKey* k = fnFindPreference(key);
  // For a key that is not in the table the default is "" and the value is returned unchecked.
  std::string def = fnPreferenceDefault(ctx, screen, key);
  IniFile ini = fnOpenSettings(ctx);
  if (!k) return ini.ReadString(SectionPreference, key, def);
  return checkedValue(ctx, ini, *k, def);
}

int fnReadPreferenceInt(const GameContext& ctx, const ScreenInfo& screen, std::string_view key) {
  // Text keys give 0 here unless their value reads as a number.
  return strToIntDef(fnReadPreference(ctx, screen, key), 0);
}

int fnReadRunExe(const GameContext& ctx) {
  // This key lies outside [Preference], so it is read raw, with no table rules.
  return fnOpenSettings(ctx).ReadInteger(SectionParameters, KeyRunExe, 0);
}

void fnLoadPreferences(GameContext& ctx, const ScreenInfo& screen) {
  IniFile ini = fnOpenSettings(ctx);
  // Cards_Animate sits before Cards_Shadowed in Keys, so when that row is reached this holds
  // Cards_Animate's checked value, provided Cards_Animate has a state field.
  std::string animate;  // the value read for Cards_Animate
  for (const PreferenceKey& k : Keys) {
    // Rows with no state field are not loaded at start-up; they are read on demand through
    // fnReadPreference.
    if (k.field.len == 0) continue;
    std::string def = k.key == pref::Cards_Shadowed ? animate
                                                    : fnPreferenceDefault(ctx, screen, k.key);
    const std::string v = checkedValue(ctx, ini, k, def);
    if (k.key == pref::Cards_Animate) animate = v;
    mirror(ctx, k, v);
  }
}

void fnMirrorPreference(GameContext& ctx, std::string_view key, const std::string& value) {
  // Keys that are not in the table and keys with no state field are ignored.
  if (const PreferenceKey* k = fnFindPreference(key); k && k->field.len > 0) mirror(ctx, *k, value);
}

std::string fnUserKey(int n) { return numbered("User", n, 3); }
std::string fnFavouriteGameKey(int n) { return numbered("Game", n, 3); }
std::string fnGameNumberKey(int n) { return numbered("Game0", n, 2); }

std::vector<std::string> fnReadUsers(const GameContext& ctx) {
  std::vector<std::string> names;
  const IniFile cfg = fnOpenSettings(ctx);
  for (int n = 1; n <= MaxUsers; ++n) {
    // The length limit passed is the width of the CurrentPlayer field, so any name read here also
    // fits the field that holds the current player.
    const NameCheck c = fnCheckUserName(cfg.ReadString(SectionUsers, fnUserKey(n), ""),
                                        static_cast<std::size_t>(CurrentPlayer.len));
    // c.name is used rather than the raw value, and names that fail fnCheckUserName are dropped.
    if (c.ok()) names.push_back(c.name);
  }
  fnSortPlayerNames(names);
  return names;
}

void fnSortPlayerNames(std::vector<std::string>& names) {
  // A stable sort, so names that differ only in letter case keep their relative order.
  std::stable_sort(names.begin(), names.end(),
                   [](const std::string& a, const std::string& b) { return ilessThan(a, b); });
}

std::vector<IniFile::Entry> fnUserEntries(const std::vector<std::string>& names) {
  std::vector<IniFile::Entry> entries;
  // Always produces MaxUsers entries; the empty values overwrite the keys of players no longer
  // listed. Three names fill User001 to User003 and leave User004 to User020 empty.
  for (int n = 1; n <= MaxUsers; ++n) {
    const auto i = static_cast<std::size_t>(n - 1);
    entries.push_back(
        {std::string(SectionUsers), fnUserKey(n), i < names.size() ? names[i] : std::string()});
  }
  return entries;
}

std::string fnListedPlayer(const std::vector<std::string>& names, std::string_view name) {
  // Only trailing blanks are removed, on both sides of the comparison; leading blanks still count.
  const std::string wanted = fnTrimRightSpaces(name);
  if (wanted.empty()) return {};
  // The exact match is tried first, so if both "Ann" and "ANN" are listed, asking for "ANN"
  // returns that entry and not the first one that matches without regard to case.
  for (const std::string& n : names)
    if (fnTrimRightSpaces(n) == wanted) return n;
  for (const std::string& n : names)
    if (iequals(fnTrimRightSpaces(n), wanted)) return n;
  return {};
}

std::vector<std::string> fnReadFavouriteNames(const IniFile& ini) {
  std::vector<std::string> names;
  for (int n = 0; n < MaxFavouriteGames; ++n) {
    // Numbering starts at Game000, so the n-th name is read from key n.
    std::string name = ini.ReadString(SectionFavouriteGames, fnFavouriteGameKey(n), "");
    // The list ends at the first empty value, so names stored after a gap are not read.
    if (name.empty()) break;
    names.push_back(std::move(name));
  }
  return names;
}

void fnWriteFavouriteNames(IniFile& ini, const std::vector<std::string>& names) {
  std::vector<std::pair<std::string, std::string>> keys;
  for (const std::string& name : names)
    keys.emplace_back(fnFavouriteGameKey(static_cast<int>(keys.size())), name);
  // The section is rewritten as a whole, so keys beyond the new list's end do not survive from the
  // old list.
  ini.ReplaceSection(SectionFavouriteGames, keys);
}

}  // namespace pz
