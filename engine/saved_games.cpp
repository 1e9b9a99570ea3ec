#include "engine/saved_games.h"

#include <algorithm>
#include <bitset>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <span>
#include <system_error>

#include "engine/engine_ports.h"
#include "engine/game_flow.h"
#include "engine/new_game.h"
#include "engine/rules.h"
#include "engine/score.h"
#include "engine/table_setup.h"
#include "engine/undo.h"
#include "foundation/cards.h"
#include "foundation/catalogue.h"
#include "foundation/file_io.h"
#include "foundation/ini_file.h"
#include "foundation/names.h"
#include "foundation/program_texts.h"
#include "foundation/settings.h"
#include "foundation/sound.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "foundation/utilities.h"
#include "table/table_state.h"

namespace fs = std::filesystem;

namespace pz {

namespace {

constexpr std::string_view Header = "[S-";
constexpr int SecondsPerDay = 24 * 3600;

std::string fixedNumber(int64_t value, int width) {
  return zeroPad(static_cast<long>(fnClampToWidth(value, width)), width);
}

int fieldInt(const GameContext& ctx, StateField f) {
  return strToIntDef(trim(fnGetStateField(ctx, f)), 0);
}

std::string fileLabel(const fs::path& file) { return file.string(); }

// ---- Checks ------------------------------------------------------------------

// A snapshot line: 4-character groups, a card code 001-104 with its face
// flag, or "0000" for a hole. Codes met are marked in `seen` unless the line
// is a selection line; a code met twice makes the line bad.
bool checkSnapshotLine(std::string_view line, std::bitset<CardCount + 1>* seen) {
  if (line.size() % 4 != 0) return false;
  for (std::size_t i = 0; i < line.size(); i += 4) {
    int card = 0;
    if (!fnIsAllDigits(line.substr(i, 3)) || !tryStrToInt(line.substr(i, 3), card)) return false;
    const char flag = line[i + 3];
    if (card > CardCount) return false;
    if (card == 0) {
      if (flag != '0') return false;
      continue;
    }
    if (flag != '0' && flag != '1') return false;
    if (seen) {
      if (seen->test(static_cast<std::size_t>(card))) return false;
      seen->set(static_cast<std::size_t>(card));
    }
  }
  return true;
}

// One snapshot: every line well formed and no card on two piles. In games
// that keep their card selection in foundation line 0 that line repeats
// codes of cards lying elsewhere and is left out of the second test.
bool checkSnapshot(const std::vector<std::string>& stock, const std::vector<std::string>& fnd,
                   const std::vector<std::string>& tab, const std::vector<std::string>& res,
                   std::size_t step, bool selectionLine) {
  std::bitset<CardCount + 1> seen;
  for (int k = 0; k < StockLinesPerStep; ++k)
    if (!checkSnapshotLine(stock[step * StockLinesPerStep + k], &seen)) return false;
  for (int k = 0; k < FoundationLinesPerStep; ++k)
    if (!checkSnapshotLine(fnd[step * FoundationLinesPerStep + k],
                           k == 0 && selectionLine ? nullptr : &seen))
      return false;
  for (int k = 0; k < TableauLinesPerStep; ++k)
    if (!checkSnapshotLine(tab[step * TableauLinesPerStep + k], &seen)) return false;
  for (int k = 0; k < ReserveLinesPerStep; ++k)
    if (!checkSnapshotLine(res[step * ReserveLinesPerStep + k], &seen)) return false;
  return true;
}

// A move log: comma-closed groups of 3-digit codes (or nothing).
bool checkMoveLog(std::string_view log) {
  if (log.empty()) return true;
  if (log.back() != ',') return false;
  std::size_t start = 0;
  while (start < log.size()) {
    const std::size_t end = log.find(',', start);
    const std::string_view group = log.substr(start, end - start);
    if (group.size() % 3 != 0 || !fnIsAllDigits(group)) return false;
    start = end + 1;
  }
  return true;
}

// The player of a saved game, under the one rule for names a user types;
// the writer and the reader both apply it.
NameCheck checkPlayerName(std::string_view name) {
  return fnCheckUserName(name, static_cast<std::size_t>(CurrentPlayer.len));
}

// Whether game `id` keeps a card selection in foundation line 0; nothing
// when its rules cannot be read.
std::optional<bool> keepsSelection(const GameContext& ctx, int id) {
  try {
    const auto v = fnReadGameValues(ctx, id, {PairingSum, FamilyCode, -1, -1, -1, -1, -1, -1, -1});
    TGameRules rules;
    rules[PairingSum] = v[0];
    rules[FamilyCode] = v[1];
    return fnHasSelectionLine(rules);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// Splits `lines` of an old history list (per step `oldSize` lines) into
// steps and inserts `gap` empty lines after line `at` of each step.
bool widenHistory(std::vector<std::string>& lines, int oldSize, int at, int gap) {
  if (lines.size() % static_cast<std::size_t>(oldSize) != 0) return false;
  std::vector<std::string> out;
  out.reserve(lines.size() / static_cast<std::size_t>(oldSize) *
              static_cast<std::size_t>(oldSize + gap));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (static_cast<int>(i % static_cast<std::size_t>(oldSize)) == at)
      out.insert(out.end(), static_cast<std::size_t>(gap), std::string());
    out.push_back(std::move(lines[i]));
  }
  lines = std::move(out);
  return true;
}

// Files before version 0301 had 12 foundations and 21 tableau piles: the
// missing foundations follow the eighth, the missing tableau piles the
// sixteenth, and line 2 lacks four foundation bases.
constexpr int OldFoundations = 12, OldTableaus = 21;
constexpr int OldFoundationGapAt = 8, OldTableauGapAt = 16;

std::string dirSave(const GameContext& ctx) {
  std::string dir = fnOpenSettings(ctx).ReadString(SectionPreference, pref::Dir_Save, "");
  return dir.empty() ? fnProgramDir(ctx) : dir;
}

void rememberDirSave(GameContext& ctx, const fs::path& file) {
  std::error_code ec;
  fs::path full = fs::absolute(file, ec);
  std::string folder = (ec ? file : full).parent_path().string();
  if (folder.empty() || folder.back() != '/') folder += '/';
  try {
    fnOpenSettings(ctx).WriteString(SectionPreference, pref::Dir_Save, folder);
  } catch (const IniFileError& e) {
    fnTellSettingsNotSaved(ctx, e);
  }
}

// The game continues from the table as it now stands (after a load or a
// restart).
void startPlay(GameContext& ctx, bool gameChanged, bool animateDeal, bool demo) {
  EngineServices& svc = engineServices(ctx);
  svc.uiState->setBusy(true);
  if (gameChanged) fnResetSessionCounters(ctx);
  fnNewGame(ctx, false, animateDeal, demo);
  fnRestoreHistoryCounters(ctx);
  // A table that is won already is a finished game, not one of the player's.
  if (fnIsGameWon(ctx)) fnEndFinishedTable(ctx);
  svc.uiState->setBusy(false);
}

// False when the game's table cannot be set up (the user was told; no
// game is left). The file's history moves into the game's.
bool applySavedGame(GameContext& ctx, TSavedGameFile& f, const fs::path& file, bool demo) {
  EngineServices& svc = engineServices(ctx);
  svc.uiState->setBusy(true);

  fnSetStateField(ctx, ScoringMode, zeroPad(f.scoringMode, 2));
  fnSetStateField(ctx, CurrentScore, std::to_string(f.score));
  ctx.TableState.StockPass() = toInt16(f.stockPass);
  const bool gameChanged = strToIntDef(trim(fnGetStateField(ctx, CurrentGameId)), -1) != f.gameId;
  if (gameChanged) ctx.TableState.SmallScreenSet() = 0;
  fnSetStateField(ctx, CurrentGameId, zeroPad(f.gameId, 4));
  fnSetStateField(ctx, CurrentGameName, fnGameNameFromId(ctx, f.gameId));

  fnSetStateField(ctx, ShowTime,
                  fnOpenSettings(ctx).ReadString(SectionPreference, pref::Show_Time, "Y"));

  // A saved game goes on for its player when that is one of the players
  // (found without regard to case, taken as the list spells it). A name
  // outside the list (a demo's, one from another installation) leaves the
  // current player as it is, so that nothing is ever recorded under it; a
  // demo is no one's game and never changes the player.
  if (!demo)
    if (const std::string listed = fnListedPlayer(fnReadUsers(ctx), f.player); !listed.empty())
      fnSetStateField(ctx, CurrentPlayer, listed);
  fnSetStateField(ctx, DealNumber, f.dealNumber);

  std::size_t line = 0;
  for (int k = 0; k < StockLinesPerStep; ++k)
    fnStringToPile(ctx, ctx.StockPiles, k, f.piles[line++]);
  for (int k = 0; k < FoundationLinesPerStep; ++k)
    fnStringToPile(ctx, ctx.FoundationPiles, k, f.piles[line++]);
  for (int k = 0; k < TableauLinesPerStep; ++k)
    fnStringToPile(ctx, ctx.TableauPiles, k, f.piles[line++]);
  for (int k = 0; k < ReserveLinesPerStep; ++k)
    fnStringToPile(ctx, ctx.ReservePiles, k, f.piles[line++]);

  fnClearUndoHistory(ctx);
  fnClearRedoHistory(ctx);
  ctx.UndoStockList = std::move(f.undoStock);
  ctx.UndoFoundationList = std::move(f.undoFoundation);
  ctx.UndoTableauList = std::move(f.undoTableau);
  ctx.UndoReserveList = std::move(f.undoReserve);
  ctx.MoveLog = std::move(f.moveLog);
  // The file keeps no stock pass per step: those steps fall back on what the
  // stock shows when they are undone.
  ctx.UndoStockPass.assign(static_cast<std::size_t>(fnUndoStepCount(ctx)), int16_t{-1});
  fnSetStateField(ctx, UndoTaken, "0");
  fnSetStateField(ctx, RedoTaken, "0");

  // A time of a day or more (or below 0) starts the clock afresh.
  ctx.Main.ClockRunning = 1;
  fnStartClockAt(ctx, f.seconds >= 0 && f.seconds < SecondsPerDay ? f.seconds : 0);

  svc.flow->applyCardSize(ctx);
  if (!fnSetupTableChecked(ctx)) {
    svc.uiState->setBusy(false);
    return false;
  }
  for (int i = 0; i < MaxFoundations; ++i) {
    int base = 0;
    if (tryStrToInt(col(f.bases, 2 * i + 1, 2), base))
      ctx.GameRules[FoundationBase + i] = toInt16(base);
  }
  // Empty piles that take "the rank below the base" follow the restored
  // bases, as they did after the deal.
  for (int p = 0; p < MaxTableaus; ++p)
    if (ctx.GameRules[TableauEmptyRule + p] == 91)
      ctx.GameRules[TableauEmptyRule + p] = toInt16(fnPrevRank(ctx.GameRules[FoundationBase]));

  if (!demo) rememberDirSave(ctx, file);
  svc.uiState->setBusy(false);
  startPlay(ctx, gameChanged, false, demo);
  return true;
}

bool restartGame(GameContext& ctx) {
  EngineServices& svc = engineServices(ctx);
  if (!fnDealToRestart(ctx)) return false;
  if (ctx.Main.GameInProgress && !ctx.Main.GameWon) {
    const std::string question =
        "Restart this game?\rGame number: " + fnGetStateField(ctx, DealNumber);
    if (!ctx.svc.ui->confirm(question)) {
      svc.view->repaintAll();
      return false;
    }
  }
  svc.uiState->setBusy(true);
  svc.view->repaintAll();
  fnGameOver(ctx);

  // The first snapshot is the table right after the deal.
  auto first = [&](std::span<std::string> piles, const std::vector<std::string>& history) {
    if (history.size() < piles.size()) return;
    for (std::size_t k = 0; k < piles.size(); ++k)
      fnStringToPile(ctx, piles, static_cast<int>(k), history[k]);
  };
  first(ctx.StockPiles, ctx.UndoStockList);
  first(ctx.FoundationPiles, ctx.UndoFoundationList);
  first(ctx.TableauPiles, ctx.UndoTableauList);
  first(ctx.ReservePiles, ctx.UndoReserveList);

  fnClearUndoHistory(ctx);
  fnClearRedoHistory(ctx);
  ctx.Main.ClockRunning = 0;
  fnResetClock(ctx);
  ctx.TableState.StockPass() = 1;
  fnRecomputeScore(ctx);
  fnPlaySound(ctx, "Restart", fnGetStateField(ctx, SoundRestart) == "Y");
  svc.uiState->setBusy(false);

  startPlay(ctx, false, true, false);
  return true;
}

}  // namespace

// ---- The file ----------------------------------------------------------------

std::vector<std::string> fnSavedGameLines(GameContext& ctx) {
  const int seconds = static_cast<int>(fnElapsedSeconds(ctx));

  std::string line1 = "[S-" + std::string(SavedGameVersion) + "]";
  line1 += fixedNumber(fieldInt(ctx, CurrentGameId), 4);
  line1 += padRight(fnGetStateField(ctx, BackgroundBitmap), 30);
  line1 += fixedNumber(fieldInt(ctx, BackgroundColour), 15);
  line1 += padRight(fnGetStateField(ctx, BackgroundDefault), 4);
  line1 += padRight(fnGetStateField(ctx, CardSize), 1);
  line1 += padRight(fnGetStateField(ctx, CardDeck), 9);
  line1 += fixedNumber(fieldInt(ctx, CardBack), 4);
  line1 += fixedNumber(seconds, 6);
  line1 += fixedNumber(fieldInt(ctx, ScoringMode), 2);
  line1 += fixedNumber(fieldInt(ctx, CurrentScore), 6);
  line1 += fixedNumber(ctx.TableState.StockPass(), 6);

  std::string line2 = padRight(checkPlayerName(fnGetStateField(ctx, CurrentPlayer)).name, 50);
  line2 += padRight(fnGetStateField(ctx, DealNumber), 15);
  line2 += ' ';
  for (int i = 0; i < MaxFoundations; ++i)
    line2 += fixedNumber(foundationBase(ctx.GameRules, i), 2);

  std::vector<std::string> lines;
  lines.push_back(std::move(line1));
  lines.push_back(std::move(line2));
  lines.resize(SavedGamePileLine - 1);
  std::vector<std::string> part;
  fnPilesToStrings(ctx, part);
  lines.insert(lines.end(), part.begin(), part.end());
  fnUndoListsToStrings(ctx, part);
  lines.insert(lines.end(), part.begin(), part.end());
  return lines;
}

bool fnWriteSavedGame(GameContext& ctx, const fs::path& file) {
  // A name the reader would refuse is not written.
  if (!checkPlayerName(fnGetStateField(ctx, CurrentPlayer)).ok()) return false;
  std::string text;
  for (const std::string& line : fnSavedGameLines(ctx)) {
    text += line;
    text += "\r\n";
  }
  // What is saved can be opened again.
  if (static_cast<int64_t>(text.size()) > SavedGameMaxBytes) {
    errno = EFBIG;
    return false;
  }
  return writeFileAtomic(file, text);
}

namespace {

enum class HistorySection { None, Stock, Foundations, Piles, Reserves, Log };

// Hands every line of the history that follows `cursor` to f(section,
// line): a header line selects its section, and lines before the first
// header are passed over.
template <typename F>
void forEachHistoryLine(LineCursor cursor, F f) {
  using S = HistorySection;
  const std::pair<std::string_view, S> headers[] = {{UndoStockHeader, S::Stock},
                                                    {UndoFoundationsHeader, S::Foundations},
                                                    {UndoPilesHeader, S::Piles},
                                                    {UndoReservesHeader, S::Reserves},
                                                    {UndoLogHeader, S::Log}};
  S section = S::None;
  for (std::string_view line; cursor.next(line);) {
    bool isHeader = false;
    for (const auto& [h, s] : headers)
      if (line.starts_with(h)) {
        section = s;
        isHeader = true;
      }
    if (!isHeader && section != S::None) f(section, line);
  }
}

}  // namespace

bool fnParseSavedGame(const GameContext& ctx, std::string_view text, TSavedGameFile& out,
                      std::string& error) {
  // The file is read line by line: the header lines and the piles are
  // taken first, and the history's lines are counted before any is kept,
  // so that a damaged file costs no more than its own size.
  LineCursor cursor(text);
  std::string_view first;
  if (!cursor.next(first) || !first.starts_with(Header) || first.size() < 8 || first[7] != ']' ||
      !fnIsAllDigits(first.substr(3, 4))) {
    error = "This is not a saved game.";
    return false;
  }
  out = TSavedGameFile{};
  out.version = std::string(first.substr(3, 4));
  const bool old = out.version < "0301";

  // The old layout: line 2, then the piles, brought to the current one.
  constexpr std::size_t oldPileLines = 3 + OldFoundations + OldTableaus + ReserveLinesPerStep;
  const std::size_t firstPile = SavedGamePileLine - 1;
  std::vector<std::string> lines{std::string(first)};
  for (std::string_view line;
       lines.size() < firstPile + (old ? oldPileLines : SnapshotLineCount) && cursor.next(line);)
    lines.emplace_back(line);
  if (old) {
    if (lines.size() < firstPile + oldPileLines) {
      error = "The file is too short.";
      return false;
    }
    lines[1] += "00000000";
    const std::size_t at[] = {23, 24, 25, 26, 47, 48, 49, 50, 51};
    for (std::size_t p : at)
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(p), std::string());
  }

