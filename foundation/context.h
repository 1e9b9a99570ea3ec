// The program's whole state: one GameContext per program run (or per test).
// Member names are the names the rest of the code uses for the records and
// lists; routines are free functions taking the context first.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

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
  // Named words used across subsystems.
  int16_t& ScrollY() { return w[26]; }
  int16_t ScrollY() const { return w[26]; }
};

// The four pile lists together (a copy of the table, or one snapshot set).
struct TPileSet {
  std::array<std::string, 3> Stock;
  std::array<std::string, 16> Foundation;
  std::array<std::string, 26> Tableau;
  std::array<std::string, 8> Reserve;
};

// Services the program reaches on the platform.
struct Services {
  IUi* ui = &headlessUi();
  IClock* clock = &systemClock();
  IRandom* random = &defaultRandom();
  ISound* sound = &silentSound();
  IShell* shell = &noShell();
  IHelp* help = &noHelp();
};

struct GameContext {
  GameContext() = default;
  explicit GameContext(Paths p) : paths(std::move(p)) {}

  Paths paths;     // program directory and DATA folder, full length
  Services svc;

  TStateRecord StateRecord;
  TGameRules GameRules;
  std::array<int16_t, 42> GameRulesBackup{};
  TTableState TableState;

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

  std::string MoveLog;
  std::string RedoMoveLog;

  // Unscrambled [Sect1] lines of GAMES.DAT, hidden games left out.
  std::vector<std::string> GameCatalogue;

  std::array<int16_t, 3> StockPileX{}, StockPileY{};
  std::array<int16_t, 16> FoundationX{}, FoundationY{};
  std::array<int16_t, 26> TableauX{}, TableauY{};
  std::array<int16_t, 8> ReserveX{}, ReserveY{};

  std::array<std::array<int16_t, 14>, 7> CardOffsetTable{};
};

}  // namespace pz
