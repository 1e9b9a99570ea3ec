// The program's whole state: one GameContext per program run (or per test).
// Member names are the names the rest of the code uses for the records and
// lists; routines are free functions taking the context first.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/file_io.h"
#include "foundation/paths.h"
#include "foundation/ports.h"

namespace pz {

// The 750-character state record: three blocks of 250 characters.
// Read and written only through fnGetStateField / fnSetStateField.
struct TStateRecord {
  std::array<std::string, 3> Block{std::string(250, ' '), std::string(250, ' '),
                                   std::string(250, ' ')};
};

// The rules of the game on the table: 345 signed 16-bit words.
struct TGameRules {
  static constexpr int Count = 345;
  std::array<int16_t, Count> w{};
  int16_t& operator[](int i) { return w[static_cast<std::size_t>(i)]; }
  int16_t operator[](int i) const { return w[static_cast<std::size_t>(i)]; }
  void clear() { w.fill(0); }
};

// The table's view and interaction state: 34 signed 16-bit words.
struct TTableState {
  static constexpr int Count = 34;
  std::array<int16_t, Count> w{};
  int16_t& operator[](int i) { return w[static_cast<std::size_t>(i)]; }
  int16_t operator[](int i) const { return w[static_cast<std::size_t>(i)]; }
  // Named words used across subsystems (words 6, 12, 13 and 24 are unused).
#define PZ_TABLE_WORD(name, index)                   \
  int16_t& name() { return w[index]; }               \
  int16_t name() const { return w[index]; }
  PZ_TABLE_WORD(FanStepUpV, 0)
  PZ_TABLE_WORD(FanStepUpH, 1)
  PZ_TABLE_WORD(FanStepDownV, 2)
  PZ_TABLE_WORD(FanStepDownH, 3)
  PZ_TABLE_WORD(FanRoomV, 4)
  PZ_TABLE_WORD(FanRoomH, 5)
  PZ_TABLE_WORD(ClosingGame, 7)
  PZ_TABLE_WORD(FanStepFixedH, 8)
  PZ_TABLE_WORD(StockPass, 9)
  PZ_TABLE_WORD(SmallScreenSet, 10)
  PZ_TABLE_WORD(FanStepFixedV, 11)
  PZ_TABLE_WORD(DragMoved, 14)
  PZ_TABLE_WORD(PokerPanelX, 15)
  PZ_TABLE_WORD(PokerPanelY, 16)
  PZ_TABLE_WORD(PokerPanelWidth, 17)
  PZ_TABLE_WORD(SmallScreenWarned, 18)
  PZ_TABLE_WORD(FanStep6H, 19)
  PZ_TABLE_WORD(FanStep6V, 20)
  PZ_TABLE_WORD(MouseDownX, 21)
  PZ_TABLE_WORD(MouseDownY, 22)
  PZ_TABLE_WORD(DemoScroll, 23)
  PZ_TABLE_WORD(PendingStockClick, 25)
  PZ_TABLE_WORD(ScrollY, 26)
  PZ_TABLE_WORD(MovesMade, 27)
  PZ_TABLE_WORD(PokerPanelBufferY, 28)
  PZ_TABLE_WORD(LowestDrawnY, 29)
  PZ_TABLE_WORD(HeldCard, 30)
  PZ_TABLE_WORD(HeldRunTopCard, 31)
  PZ_TABLE_WORD(HintMouseX, 32)
  PZ_TABLE_WORD(HintMouseY, 33)
#undef PZ_TABLE_WORD
};

// The four pile lists together (a copy of the table, or one snapshot set).
struct TPileSet {
  std::array<std::string, 3> Stock;
  std::array<std::string, 16> Foundation;
  std::array<std::string, 26> Tableau;
  std::array<std::string, 8> Reserve;
};

// A rectangle in window pixels: left, top, right, bottom.
struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// The main window's fields that the engine reads and writes.
struct MainFlags {
  uint8_t GameInProgress = 0, GameWon = 0, StopRequested = 0, ClockRunning = 0,
          WinAnimationRunning = 0, IgnoreNextMouseDown = 0;
  // A game finished before play began on it (a saved game opened won)
  // stands on the table: its cards are shown, though no game is in progress.
  uint8_t FinishedTableShown = 0;
  // Height of the held card's or run's image: a single card is held exactly
  // when it equals CardHeight.
  int DragImageHeight = 0;
  int DragStartX = 0, DragStartY = 0, GrabOffsetX = 0, GrabOffsetY = 0;
  int FloatX = 0, FloatY = 0;
  TRect DragFrameRect, DragImageRect;
  // Offset of the drag shadow (9 with shadowed cards, else 0); also a margin
  // term of the table layout.
  int ShadowOffset = 0;
  // The Autoplay command: ticked by the user, enabled per game; auto-play
  // runs only while both are set.
  uint8_t AutoPlayTicked = 0, AutoPlayEnabled = 0;
  // The game clock: a monotonic count of the milliseconds played, paused by
  // the pause screen and stopped at game over. ClockStartTick is the tick at
  // which the running stretch began; ClockPlayedMs the time of the stretches
  // before it. The label shows the whole as "h:nn:ss".
  int64_t ClockStartTick = 0, ClockPlayedMs = 0;
  std::string ClockLabel = "0:00:00";
};

class GameValueTable;   // foundation/catalogue.h
struct EngineServices;  // engine/engine_ports.h
struct TableServices;   // table/table_state.h

// Services the program reaches on the platform.
struct Services {
  IUi* ui = &headlessUi();
  IClock* clock = &systemClock();
  IRandom* random = &defaultRandom();
  ISound* sound = &silentSound();
  IShell* shell = &noShell();
  IHelp* help = &noHelp();
  IWaiter* waiter = &sleepingWaiter();
};

struct GameContext {
  GameContext() = default;
  explicit GameContext(Paths p) : paths(std::move(p)) {}