  if (lines.size() < static_cast<std::size_t>(SavedGameMinLines)) {
    error = "The file is too short.";
    return false;
  }
  const std::string& l1 = lines[0];
  const std::string& l2 = lines[1];
  if (static_cast<int>(l1.size()) < SavedGameLine1Length ||
      static_cast<int>(l2.size()) < SavedGameLine2Length) {
    error = "The header lines are too short.";
    return false;
  }
  if (!tryStrToInt(col(l1, 9, 4), out.gameId) || !tryStrToInt(col(l1, 76, 6), out.seconds) ||
      !tryStrToInt(col(l1, 82, 2), out.scoringMode) || !tryStrToInt(col(l1, 84, 6), out.score) ||
      !tryStrToInt(col(l1, 90, 6), out.stockPass)) {
    error = "A number in the header is not valid.";
    return false;
  }
  if (out.stockPass < 0 || out.stockPass > 32767 || out.scoringMode < 0) {
    error = "A number in the header is out of range.";
    return false;
  }
  if (out.gameId < 0 || fnGameNameFromId(ctx, out.gameId).empty()) {
    error = "The game " + std::to_string(out.gameId) + " does not exist.";
    return false;
  }
  const NameCheck player = checkPlayerName(col(l2, 1, CurrentPlayer.len));
  if (!player.ok()) {
    error = "The player name is not valid.";
    return false;
  }
  out.player = player.name;
  out.dealNumber = fnTrimRightSpaces(col(l2, 51, 13));
  if (out.dealNumber.empty() || !fnIsAllDigits(out.dealNumber)) {
    error = "The game number is not valid.";
    return false;
  }
  out.bases = col(l2, 67, 32);
  out.piles.assign(std::make_move_iterator(lines.begin() + static_cast<std::ptrdiff_t>(firstPile)),
                   std::make_move_iterator(lines.end()));

