// The state record: 750 characters of fixed-width text fields through which
// every part of the program reads and writes the user's options and the
// values of the running session. A field is a 1-based position and a length;
// fields are read and written only through fnGetStateField / fnSetStateField.
#pragma once

#include <string>
#include <string_view>

#include "foundation/context.h"

namespace pz {

// One field of the state record: 1-based position and length.
struct StateField {
  int pos;
  int len;
};

// ---- The field map -------------------------------------------------------
// Yes/no options hold "Y" or "N"; numbers are decimal text.
inline constexpr StateField CfgFileName{1, 20};            // "DATA\CFG.DAT"
inline constexpr StateField CardBack{21, 3};               // back design, 3 digits
inline constexpr StateField CardDeck{24, 3};               // face set "001".."005"
inline constexpr StateField BackgroundDefault{27, 1};      // Y/N
inline constexpr StateField BackgroundColour{28, 15};      // signed colour value
inline constexpr StateField BackgroundBitmap{43, 4};       // picture number, "0" none
inline constexpr StateField BackgroundFixedColour{47, 15}; // colour value
inline constexpr StateField CurrentGameId{62, 4};          // -1 none; 8000+ customised
inline constexpr StateField ShowTime{66, 1};
inline constexpr StateField CardsAnimate{67, 1};
inline constexpr StateField LanguageBase{68, 6};           // base id of the program texts
inline constexpr StateField MoveSpeed{74, 2};
inline constexpr StateField StatusBar{76, 1};
inline constexpr StateField CurrentPlayer{77, 30};
inline constexpr StateField SessionGamesWon{112, 4};       // 4 digits
inline constexpr StateField SessionGamesLost{116, 4};      // 4 digits
inline constexpr StateField ScoringMode{120, 2};           // "01"
inline constexpr StateField CurrentScore{122, 6};          // may be negative
inline constexpr StateField CardSize{128, 1};              // "B", "M" or "L"
inline constexpr StateField SavedCardDeck{129, 3};
inline constexpr StateField SavedCardBack{132, 3};
inline constexpr StateField FadeBackground{135, 1};
inline constexpr StateField ShowScore{136, 1};
inline constexpr StateField UndoEnabled{137, 1};           // "0" unlimited, "1" one step, "2" off
inline constexpr StateField UndoTaken{138, 1};
inline constexpr StateField RedoTaken{139, 1};
inline constexpr StateField WinningAnimation{140, 1};
inline constexpr StateField SoundsEnabled{141, 1};         // master switch of all sounds
inline constexpr StateField SoundAbout{142, 1};
inline constexpr StateField SoundAutoplay{143, 1};
inline constexpr StateField SoundGameWon{144, 1};
inline constexpr StateField SoundNewGame{145, 1};
inline constexpr StateField SoundRedo{146, 1};
inline constexpr StateField SoundRestart{147, 1};
inline constexpr StateField SoundSplash{148, 1};
inline constexpr StateField SoundShuffle{149, 1};
inline constexpr StateField SoundUndo{151, 1};
inline constexpr StateField RandomBackground{152, 1};
inline constexpr StateField DealNumber{153, 15};           // 13 digits, zero-padded
inline constexpr StateField SoundHiScores{171, 1};
inline constexpr StateField CursorSet{172, 2};
inline constexpr StateField SoundNewHiScores{174, 1};
inline constexpr StateField SoundPairing{175, 1};
inline constexpr StateField SoundStock{176, 1};
inline constexpr StateField SoundTableau{177, 1};
inline constexpr StateField CardsShadowed{178, 1};
inline constexpr StateField IrregularPiles{179, 1};
inline constexpr StateField SoundFaceUp{180, 1};
inline constexpr StateField SoundCardDown{181, 1};
inline constexpr StateField SoundCardUp{182, 1};
inline constexpr StateField SoundRedeal{183, 1};
inline constexpr StateField SoundFoundation{184, 1};
inline constexpr StateField ConfirmQuitGame{185, 1};
inline constexpr StateField ConfirmEnterHiScores{186, 1};
inline constexpr StateField RandomCard{187, 1};
inline constexpr StateField RandomDeck{188, 1};
inline constexpr StateField CurrentGameName{189, 50};
inline constexpr StateField AutomaticFaceUp{239, 1};
inline constexpr StateField SavedCardSize{240, 1};
inline constexpr StateField DealAnimation{241, 1};
inline constexpr StateField RedealAnimation{242, 1};
inline constexpr StateField VertScrollBar{243, 1};
inline constexpr StateField ShowToolTips{244, 1};
inline constexpr StateField ShowPilesSize{245, 1};
inline constexpr StateField CustomBackground{246, 1};      // "Y" when a custom picture is named
// The executable's directory with a trailing separator. The field keeps at
// most its first 200 characters; the full directory, however long, is in
// ctx.paths (fnProgramDir), and every file is opened through ctx.paths.
inline constexpr StateField ProgramDir{501, 200};

// ---- Access --------------------------------------------------------------

// Writes Value into the field: leading blanks removed, then cut or padded
// with blanks to exactly Len. Positions outside 1..749 (and 250, 500)
// change nothing; a field running past its block is clipped to the block.
void fnSetStateField(GameContext& ctx, int pos, int len, std::string_view value);
void fnSetStateField(GameContext& ctx, StateField f, std::string_view value);

// The field's characters with trailing blanks removed; "" outside the record.
std::string fnGetStateField(const GameContext& ctx, int pos, int len);
std::string fnGetStateField(const GameContext& ctx, StateField f);

// Same, directly on a record (for code that holds no context).
void fnSetStateField(TStateRecord& rec, int pos, int len, std::string_view value);
std::string fnGetStateField(const TStateRecord& rec, int pos, int len);

// SessionGamesWon and SessionGamesLost := "0000".
void fnResetSessionCounters(GameContext& ctx);

// The full program directory with a trailing '/', never cut to the field's
// width.
std::string fnProgramDir(const GameContext& ctx);

}  // namespace pz