  Paths paths;     // program directory and DATA folder, full length
  Services svc;
  // The engine's view, card counter and command-state ports; null: do nothing
  // (reach them through engineServices(ctx), engine/engine_ports.h).
  EngineServices* engineSvc = nullptr;
  // The main window and screen as the table set-up and layout see them; null:
  // a headless default (reach them through tableServices(ctx),
  // table/table_state.h).
  TableServices* tableSvc = nullptr;

  TStateRecord StateRecord;
  TGameRules GameRules;
  std::array<int16_t, 42> GameRulesBackup{};
  TTableState TableState;
  // Counter of the rank a card must have under build code 40, raised by the
  // move execution; kept beside the table state.
  int32_t RankCounter = 0;
  // The poker hand the score panel named last: its five grid piles and
  // their cards (none while the first card is 0). A redraw names it again
  // while those piles still hold those cards.
  std::array<int16_t, 5> PokerHandPiles{}, PokerHandCards{};
  // Tick of the last pointer stop over the table (-1: none); the pile-size
  // hint follows half a second later.
  int32_t HintHoverTick = -1;
  // 1 while the demo player is on: presses on the table only beep.
  uint8_t DemoModeActive = 0;
  MainFlags Main;  // the main window's fields

  // 104 records of 20 characters: name 15, suit 1, code 3, face flag 1.
  std::array<std::string, 104> CardList;

  std::array<std::string, 3> StockPiles;        // "Mazzo", "Mazzo_Vis", "Mazzo_Waste"
  std::array<std::string, 16> FoundationPiles;  // "Dest1".."Dest16"
  std::array<std::string, 26> TableauPiles;     // "Fila1".."Fila26"
  std::array<std::string, 8> ReservePiles;      // "Appogg1".."Appogg8"
  TPileSet PileBackup;

  // Undo and redo histories: one snapshot line per pile per step.
  std::vector<std::string> UndoStockList, UndoFoundationList, UndoTableauList, UndoReserveList;
  std::vector<std::string> RedoStockList, RedoFoundationList, RedoTableauList, RedoReserveList;
  // StockPass at each step of the two histories, newest last (-1: not known,
  // as for steps read from a saved game). Kept in step by engine/undo.h.
  std::vector<int16_t> UndoStockPass, RedoStockPass;

  std::string MoveLog;
  std::string RedoMoveLog;

  // The parsed rules table of GAMES.DAT, the file it was parsed from and
  // that file's stamp, kept while the file is unchanged
  // (fnLoadGameValueTable).
  mutable std::shared_ptr<const GameValueTable> GamesTableCache;
  mutable std::filesystem::path GamesTableFile;
  mutable FileStamp GamesTableStamp;

  // Unscrambled [Sect1] lines of GAMES.DAT, hidden games left out.
  std::vector<std::string> GameCatalogue;

  std::array<int16_t, 3> StockPileX{}, StockPileY{};
  std::array<int16_t, 16> FoundationX{}, FoundationY{};
  std::array<int16_t, 26> TableauX{}, TableauY{};
  std::array<int16_t, 8> ReserveX{}, ReserveY{};

  std::array<std::array<int16_t, 14>, 7> CardOffsetTable{};

  // The failed write of the settings file told last (fnTellSettingsNotSaved):
  // the same failure met again is not told again.
  std::string SettingsFaultTold;

  // Card size in pixels, from the state field CardSize ("B" 96 x 71).
  int CardHeight = 96;
  int CardWidth = 71;
  // Where the stock group is drawn: X, Y less the board scroll, and Y.
  std::array<int16_t, 3> StockDrawX{}, StockDrawY{}, StockBaseY{};
};

}  // namespace pz
