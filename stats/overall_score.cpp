#include "stats/overall_score.h"

#include <filesystem>

#include "engine/engine_ports.h"
#include "foundation/names.h"
#include "foundation/sectioned_store.h"
#include "foundation/text.h"
#include "foundation/utilities.h"
#include "stats/stats_files.h"

namespace pz {

namespace {

const std::string PlainDefault(30, '0');
const std::string PlainCheckDefault = "0360" + std::string(30, '0');
// What a missing key reads as before decoding: it cannot be a stored value
// (values hold no line breaks).
const std::string Missing = "\n";

char filler(IRandom& random) { return static_cast<char>('0' + random.next(9)); }

std::string digits(int64_t value, int width) { return fnZeroField(value < 0 ? 0 : value, width); }

std::string withChecksum(const std::string& ten) {
  return ten + fnZeroField(fnStringChecksum(ten), 6);
}

// Plain text of a stored value; a missing key gives its plain default,
// never decoded.
std::string plain(const std::string& stored, const std::string& def) {
  return stored == Missing ? def : fnSubKeyChars(stored, OverallScoreKey);
}

std::optional<int64_t> number(std::string_view s, std::size_t width) {
  if (s.size() != width || !fnIsAllDigits(s)) return std::nullopt;
  return fnParseField(s);
}

std::string gameKey(const char* prefix, int gameId) { return prefix + fnZeroField(gameId, 4); }

struct Checked {
  int64_t totalScore = 0, totalTime = 0, bestScore = 0, bestTime = 0;
};

// The checks of one player's plain values; nothing on any failure.
std::optional<Checked> check(const std::string& t01, const std::string& t02,
                             const std::string& t03, const std::string* gs,
                             const std::string* gt) {
  Checked c;
  auto score = number(fnPickChars(t01, 3), 12);
  auto time = number(fnPickChars(t02, 4), 12);
  auto sum = number(col(t03, 5, 8), 8);
  if (!score || !time || !sum) return std::nullopt;
  if ((*sum != 0 || *score != 0 || *time != 0) &&
      fnStringChecksum(col(t03, 1, 4) + t01 + t02) != *sum)
    return std::nullopt;
  c.totalScore = *score;
  c.totalTime = *time;
  auto best = [](const std::string& v, int mode, int64_t& out) {
    auto value = number(fnPickChars(v, mode), 6);
    auto sum = number(col(v, 11, 6), 6);
    if (!value || !sum) return false;
    if ((*value != 0 || *sum != 0) && fnStringChecksum(col(v, 1, 10)) != *sum) return false;
    out = *value;
    return true;
  };
  if (gs && !best(*gs, 1, c.bestScore)) return std::nullopt;
  if (gt && !best(*gt, 2, c.bestTime)) return std::nullopt;
  return c;
}

}  // namespace

std::string fnPlainTotalScore(int64_t total, IRandom& random) {
  std::string p{filler(random), filler(random)};
  for (char d : digits(total, 12)) {
    p += d;
    p += filler(random);
  }
  p += filler(random);
  p += filler(random);
  return p;
}

std::string fnPlainTotalTime(int64_t total, IRandom& random) {
  std::string p{filler(random)};
  for (char d : digits(total, 12)) {
    p += d;
    p += filler(random);
  }
  for (int i = 0; i < 3; ++i) p += filler(random);
  return p;
}

std::string fnPlainCheck(std::string_view plainT01, std::string_view plainT02) {
  const std::string text = "0360" + std::string(plainT01) + std::string(plainT02);
  return "0360" + fnZeroField(fnStringChecksum(text), 8);
}

std::string fnPlainBestScore(int64_t score, IRandom& random) {
  const std::string d = digits(score, 6);
  std::string ten{filler(random), d[0], d[1], filler(random), d[2], d[3],
                  filler(random), d[4], d[5], filler(random)};
  return withChecksum(ten);
}

std::string fnPlainBestTime(int64_t seconds, IRandom& random) {
  const std::string d = digits(seconds, 6);
  std::string ten{filler(random), filler(random), d[0], d[1], filler(random),
                  d[2],           d[3],           filler(random), d[4], d[5]};
  return withChecksum(ten);
}

std::optional<TOverallValues> fnReadOverallValues(GameContext& ctx, std::string_view player,
                                                  int gameId) {
  const auto file = fnStatPath(ctx, StatGloFileName);
  std::vector<std::string> keys{"T01", "T02", "T03"};
  if (gameId >= 0) {
    keys.push_back(gameKey("GS-", gameId));
    keys.push_back(gameKey("GT-", gameId));
  }
  std::vector<std::string> stored;
  fnReadSectionKeys(ctx, file, player, keys, std::vector<std::string>(keys.size(), Missing),
                    stored);
  TOverallValues v;
  for (std::size_t i = 0; i < 3; ++i)
    if (stored[i] != Missing) v.encoded += col(stored[i], 1, i == 2 ? 12 : 28);
  const std::string t01 = plain(stored[0], PlainDefault), t02 = plain(stored[1], PlainDefault),
                    t03 = plain(stored[2], PlainCheckDefault);
  std::string gs, gt;
  if (gameId >= 0) {
    gs = plain(stored[3], PlainDefault);
    gt = plain(stored[4], PlainDefault);
  }
  auto c = check(t01, t02, t03, gameId >= 0 ? &gs : nullptr, gameId >= 0 ? &gt : nullptr);
  if (!c) return std::nullopt;
  v.totalScore = c->totalScore;
  v.totalTime = c->totalTime;
  v.bestScore = c->bestScore;
  v.bestTime = c->bestTime;
  return v;
}

void fnUpdateOverallScore(GameContext& ctx, int gameId, std::string_view player, int64_t score,
                          int64_t seconds) {
  if (gameId < 0 || gameId >= FirstCustomisedGameId || score <= 0) return;
  const NameCheck name = fnCheckUserName(player, MaxPlayerNameLength);
  if (!name.ok()) return;
  const auto file = fnStatPath(ctx, StatGloFileName);
  fnCreateEmptyFile(ctx, file);
  std::optional<TOverallValues> v = fnReadOverallValues(ctx, name.name, gameId);
  if (!v) {
    fnCheckOverallScore(ctx);
    return;
  }
  if (seconds < 0) seconds = 0;
  if (!(score > v->bestScore || (score == v->bestScore && seconds < v->bestTime))) return;
  const int64_t totalScore = v->totalScore - v->bestScore + score;
  const int64_t totalTime = v->totalTime - v->bestTime + seconds;
  IRandom& random = *ctx.svc.random;
  const std::string t01 = fnPlainTotalScore(totalScore, random);
  const std::string t02 = fnPlainTotalTime(totalTime, random);
  const std::vector<std::string> keys{"T01", "T02", "T03", gameKey("GS-", gameId),
                                      gameKey("GT-", gameId)};
  const std::vector<std::string> plainValues{t01, t02, fnPlainCheck(t01, t02),
                                             fnPlainBestScore(score, random),
                                             fnPlainBestTime(seconds, random)};
  // The five values change together, in one rewrite of the file: a crash or
  // a full disk leaves the old ones or the new ones, never a mix that fails
  // the check or counts a best twice.
  std::vector<std::string> values;
  for (const std::string& p : plainValues) values.push_back(fnAddKeyChars(p, OverallScoreKey));
  fnWriteKeys(ctx, file, name.name, keys, values);
}

TOverallRanking fnReadOverallScore(GameContext& ctx) {
  TOverallRanking r;
  const auto file = fnStatPath(ctx, StatGloFileName);
  for (const std::string& player : fnListSections(ctx, file)) {
    std::optional<TOverallValues> v = fnReadOverallValues(ctx, player, -1);
    if (!v) {
      r = {};
      fnCheckOverallScore(ctx);
      return r;
    }
    std::size_t at = 0;
    while (at < r.players.size() &&
           !(r.scores[at] < v->totalScore ||
             (r.scores[at] == v->totalScore && r.times[at] > v->totalTime)))
      ++at;
    const auto pos = static_cast<std::ptrdiff_t>(at);
    r.players.insert(r.players.begin() + pos, player);
    r.scores.insert(r.scores.begin() + pos, v->totalScore);
    r.times.insert(r.times.begin() + pos, v->totalTime);
    r.encoded.insert(r.encoded.begin() + pos, v->encoded);
  }
  return r;
}

bool fnCheckOverallScore(GameContext& ctx) {
  fnDeleteFile(fnStatPath(ctx, StatGloFileName));
  ctx.svc.ui->warning(
      "It looks as if the Overall Score Values are wrong or spoiled.\rThe Overall Score Values "
      "will be deleted and its calculation will start again from zero.");
  EngineServices& svc = engineServices(ctx);
  svc.view->repaintAll();
  svc.uiState->setBusy(true);
  ctx.svc.waiter->busyWait(2000);
  svc.uiState->setBusy(false);
  return true;
}

}  // namespace pz
