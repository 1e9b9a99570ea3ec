#include "stats/hi_scores.h"

#include <array>
#include <filesystem>
#include <stdexcept>

#include "engine/rules.h"
#include "foundation/catalogue.h"
#include "foundation/file_io.h"
#include "foundation/names.h"
#include "foundation/sectioned_store.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "foundation/utilities.h"
#include "stats/overall_score.h"
#include "stats/stats_files.h"

namespace pz {

namespace {

constexpr std::array<int, HiScoreRows> SeedFactors{52, 45, 40, 30, 25, 20, 15, 14, 13, 12,
                                                   11, 10, 9,  8,  7,  6,  5,  4,  3,  2};
constexpr std::array<const char*, HiScoreRows> SeedNames{
    "Alice", "Bruno",  "Clara", "Dario", "Elena", "Fabio",  "Greta", "Hugo",  "Irene", "Jonas",
    "Katia", "Lorenzo", "Marta", "Nico", "Olga",  "Paolo", "Rita",  "Sergio", "Tina", "Ugo"};

constexpr const char* ClearSection = "Clear scores";

std::string two(int v) { return zeroPad(v, 2); }

// Comparison values of a row: an empty score counts as -999999, an empty
// time as 999999; a value that is not a number keeps the previous row's.
struct RankValue {
  int64_t score = -999999, seconds = 999999;
};

RankValue rankValue(std::string_view row, RankValue previous) {
  RankValue v = previous;
  const std::string score = col(row, 1, 6), time = col(row, 8, 6);
  if (trim(score).empty())
    v.score = -999999;
  else if (auto s = fnParseField(score))
    v.score = *s;
  if (trim(time).empty())
    v.seconds = 999999;
  else if (auto t = fnParseField(time))
    v.seconds = *t;
  return v;
}

// The card count of a game (its base game's for a customised game); 0 or
// less when the rules cannot be read.
int cardCount(const GameContext& ctx, int gameId) {
  try {
    return fnReadGameValues(ctx, gameId, {NumCards, -1, -1, -1, -1, -1, -1, -1, -1})[0];
  } catch (const std::runtime_error&) {
    return 0;
  }
}

void readRows(GameContext& ctx, int gameId, const std::vector<std::string>& keys,
              std::vector<std::string>& rows) {
  fnReadSectionKeys(ctx, fnStatPath(ctx, StatScrFileName), fnGameSection(gameId), keys,
                    std::vector<std::string>(keys.size(), ""), rows);
}

bool writeRows(GameContext& ctx, int gameId, const std::vector<std::string>& keys,
               std::vector<std::string>& rows) {
  rows.resize(keys.size());
  for (std::string& r : rows) r = fnNormaliseHiScoreRow(r);
  return fnWriteSectionInPlace(ctx, fnStatPath(ctx, StatScrFileName), fnGameSection(gameId), keys,
                               rows);
}

}  // namespace

std::string fnHiScoreMode(std::string_view) { return "01"; }

std::vector<std::string> fnHiScoreKeys(std::string_view mode) {
  std::vector<std::string> keys;
  for (int r = 1; r <= HiScoreRows; ++r) keys.push_back(std::string(mode) + "-" + two(r));
  return keys;
}

std::string fnEmptyHiScoreRow() { return std::string(84, ' ') + "x"; }

std::string fnNormaliseHiScoreRow(std::string_view row) { return fnPadRight(row, 83) + " x"; }

std::string fnHiScoreRow(int64_t score, int64_t seconds, const DateTime& end,
                         std::string_view player, std::string_view dealNumber, bool won) {
  std::string r = fnZeroField(score, 6) + " " + fnZeroField(seconds < 0 ? 0 : seconds, 6) + " ";
  r += zeroPad(end.year, 4) + two(end.month) + two(end.day) + " ";
  r += two(end.hour) + ":" + two(end.minute) + ":" + two(end.second) + " ";
  r += fnPadRight(player, 30) + " " + fnPadRight(dealNumber, 15) + " ";
  r += won ? "Won " : "Lost";
  return fnNormaliseHiScoreRow(r);
}

bool fnCreateStatScrFile(GameContext& ctx) {
  return fnCreateVersionedFile(ctx, fnStatPath(ctx, StatScrFileName));
}

bool fnInitHiScores(GameContext& ctx, std::string_view firstRow, std::vector<std::string>& rows,
                    int gameId) {
  if (!trim(col(firstRow, 1, 6)).empty()) return false;
  std::string cleared;
  fnReadKey(ctx, NoHandle, fnStatPath(ctx, StatScrFileName), ClearSection, "Cleared", "N", cleared);
  if (cleared == "Y") return false;
  const int cards = cardCount(ctx, gameId);
  if (cards <= 0) return false;  // no rules for the game: nothing to seed from
  const DateTime now = ctx.svc.clock->now();
  rows.assign(HiScoreRows, "");
  for (int k = 0; k < HiScoreRows; ++k) {
    const int64_t score = static_cast<int64_t>(cards) * SeedFactors[k] / 52;
    rows[k] = fnHiScoreRow(score, 5 * score, now, std::string("* ") + SeedNames[k],
                           "000000000000000", true);
  }
  return true;
}

void fnLoadHiScores(GameContext& ctx, int gameId, std::string_view mode,
                    std::vector<std::string>& rows) {
  fnCreateStatScrFile(ctx);
  const std::vector<std::string> keys = fnHiScoreKeys(fnHiScoreMode(mode));
  readRows(ctx, gameId, keys, rows);
  if (fnInitHiScores(ctx, rows[0], rows, gameId)) writeRows(ctx, gameId, keys, rows);
}

namespace {

// Puts the result into the game's table; its 0-based rank, or -1 when it
// does not rank or the table could not be written.
int enterIntoTable(GameContext& ctx, int gameId, const std::string& name, std::string_view mode,
                   int64_t score, int64_t seconds, const DateTime& end) {
  fnCreateStatScrFile(ctx);
  const std::vector<std::string> keys = fnHiScoreKeys(fnHiScoreMode(mode));
  std::vector<std::string> rows;
  readRows(ctx, gameId, keys, rows);
  const std::string row = fnHiScoreRow(score, seconds, end, name, fnGetStateField(ctx, DealNumber),
                                       ctx.Main.GameWon != 0);
  const bool seeded = fnInitHiScores(ctx, rows[0], rows, gameId);
  const RankValue mine = rankValue(row, {});
  RankValue previous;
  int rank = -1;
  for (int i = 0; i < HiScoreRows; ++i) {
    const RankValue v = rankValue(rows[i], previous);
    previous = v;
    if (v.score < mine.score || (v.score == mine.score && v.seconds > mine.seconds)) {
      rows.insert(rows.begin() + i, row);
      rank = i;
      break;
    }
  }
  if ((seeded || rank >= 0) && !writeRows(ctx, gameId, keys, rows)) return -1;
  return rank;
}

}  // namespace

int fnEnterHiScore(GameContext& ctx, int gameId, std::string_view player, std::string_view mode,
                   int64_t score, int64_t seconds, const DateTime& end,
                   const std::function<void(int rank, const std::string& caption)>& show) {
  int rank = -1;
  // A name the name rule refuses is never recorded.
  const NameCheck checked = fnCheckUserName(player, MaxPlayerNameLength);
  if (!checked.ok()) return rank;
  const std::string& name = checked.name;
  // A hi-score file that cannot be read is told, and does not keep the
  // result from the overall score.
  if (gameId >= 0) {
    try {
      rank = enterIntoTable(ctx, gameId, name, mode, score, seconds, end);
    } catch (const StoreOpenError& e) {
      ctx.svc.ui->warning(e.what());
    }
  }
  fnUpdateOverallScore(ctx, gameId, name, score, seconds);
  if (rank >= 0 && fnGetStateField(ctx, ConfirmEnterHiScores) != "N" && show)
    show(rank, "Compliments! You entered the " + fnTrimRightSpaces(fnGetStateField(ctx, CurrentGameName)) +
                   " Hi-Scores!");
  return rank;
}

bool fnEmptyHiScores(GameContext& ctx, int gameId, std::string_view mode) {
  fnCreateStatScrFile(ctx);
  std::vector<std::string> rows(HiScoreRows, fnEmptyHiScoreRow());
  try {
    return writeRows(ctx, gameId, fnHiScoreKeys(fnHiScoreMode(mode)), rows);
  } catch (const StoreOpenError& e) {
    ctx.svc.ui->warning(e.what());
    return false;
  }
}

bool fnClearHiScoresAndOverall(GameContext& ctx) {
  if (!ctx.svc.ui->confirm(
          "Are you sure you want to clear Hi-Scores\rand Overall score for all players and all "
          "games?"))
    return false;
  const auto file = fnStatPath(ctx, StatScrFileName);
  // The new file replaces the old one whole; nothing is deleted first.
  if (!writeFileAtomic(file, "[Version]\r\nVersion=" + std::string(StatVersion) +
                                 "\r\n\r\n[Clear scores]\r\nCleared=Y\r\n")) {
    fnShowInfo(ctx, writeErrorText(file, errno));
    return false;
  }
  fnDeleteFile(fnStatPath(ctx, StatGloFileName));
  return true;
}

}  // namespace pz