  // The history sections: their lines counted first.
  using S = HistorySection;
  std::size_t stockLines = 0, foundationLines = 0, tableauLines = 0, reserveLines = 0;
  forEachHistoryLine(cursor, [&](S section, std::string_view) {
    switch (section) {
      case S::Stock: ++stockLines; break;
      case S::Foundations: ++foundationLines; break;
      case S::Piles: ++tableauLines; break;
      case S::Reserves: ++reserveLines; break;
      default: break;
    }
  });
  // An old history's steps widen to the current layout.
  const auto widened = [](std::size_t count, int oldSize, int newSize) {
    return count / static_cast<std::size_t>(oldSize) * static_cast<std::size_t>(newSize);
  };
  if (old && (foundationLines % OldFoundations != 0 || tableauLines % OldTableaus != 0)) {
    error = "The move history is damaged.";
    return false;
  }
  if (old) {
    foundationLines = widened(foundationLines, OldFoundations, FoundationLinesPerStep);
    tableauLines = widened(tableauLines, OldTableaus, TableauLinesPerStep);
  }

  // Every snapshot: the piles, then each step of the history.
  std::vector<std::string> stock(out.piles.begin(), out.piles.begin() + 3);
  std::vector<std::string> fnd(out.piles.begin() + 3, out.piles.begin() + 19);
  std::vector<std::string> tab(out.piles.begin() + 19, out.piles.begin() + 45);
  std::vector<std::string> res(out.piles.begin() + 45, out.piles.end());
  const std::optional<bool> selection = keepsSelection(ctx, out.gameId);
  if (!selection) {
    error = "The rules of game " + std::to_string(out.gameId) + " cannot be read.";
    return false;
  }
  if (!checkSnapshot(stock, fnd, tab, res, 0, *selection)) {
    error = "The cards on the table are not valid.";
    return false;
  }
  const std::size_t steps = stockLines / StockLinesPerStep;
  if (stockLines % StockLinesPerStep != 0 || foundationLines != steps * FoundationLinesPerStep ||
      tableauLines != steps * TableauLinesPerStep || reserveLines != steps * ReserveLinesPerStep) {
    error = "The move history is damaged.";
    return false;
  }

  // The history's shape holds: its lines are taken.
  out.undoStock.reserve(stockLines);
  out.undoFoundation.reserve(foundationLines);
  out.undoTableau.reserve(tableauLines);
  out.undoReserve.reserve(reserveLines);
  forEachHistoryLine(cursor, [&](S section, std::string_view line) {
    switch (section) {
      case S::Stock: out.undoStock.emplace_back(line); break;
      case S::Foundations: out.undoFoundation.emplace_back(line); break;
      case S::Piles: out.undoTableau.emplace_back(line); break;
      case S::Reserves: out.undoReserve.emplace_back(line); break;
      case S::Log: out.moveLog += line; break;
      case S::None: break;
    }
  });
  if (old) {
    widenHistory(out.undoFoundation, OldFoundations, OldFoundationGapAt,
                 FoundationLinesPerStep - OldFoundations);
    widenHistory(out.undoTableau, OldTableaus, OldTableauGapAt, TableauLinesPerStep - OldTableaus);
  }
  for (std::size_t s = 0; s < steps; ++s)
    if (!checkSnapshot(out.undoStock, out.undoFoundation, out.undoTableau, out.undoReserve, s,
                       *selection)) {
      error = "The move history is damaged.";
      return false;
    }
  if (!checkMoveLog(out.moveLog)) {
    error = "The move log is damaged.";
    return false;
  }
  return true;
}

fs::path fnDemoFileName(const GameContext& ctx) {
  const int id = strToIntDef(trim(fnGetStateField(ctx, CurrentGameId)), -1);
  return ctx.paths.resolve("Demos\\G" + zeroPad(id, 4) + ".GAM");
}

std::optional<std::string> fnReadSavedGameText(const fs::path& file, std::string& why) {
  why.clear();
  const int fd = openForRead(file, &why);
  if (fd < 0) return std::nullopt;
  const ClosingFd closer(fd);
  const auto tooLarge = [&] {
    const std::optional<FileStamp> stamp = fileStamp(fd);
    if (!stamp || stamp->size <= SavedGameMaxBytes) return false;
    why = "The saved game cannot be opened:\r" + fileLabel(file) +
          "\rThe file is too large to be a saved game (" + std::to_string(stamp->size) +
          " bytes).";
    return true;
  };
  if (tooLarge()) return std::nullopt;
  // Nor is more read of a file that grows meanwhile.
  std::optional<std::string> text = readAll(fd, SavedGameMaxBytes);
  if (!text && !(errno == EFBIG && tooLarge())) why = readErrorText(file, errno);
  return text;
}

// ---- Commands ------------------------------------------------------------------

bool fnSaveGame(GameContext& ctx) {
  EngineServices& svc = engineServices(ctx);
  const NameCheck player = checkPlayerName(fnGetStateField(ctx, CurrentPlayer));
  if (!player.ok()) {
    ctx.svc.ui->warning("The game cannot be saved for the player \"" + player.name + "\".\r" +
                        fnNameFaultMessage(player.fault, static_cast<std::size_t>(CurrentPlayer.len)));
    return false;
  }
  const std::string title = fnLoadText(ctx, 1601);
  const fs::path dir = dirSave(ctx);
  fs::path file;
  for (;;) {
    auto chosen = svc.fileDialogs->saveFile(title, dir, SaveDialogFilter, SavedGameExtension);
    if (!chosen) return false;
    file = *chosen;
    std::error_code ec;
    if (!fs::exists(file, ec)) break;
    const auto answer =
        svc.fileDialogs->askYesNoCancel(fnLoadText(ctx, 31) + "\r" + fileLabel(file));
    if (answer == IFileDialogs::Answer::Yes) break;
    if (answer == IFileDialogs::Answer::Cancel) return false;
  }
  if (!fnWriteSavedGame(ctx, file)) {
    ctx.svc.ui->warning(writeErrorText(file, errno));
    return false;
  }
  rememberDirSave(ctx, file);
  return true;
}

bool fnLoadGameFile(GameContext& ctx, const fs::path& file, bool demo) {
  EngineServices& svc = engineServices(ctx);
  std::string error;
  std::optional<std::string> text = fnReadSavedGameText(file, error);
  if (!text) {
    if (error.empty())
      ctx.svc.ui->info("File not found: " + fileLabel(file));
    else
      ctx.svc.ui->warning(error);
    svc.view->repaintAll();
    return false;
  }
  TSavedGameFile saved;
  const bool parsed = fnParseSavedGame(ctx, *text, saved, error);
  text.reset();
  // A game that cannot be set up (a customised game whose base game is gone)
  // is refused before the game in progress is touched, with the reason; the
  // reader refuses such a file too, but can only say that its rules are
  // unreadable.
  if (saved.gameId >= 0 && !fnGameNameFromId(ctx, saved.gameId).empty())
    if (std::string fault = fnGameSetupFault(ctx, saved.gameId); !fault.empty()) error = fault;
  if (!parsed || !error.empty()) {
    ctx.svc.ui->warning("The saved game cannot be opened:\r" + fileLabel(file) + "\r" + error);
    svc.view->repaintAll();
    return false;
  }
  if (!fnConfirmAbandonGame(ctx, "")) {
    svc.view->repaintAll();
    return false;
  }
  fnGameOver(ctx);
  return applySavedGame(ctx, saved, file, demo);
}

bool fnLoadGame(GameContext& ctx, bool load, bool demo) {
  if (ctx.Main.WinAnimationRunning) return false;
  if (!load) return restartGame(ctx);

  EngineServices& svc = engineServices(ctx);
  fs::path file;
  if (demo) {
    file = fnDemoFileName(ctx);
  } else {
    auto chosen = svc.fileDialogs->openFile(fnLoadText(ctx, 1602), dirSave(ctx), OpenDialogFilter);
    if (!chosen) {
      svc.view->repaintAll();
      return false;
    }
    file = *chosen;
  }
  return fnLoadGameFile(ctx, file, demo);
}

// ---- Demo stepping -------------------------------------------------------------

int fnDemoRewind(GameContext& ctx) {
  int n = 0;
  while (!ctx.UndoStockList.empty() && fnUndoRedo(ctx, true, true)) ++n;
  // Quiet steps tell the card counter nothing: it follows the table now.
  ICardCounter& counter = *engineServices(ctx).cardCounter;
  if (n > 0 && counter.isVisible()) counter.cardChanged(-1, 0, false, 0);
  return n;
}

void fnDemoStep(GameContext& ctx, int from, int to) {
  EngineServices& svc = engineServices(ctx);
  svc.uiState->setBusy(true);
  // The demo walks its own history: the player's undo setting, the taken
  // flags and the game-in-progress flag are the undo command's business, so
  // every step is an unchecked one. A single step is then shown like an
  // ordinary one; a longer jump is redrawn once at the end.
  const bool single = std::abs(from - to) == 1;
  bool stepped = false;
  for (int i = to; i < from; ++i) stepped = fnUndoRedo(ctx, true, true) || stepped;
  for (int i = from; i < to; ++i) stepped = fnUndoRedo(ctx, false, true) || stepped;
  if (single && stepped) {
    if (to < from)
      fnPlaySound(ctx, "Undo", fnGetStateField(ctx, SoundUndo) == "Y");
    else
      fnPlaySound(ctx, "Redo", fnGetStateField(ctx, SoundRedo) == "Y");
    svc.view->repaintAll();
    fnRecomputeScore(ctx);
    if (svc.cardCounter->isVisible()) svc.cardCounter->cardChanged(-1, 0, false, 0);
  } else if (!single && from != to) {
    svc.view->redrawTable();
    if (svc.cardCounter->isVisible()) svc.cardCounter->cardChanged(-1, 0, false, 0);
  }
  svc.uiState->setBusy(false);
}

}  // namespace pz
