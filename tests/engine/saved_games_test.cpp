#include "engine/saved_games.h"

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <functional>

#include "engine/deal.h"
#include "engine/engine_ports.h"
#include "engine/game_flow.h"
#include "engine/piles.h"
#include "engine/rules.h"
#include "engine/table_setup.h"
#include "engine/undo.h"
#include "foundation/cards.h"
#include "foundation/catalogue.h"
#include "foundation/ini_file.h"
#include "foundation/settings.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "support/games_fixture.h"
#include "support/test_support.h"
#include "table/table_state.h"

namespace fs = std::filesystem;

namespace pz {
namespace {

// What the window sees of the start of play and the table set-up,
// recorded: "setup" for a table set-up, "newGame -AK" for the start of play
// (A: the deal animated, K: the appearance kept).
struct FlowFake : IGameFlow, IView, ITableWindow {
  std::vector<std::string> calls;
  bool painted = false, animated = false;
  void setCustomizeEnabled(bool) override { calls.push_back("setup"); }
  void paintBackground() override { painted = true; }
  void animateDeal() override { animated = true; }
  void setGameCommandsRunning(GameContext&, bool running) override {
    if (!running) return;
    calls.push_back(std::string("newGame -") + (animated ? "A" : "-") + (painted ? "-" : "K"));
    painted = animated = false;
  }
};

// Finished games as the statistics see them.
struct StatsFake : IStats {
  int gameOvers = 0;
  void updatePlayerStats(GameContext&, bool) override { ++gameOvers; }
};

struct DialogsFake : IFileDialogs {
  std::deque<std::optional<fs::path>> saves, opens;
  std::deque<Answer> answers;
  std::vector<std::string> questions, titles;
  std::vector<fs::path> dirs;
  std::optional<fs::path> saveFile(const std::string& title, const fs::path& dir,
                                   const std::string&, const std::string&) override {
    titles.push_back(title);
    dirs.push_back(dir);
    if (saves.empty()) return std::nullopt;
    auto p = saves.front();
    saves.pop_front();
    return p;
  }
  std::optional<fs::path> openFile(const std::string& title, const fs::path& dir,
                                   const std::string&) override {
    titles.push_back(title);
    dirs.push_back(dir);
    if (opens.empty()) return std::nullopt;
    auto p = opens.front();
    opens.pop_front();
    return p;
  }
  Answer askYesNoCancel(const std::string& text) override {
    questions.push_back(text);
    Answer a = answers.empty() ? Answer::Cancel : answers.front();
    if (!answers.empty()) answers.pop_front();
    return a;
  }
};

// A program with the small catalogue, Klondike dealt and three moves made.
struct SavedTable : test::TestContext {
  FlowFake flow;
  StatsFake play;
  DialogsFake dialogs;
  EngineServices services;
  TableServices table;

  explicit SavedTable(int gameId = 1, int moves = 3) {
    test::writeSmallGamesDat(dir.path());
    test::writeCustomGamesDat(dir.path(), {{8000, "King Klondike", 1, "0030011"}});
    dir.write("SOUNDS/Restart.wav", "RIFF");
    services.flow = &flow;
    services.view = &flow;
    services.stats = &play;
    services.fileDialogs = &dialogs;
    table.window = &flow;
    ctx.engineSvc = &services;
    ctx.tableSvc = &table;
    EXPECT_TRUE(fnLoadGameCatalogue(ctx));
    fnFillCardList(ctx);
    fnSetStateField(ctx, CurrentGameId, zeroPad(gameId, 4));
    fnSetStateField(ctx, CurrentGameName, fnGameNameFromId(ctx, gameId));
    fnSetStateField(ctx, CurrentPlayer, "Anna");
    fnSetStateField(ctx, DealNumber, "0000000004711");
    fnSetStateField(ctx, ScoringMode, "01");
    fnSetStateField(ctx, CurrentScore, "-52");
    fnSetStateField(ctx, SessionGamesWon, "0003");
    EXPECT_TRUE(fnSetupTable(ctx));
    EXPECT_TRUE(fnDealGame(ctx));
    ctx.TableState.StockPass() = 1;
    ctx.Main.GameInProgress = 1;
    ctx.Main.ClockRunning = 1;
    for (int i = 0; i < moves; ++i) tableauMove(6 - i, i);
    flow.calls.clear();
  }

  void tableauMove(int from, int to) {
    fnPushUndoState(ctx, true, true);
    const int card = fnPileTopCard(ctx.TableauPiles[from]);
    fnRemoveCard(ctx, card);
    fnPileAppendCard(ctx, ctx.TableauPiles, to, card, "1");
    const int under = fnPileTopCard(ctx.TableauPiles[from]);
    if (under > 0) fnSetCardFaceFlag(ctx.CardList, under, "1");
    fnPushUndoState(ctx, false, true);
  }
  std::vector<std::string> position() const {
    std::vector<std::string> lines;
    fnPilesToStrings(ctx, lines);
    return lines;
  }
  std::string savedText() {
    const fs::path file = dir.path() / "saved.gam";
    EXPECT_TRUE(fnWriteSavedGame(ctx, file));
    return dir.read("saved.gam");
  }
  // Opens a file through the open dialog.
  bool open(const fs::path& file) {
    dialogs.opens.push_back(file);
    return fnLoadGame(ctx, true, false);
  }
};

// The oldest snapshot of the undo history (the table after the deal).
std::vector<std::string> firstSnapshot(const GameContext& ctx) {
  std::vector<std::string> s(ctx.UndoStockList.begin(), ctx.UndoStockList.begin() + 3);
  s.insert(s.end(), ctx.UndoFoundationList.begin(), ctx.UndoFoundationList.begin() + 16);
  s.insert(s.end(), ctx.UndoTableauList.begin(), ctx.UndoTableauList.begin() + 26);
  s.insert(s.end(), ctx.UndoReserveList.begin(), ctx.UndoReserveList.begin() + 8);
  return s;
}

std::vector<std::string> linesOf(const std::string& text) { return splitLines(text); }
std::string textOf(const std::vector<std::string>& lines) {
  std::string t;
  for (const auto& l : lines) t += l + "\r\n";
  return t;
}

TEST(SavedGameFile, HeaderLinesAreByteExact) {
  SavedTable t;
  fnSetStateField(t.ctx, BackgroundBitmap, "12");
  fnSetStateField(t.ctx, BackgroundColour, "-2147483633");
  fnSetStateField(t.ctx, BackgroundDefault, "N");
  fnSetStateField(t.ctx, CardSize, "B");
  fnSetStateField(t.ctx, CardDeck, "001");
  fnSetStateField(t.ctx, CardBack, "006");
  fnStartClockAt(t.ctx, 3725);
  t.ctx.TableState.StockPass() = 2;
  t.ctx.GameRules[FoundationBase + 15] = -1;

  const std::string text = t.savedText();
  const auto lines = linesOf(text);
  EXPECT_EQ(lines[0], "[S-0302]0001" + padRight("12", 30) + "-00002147483633" + "N   " + "B" +
                          "001      " + "0006" + "003725" + "01" + "-00052" + "000002");
  EXPECT_EQ(lines[0].size(), 95u);
  EXPECT_EQ(lines[1], padRight("Anna", 50) + padRight("0000000004711", 15) + " " + "01010101" +
                          std::string(22, '0') + "-1");
  EXPECT_EQ(lines[1].size(), 98u);
  for (int i = 2; i < 12; ++i) EXPECT_EQ(lines[static_cast<std::size_t>(i)], "");
  EXPECT_EQ(lines[12], fnPileToSnapshotLine(t.ctx, t.ctx.StockPiles[0]));
  EXPECT_EQ(lines[31], fnPileToSnapshotLine(t.ctx, t.ctx.TableauPiles[0]));
  EXPECT_EQ(lines[65], "[UNDO - Stock]");
  EXPECT_EQ(lines[65 + 1 + 9], "[UNDO - Foundations]");
  EXPECT_EQ(lines.back(), ",,,");
  EXPECT_EQ(lines[lines.size() - 2], "[UNDO - Log]");
  EXPECT_EQ(lines.size(), 65u + 5 + 3 * 53 + 1);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);

  // A stopped clock is written as 0 seconds.
  t.ctx.Main.ClockRunning = 0;
  EXPECT_EQ(col(linesOf(t.savedText())[0], 76, 6), "000000");
}

// Save, open in another program run, play on: the same piles, history and
// counters, and the same positions when the moves are taken back.
TEST(SavedGameFile, SaveAndReopenGivesTheSameGame) {
  SavedTable a;
  a.ctx.MoveLog = ",002,,";
  const fs::path file = a.dir.path() / "games" / "mine.gam";
  fs::create_directories(file.parent_path());
  a.dialogs.saves.push_back(file);
  ASSERT_TRUE(fnSaveGame(a.ctx));
  EXPECT_EQ(a.dialogs.titles[0], "Save game");
  EXPECT_EQ(a.dialogs.dirs[0], fs::path(fnProgramDir(a.ctx)));
  EXPECT_EQ(fnOpenSettings(a.ctx).ReadString("Preference", "Dir_Save", ""),
            file.parent_path().string() + "/");

  SavedTable b(3, 0);  // another game on the table
  b.ctx.TableState.SmallScreenSet() = 1;
  ASSERT_TRUE(b.open(file));
  EXPECT_EQ(b.dialogs.titles[0], "Open game");
  EXPECT_EQ(b.position(), a.position());
  EXPECT_EQ(b.ctx.UndoStockList, a.ctx.UndoStockList);
  EXPECT_EQ(b.ctx.UndoFoundationList, a.ctx.UndoFoundationList);
  EXPECT_EQ(b.ctx.UndoTableauList, a.ctx.UndoTableauList);
  EXPECT_EQ(b.ctx.UndoReserveList, a.ctx.UndoReserveList);
  EXPECT_EQ(b.ctx.MoveLog, ",002,,");
  EXPECT_EQ(b.ctx.GameRules.w, a.ctx.GameRules.w);
  for (StateField f :
       {CurrentGameId, CurrentGameName, CurrentPlayer, DealNumber, ScoringMode, CurrentScore})
    EXPECT_EQ(fnGetStateField(b.ctx, f), fnGetStateField(a.ctx, f)) << f.pos;
  EXPECT_EQ(b.ctx.TableState.StockPass(), 1);
  EXPECT_EQ(b.ctx.TableState.SmallScreenSet(), 0);
  EXPECT_EQ(fnGetStateField(b.ctx, SessionGamesWon), "0000");  // another game: a new session
  EXPECT_EQ(b.play.gameOvers, 1);
  EXPECT_EQ(b.ui.questions.size(), 1u);  // the abandon question
  EXPECT_EQ(b.flow.calls, (std::vector<std::string>{"setup", "newGame ---"}));
  // The counters follow the history, after the start of play reset them.
  EXPECT_EQ(b.ctx.TableState.MovesMade(), 2);
  EXPECT_EQ(b.ctx.RankCounter, 1);
  EXPECT_EQ(b.ctx.Main.ClockRunning, 1);

  while (fnUndoStepCount(a.ctx) > 0) {
    ASSERT_TRUE(fnUndoRedo(a.ctx, true, false));
    ASSERT_TRUE(fnUndoRedo(b.ctx, true, false));
    ASSERT_EQ(b.position(), a.position());
  }
  EXPECT_EQ(b.ctx.TableState.MovesMade(), 0);
}

TEST(SavedGameFile, SameGameKeepsTheSession) {
  SavedTable a;
  const std::string text = a.savedText();
  SavedTable b;
  b.dir.write("x.gam", text);
  ASSERT_TRUE(b.open(b.dir.path() / "x.gam"));
  EXPECT_EQ(fnGetStateField(b.ctx, SessionGamesWon), "0003");
}

// Empty piles of "the rank below the base" are worked out again from the
// restored foundation bases (the table set-up reloads them as 91).
TEST(SavedGameFile, EmptyPileRuleFollowsTheRestoredBases) {
  SavedTable a(8000);
  for (int i = 0; i < 4; ++i) a.ctx.GameRules[FoundationBase + i] = 5;
  const std::string text = a.savedText();
  SavedTable b;
  b.dir.write("k.gam", text);
  ASSERT_TRUE(b.open(b.dir.path() / "k.gam"));
  EXPECT_EQ(fnGetStateField(b.ctx, CurrentGameId), "8000");
  EXPECT_EQ(fnGetStateField(b.ctx, CurrentGameName), "King Klondike");
  EXPECT_EQ(b.ctx.GameRules[FoundationBase], 5);
  for (int p = 0; p < 7; ++p) EXPECT_EQ(b.ctx.GameRules[TableauEmptyRule + p], 4) << p;
}

TEST(SavedGameFile, ClockResumesFromTheSavedTime) {
  struct Case {
    std::string seconds;
    int clock;
  } cases[] = {{"003600", 3600}, {"000059", 59}, {"086399", 86399}, {"086400", 0}, {"-00005", 0}};
  for (const auto& c : cases) {
    SavedTable t;
    auto lines = linesOf(t.savedText());
    lines[0].replace(75, 6, c.seconds);
    t.dir.write("c.gam", textOf(lines));
    ASSERT_TRUE(t.open(t.dir.path() / "c.gam")) << c.seconds;
    EXPECT_EQ(t.ctx.Main.ClockRunning, 1) << c.seconds;
    EXPECT_EQ(fnPlayedSeconds(t.ctx), c.clock) << c.seconds;
  }
}

// A bad file is refused with a message naming it, before the game on the
// table is touched.
TEST(SavedGameFile, BadFilesChangeNothing) {
  using Edit = std::function<void(std::vector<std::string>&)>;
  struct Case {
    const char* what;
    Edit edit;
    const char* reason;
  } cases[] = {
      {"not a saved game", [](auto& l) { l[0] = "hello"; }, "not a saved game"},
      {"too few lines", [](auto& l) { l.resize(60); }, "too short"},
      {"short line 1", [](auto& l) { l[0].resize(90); }, "header lines"},
      {"short line 2", [](auto& l) { l[1].resize(97); }, "header lines"},
      {"score not a number", [](auto& l) { l[0].replace(83, 6, "12a456"); },
       "number in the header"},
      {"stock pass not a number", [](auto& l) { l[0].replace(89, 6, "      "); },
       "number in the header"},
      {"unknown game", [](auto& l) { l[0].replace(8, 4, "0099"); }, "game 99 does not exist"},
      {"hidden game", [](auto& l) { l[0].replace(8, 4, "0002"); }, "game 2 does not exist"},
      {"player with =", [](auto& l) { l[1].replace(0, 4, "A=na"); }, "player name"},
      {"no player", [](auto& l) { l[1].replace(0, 4, "    "); }, "player name"},
      {"game number", [](auto& l) { l[1].replace(50, 4, "12x4"); }, "game number"},
      {"pile not in groups of 4", [](auto& l) { l[31] += "01"; }, "cards on the table"},
      {"bad face flag", [](auto& l) { l[31].replace(3, 1, "7"); }, "cards on the table"},
      {"card above 104", [](auto& l) { l[31].replace(0, 3, "105"); }, "cards on the table"},
      {"card on two piles", [](auto& l) { l[32] += l[31].substr(0, 4); }, "cards on the table"},
      // Klondike keeps no selection: foundation 1 is a pile like any other.
      {"card on foundation 1 and a tableau pile", [](auto& l) { l[15] += l[31].substr(0, 4); },
       "cards on the table"},
      {"history card on foundation 1 and a tableau pile",
       [](auto& l) { l[76] = l[125].substr(0, 4); }, "history"},
      {"history of another size", [](auto& l) { l.erase(l.begin() + 70); }, "history"},
      {"damaged history line", [](auto& l) { l[66] = "0011002"; }, "history"},
      {"damaged log", [](auto& l) { l.back() = ",x,"; }, "move log"},
  };
  for (const auto& c : cases) {
    SavedTable t;
    auto lines = linesOf(t.savedText());
    c.edit(lines);
    t.dir.write("bad.gam", textOf(lines));
    const auto position = t.position();
    const auto record = t.ctx.StateRecord.Block;
    const auto rules = t.ctx.GameRules.w;
    const auto history = t.ctx.UndoTableauList;

    EXPECT_FALSE(t.open(t.dir.path() / "bad.gam")) << c.what;
    ASSERT_EQ(t.ui.warnings.size(), 1u) << c.what;
    EXPECT_NE(t.ui.warnings[0].find(c.reason), std::string::npos) << t.ui.warnings[0];
    EXPECT_NE(t.ui.warnings[0].find("bad.gam"), std::string::npos) << c.what;
    EXPECT_EQ(t.play.gameOvers, 0) << c.what;
    EXPECT_TRUE(t.flow.calls.empty()) << c.what;
    EXPECT_TRUE(t.ui.questions.empty()) << c.what;
    EXPECT_EQ(t.ctx.Main.GameInProgress, 1) << c.what;
    EXPECT_EQ(t.position(), position) << c.what;
    EXPECT_EQ(t.ctx.StateRecord.Block, record) << c.what;
    EXPECT_EQ(t.ctx.GameRules.w, rules) << c.what;
    EXPECT_EQ(t.ctx.UndoTableauList, history) << c.what;
  }
}

// A foundation base that is not a number keeps the value the rules gave it.
TEST(SavedGameFile, BaseThatIsNotANumberKeepsTheRule) {
  SavedTable t;
  auto lines = linesOf(t.savedText());
  lines[1].replace(66, 4, "xx07");
  t.dir.write("b.gam", textOf(lines));
  ASSERT_TRUE(t.open(t.dir.path() / "b.gam"));
  EXPECT_EQ(t.ctx.GameRules[FoundationBase], 1);
  EXPECT_EQ(t.ctx.GameRules[FoundationBase + 1], 7);
}

// A file of the layout before version 0301 (12 foundations, 21 tableau
// piles, 12 bases) is read into the current layout.
TEST(SavedGameFile, OldLayoutIsBroughtUpToDate) {
  SavedTable a;
  const auto current = linesOf(a.savedText());
  std::vector<std::string> old(current.begin(), current.begin() + 12);
  old[0].replace(3, 4, "0300");
  old[1].resize(90);
  auto oldStep = [](const std::vector<std::string>& f, std::size_t fi,
                    const std::vector<std::string>& tb, std::size_t ti,
                    std::vector<std::string>& outF, std::vector<std::string>& outT) {
    for (std::size_t k = 0; k < 16; ++k)
      if (k < 8 || k >= 12) outF.push_back(f[fi + k]);
    for (std::size_t k = 0; k < 26; ++k)
      if (k < 16 || k >= 21) outT.push_back(tb[ti + k]);
  };
  std::vector<std::string> pf, pt;
  oldStep(current, 15, current, 31, pf, pt);
  old.insert(old.end(), current.begin() + 12, current.begin() + 15);
  old.insert(old.end(), pf.begin(), pf.end());
  old.insert(old.end(), pt.begin(), pt.end());
  old.insert(old.end(), current.begin() + 57, current.begin() + 65);
  std::vector<std::string> hf, ht;
  for (std::size_t s = 0; s < 3; ++s)
    oldStep(a.ctx.UndoFoundationList, s * 16, a.ctx.UndoTableauList, s * 26, hf, ht);
  old.push_back("[UNDO - Stock]");
  old.insert(old.end(), a.ctx.UndoStockList.begin(), a.ctx.UndoStockList.end());
  old.push_back("[UNDO - Foundations]");
  old.insert(old.end(), hf.begin(), hf.end());
  old.push_back("[UNDO - Piles]");
  old.insert(old.end(), ht.begin(), ht.end());
  old.push_back("[UNDO - Reserves]");
  old.insert(old.end(), a.ctx.UndoReserveList.begin(), a.ctx.UndoReserveList.end());
  old.push_back("[UNDO - Log]");
  old.push_back(a.ctx.MoveLog);
  ASSERT_EQ(old.size(), current.size() - 9 - 3 * 9);

  TSavedGameFile f;
  std::string error;
  ASSERT_TRUE(fnParseSavedGame(a.ctx, textOf(old), f, error)) << error;
  EXPECT_EQ(f.version, "0300");
  EXPECT_EQ(f.bases, col(current[1], 67, 24) + "00000000");
  EXPECT_EQ(f.piles, std::vector<std::string>(current.begin() + 12, current.begin() + 65));
  EXPECT_EQ(f.undoFoundation, a.ctx.UndoFoundationList);
  EXPECT_EQ(f.undoTableau, a.ctx.UndoTableauList);
}

// In a game that keeps its card selection in foundation line 0 that line
// repeats cards lying on other piles; the file still opens.
TEST(SavedGameFile, SelectionLineMayRepeatCardsOfOtherPiles) {
  SavedTable t;
  auto content = test::smallGamesContent();
  test::FixtureGame pairing{6, 4, "Pairs", false, {}};
  pairing.set(PairingSum, 13).set(NumTableaus, 7).set(NumFoundations, 1).set(NumCards, 52);
  content.games.push_back(pairing);
  test::writeGamesDat(t.dir.path(), content);
  ASSERT_TRUE(fnLoadGameCatalogue(t.ctx));

  auto lines = linesOf(t.savedText());
  lines[15] = lines[31].substr(0, 4);  // the top card of tableau 1 selected
  TSavedGameFile f;
  std::string error;
  EXPECT_FALSE(fnParseSavedGame(t.ctx, textOf(lines), f, error));  // Klondike: refused
  EXPECT_NE(error.find("cards on the table"), std::string::npos) << error;
  lines[0].replace(8, 4, "0004");
  EXPECT_TRUE(fnParseSavedGame(t.ctx, textOf(lines), f, error)) << error;
}

// The player of a saved game follows the one rule for names on both sides:
// what the reader would refuse is never written, and what is written opens.
TEST(SavedGameSave, PlayerNamesFollowTheNameRule) {
  struct Case {
    std::string name;
    bool saved;
  } cases[] = {
      {"Anna", true},
      {std::string(30, 'x'), true},
      {"Zo\xEB M\xFCller", true},  // Latin-1
      {"A=na", false},
      {"[Anna]", false},
      {"An\x01na", false},
      {"An\x7Fna", false},
      {"An\x85na", false},  // C1 control
  };
  for (const auto& c : cases) {
    SavedTable t;
    fnSetStateField(t.ctx, CurrentPlayer, c.name);
    const fs::path file = t.dir.path() / "p.gam";
    t.dialogs.saves.push_back(file);
    EXPECT_EQ(fnSaveGame(t.ctx), c.saved) << c.name;
    EXPECT_EQ(fs::exists(file), c.saved) << c.name;
    EXPECT_EQ(fnWriteSavedGame(t.ctx, file), c.saved) << c.name;
    if (!c.saved) {
      EXPECT_TRUE(t.dialogs.titles.empty()) << c.name;  // refused before the dialog
      ASSERT_EQ(t.ui.warnings.size(), 1u) << c.name;
      EXPECT_NE(t.ui.warnings[0].find("may not contain"), std::string::npos) << t.ui.warnings[0];
      continue;
    }
    SavedTable b(3, 0);
    fnOpenSettings(b.ctx).WriteString(SectionUsers, fnUserKey(1), c.name);  // one of b's players
    ASSERT_TRUE(b.open(file)) << c.name;
    EXPECT_EQ(fnGetStateField(b.ctx, CurrentPlayer), c.name);
  }
}

TEST(SavedGameOpen, CancelledOrMissingFileChangesNothing) {
  SavedTable t;
  const auto position = t.position();
  EXPECT_FALSE(fnLoadGame(t.ctx, true, false));  // dialog cancelled
  EXPECT_FALSE(t.open(t.dir.path() / "none.gam"));
  ASSERT_EQ(t.ui.infos.size(), 1u);
  EXPECT_EQ(t.ui.infos[0], "File not found: " + (t.dir.path() / "none.gam").string());
  // A refused abandon question.
  t.dir.write("ok.gam", t.savedText());
  t.ui.answers = {false};
  EXPECT_FALSE(t.open(t.dir.path() / "ok.gam"));
  // The win animation running.
  t.ctx.Main.WinAnimationRunning = 1;
  EXPECT_FALSE(t.open(t.dir.path() / "ok.gam"));
  EXPECT_EQ(t.play.gameOvers, 0);
  EXPECT_EQ(t.position(), position);
  EXPECT_EQ(t.ctx.Main.GameInProgress, 1);
}

// What stands in the place of a saved game is told, naming the file: a
// pipe, a device or a folder says so (none is waited on or read), a file
// without the right to read it says that access is denied, and a file
// larger than any saved game (a byte past the limit, of zeros that take no
// disk) is refused by its size, before it is read. Each is opened under a
// memory limit. Nothing changes.
TEST(SavedGameOpen, WhatStandsInPlaceOfTheFileIsTold) {
  struct Case {
    std::string what;
    std::function<void(const fs::path&)> make;
    std::function<std::string(const fs::path&)> says;
  };
  const auto cannotOpen = [](std::string why) {
    return [why](const fs::path& f) { return "Cannot open file " + f.string() + ": " + why + "."; };
  };
  std::vector<Case> cases{
      {"file without the right to read it",
       [](const fs::path& f) {
         std::ofstream(f) << "[S-0302]";
         fs::permissions(f, fs::perms::none);
       },
       cannotOpen("access is denied")},
      {"file a byte larger than any saved game",
       [](const fs::path& f) {
         std::ofstream{f};
         fs::resize_file(f, SavedGameMaxBytes + 1);
       },
       [](const fs::path& f) {
         return "The saved game cannot be opened:\r" + f.string() +
                "\rThe file is too large to be a saved game (" +
                std::to_string(SavedGameMaxBytes + 1) + " bytes).";
       }}};
  for (const test::OddFile& odd : test::OddFiles)
    cases.push_back({odd.kind, [&odd](const fs::path& f) { odd.make(f); }, cannotOpen(odd.why)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::HangGuard guard(c.what, 60);
    SavedTable t;
    const fs::path file = t.dir.path() / "odd.gam";
    c.make(file);
    const auto position = t.position();
    {
      test::WithoutFileRights user;
      test::MemoryCap cap(int64_t{64} << 20);
      EXPECT_FALSE(t.open(file));
    }
    EXPECT_EQ(t.ui.warnings, std::vector<std::string>{c.says(file)});
    EXPECT_TRUE(t.ui.infos.empty());
    EXPECT_TRUE(t.ui.questions.empty());
    EXPECT_EQ(t.play.gameOvers, 0);
    EXPECT_EQ(t.ctx.Main.GameInProgress, 1);
    EXPECT_EQ(t.position(), position);
  }
}

// A file of line ends just within the size of a saved game, alone or
// after a saved game's header lines, piles and the head of its history, is
// refused, naming the file and why, in little more memory than the file
// takes: its lines are not all taken apart at once.
TEST(SavedGameOpen, ALongRunOfLineEndsIsRefusedInLittleMemory) {
  const struct {
    const char* what;
    std::size_t keptLines;  // of the saved game's own, before the line ends
    const char* reason;
  } cases[] = {{"line ends alone", 0, "This is not a saved game."},
               {"line ends in the history", 66, "The move history is damaged."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SavedTable t;
    std::vector<std::string> lines = linesOf(t.savedText());
    lines.resize(c.keptLines);
    std::string text = textOf(lines);
    text.resize(static_cast<std::size_t>(SavedGameMaxBytes), '\n');
    t.dir.write("long.gam", text);
    text = std::string();
    const auto position = t.position();
    {
      test::MemoryCap cap(int64_t{64} << 20);
      EXPECT_FALSE(t.open(t.dir.path() / "long.gam"));
    }
    EXPECT_EQ(t.ui.warnings, std::vector<std::string>{"The saved game cannot be opened:\r" +
                                                      (t.dir.path() / "long.gam").string() +
                                                      "\r" + c.reason});
    EXPECT_EQ(t.play.gameOvers, 0);
    EXPECT_EQ(t.position(), position);
  }
}

// A game whose file would be larger than any saved game the reader takes
// is not saved: the save names the file and why, and writes nothing, so
// that no game is saved that cannot be opened again.
TEST(SavedGameSave, AGameTooLongToOpenAgainIsNotSaved) {
  SavedTable t;
  std::string log;
  while (static_cast<int64_t>(log.size()) <= SavedGameMaxBytes) log += "007,";
  t.ctx.MoveLog += log;
  const fs::path file = t.dir.path() / "long.gam";
  t.dialogs.saves = {file};
  EXPECT_FALSE(fnSaveGame(t.ctx));
  EXPECT_EQ(t.ui.warnings, std::vector<std::string>{"Write error on file " + file.string() +
                                                    ": it would grow larger than allowed."});
  EXPECT_FALSE(fs::exists(file));
}

// The demo of the current game: a missing file ends nothing; a present one
// is opened keeping the appearance and Dir_Save, then stepped through.
TEST(SavedGameDemo, OpensRewindsAndSteps) {
  SavedTable t;
  const auto final = t.position();
  const auto deal = firstSnapshot(t.ctx);
  const std::string text = t.savedText();

  EXPECT_FALSE(fnLoadGame(t.ctx, true, true));
  ASSERT_EQ(t.ui.infos.size(), 1u);
  EXPECT_NE(t.ui.infos[0].find("G0001.GAM"), std::string::npos);
  EXPECT_EQ(t.play.gameOvers, 0);
  EXPECT_EQ(t.ctx.Main.GameInProgress, 1);

  t.dir.write("Demos/G0001.GAM", text);
  ASSERT_TRUE(fnLoadGame(t.ctx, true, true));
  EXPECT_EQ(t.flow.calls.back(), "newGame --K");
  EXPECT_EQ(fnOpenSettings(t.ctx).ReadString("Preference", "Dir_Save", "unset"), "unset");
  EXPECT_EQ(t.position(), final);

  ASSERT_EQ(fnDemoRewind(t.ctx), 3);
  EXPECT_EQ(t.position(), deal);
  fnDemoStep(t.ctx, 1, 4);  // a quiet jump to the end
  EXPECT_EQ(t.position(), final);
  fnDemoStep(t.ctx, 4, 3);  // a single ordinary step back
  EXPECT_EQ(fnUndoStepCount(t.ctx), 2);
  fnDemoStep(t.ctx, 3, 1);
  EXPECT_EQ(t.position(), deal);
  EXPECT_EQ(t.ui.beeps, 0);
}

// The demo player steps one move at a time whatever the player's undo
// setting, also with no game in progress (the demo player clears the flag).
TEST(SavedGameDemo, SingleStepsIgnoreTheUndoSetting) {
  for (const char* mode : {"0", "1", "2"}) {
    for (int inProgress : {1, 0}) {
      SCOPED_TRACE(std::string("undo mode ") + mode + ", game in progress " + std::to_string(inProgress));
      SavedTable t;
      const auto final = t.position();
      const auto deal = firstSnapshot(t.ctx);
      t.dir.write("Demos/G0001.GAM", t.savedText());
      ASSERT_TRUE(fnLoadGame(t.ctx, true, true));
      fnSetStateField(t.ctx, UndoEnabled, mode);
      t.ctx.Main.GameInProgress = inProgress;
      ASSERT_EQ(fnDemoRewind(t.ctx), 3);
      for (int k = 1; k <= 3; ++k) {
        fnDemoStep(t.ctx, k, k + 1);
        EXPECT_EQ(fnUndoStepCount(t.ctx), k);
      }
      EXPECT_EQ(t.position(), final);
      for (int k = 4; k >= 2; --k) {
        fnDemoStep(t.ctx, k, k - 1);
        EXPECT_EQ(fnUndoStepCount(t.ctx), k - 2);
      }
      EXPECT_EQ(t.position(), deal);
      EXPECT_EQ(t.ui.beeps, 0);
    }
  }
}

TEST(SavedGameRestart, PutsTheDealBackAndClearsTheHistory) {
  SavedTable t;
  const auto deal = firstSnapshot(t.ctx);
  t.ctx.TableState.StockPass() = 3;
  fnSetStateField(t.ctx, SoundsEnabled, "Y");
  fnSetStateField(t.ctx, SoundRestart, "Y");
  fnSetStateField(t.ctx, CurrentScore, "999");

  t.ui.answers = {false};
  EXPECT_FALSE(fnLoadGame(t.ctx, false, false));
  EXPECT_EQ(t.ui.questions.back(), "Restart this game?\rGame number: 0000000004711");
  EXPECT_EQ(fnUndoStepCount(t.ctx), 3);
  EXPECT_EQ(t.play.gameOvers, 0);

  ASSERT_TRUE(fnLoadGame(t.ctx, false, false));
  EXPECT_EQ(t.play.gameOvers, 1);
  EXPECT_EQ(t.position(), deal);
  EXPECT_EQ(fnUndoStepCount(t.ctx), 0);
  EXPECT_TRUE(t.ctx.MoveLog.empty());
  EXPECT_EQ(t.ctx.TableState.StockPass(), 1);
  EXPECT_EQ(t.ctx.TableState.MovesMade(), 0);
  // The clock starts again from nothing, the score is counted afresh.
  EXPECT_EQ(fnPlayedSeconds(t.ctx), 0);
  EXPECT_EQ(t.ctx.Main.ClockLabel, "0:00:00");
  EXPECT_NE(fnGetStateField(t.ctx, CurrentScore), "999");
  EXPECT_EQ(t.flow.calls, (std::vector<std::string>{"newGame -A-"}));
  ASSERT_EQ(t.sound.played.size(), 1u);

  // With no history left the piles stay as they are; a game already over
  // is restarted without asking.
  const auto position = t.position();
  t.ctx.Main.GameInProgress = 0;
  const std::size_t asked = t.ui.questions.size();
  ASSERT_TRUE(fnLoadGame(t.ctx, false, false));
  EXPECT_EQ(t.ui.questions.size(), asked);
  EXPECT_EQ(t.position(), position);
}

TEST(SavedGameSave, ReplacingAFileIsAsked) {
  struct Case {
    std::vector<IFileDialogs::Answer> answers;
    bool written;
    int dialogs;
  } cases[] = {
      {{IFileDialogs::Answer::Yes}, true, 1},
      {{IFileDialogs::Answer::No}, true, 2},  // the second name is new
      {{IFileDialogs::Answer::Cancel}, false, 1},
  };
  for (const auto& c : cases) {
    SavedTable t;
    const fs::path taken = t.dir.path() / "taken.gam";
    const fs::path fresh = t.dir.path() / "fresh.gam";
    t.dir.write("taken.gam", "old");
    t.dialogs.saves = {taken, fresh};
    t.dialogs.answers = {c.answers.begin(), c.answers.end()};
    EXPECT_EQ(fnSaveGame(t.ctx), c.written);
    EXPECT_EQ(static_cast<int>(t.dialogs.titles.size()), c.dialogs);
    ASSERT_EQ(t.dialogs.questions.size(), 1u);
    EXPECT_EQ(t.dialogs.questions[0],
              "This file already exists.\nReplace existing file?\r" + taken.string());
    const bool replaced = t.dir.read("taken.gam") != "old";
    EXPECT_EQ(replaced, c.answers[0] == IFileDialogs::Answer::Yes);
    EXPECT_EQ(fs::exists(fresh), c.answers[0] == IFileDialogs::Answer::No);
  }
}

// A saved customised game whose base game is gone cannot be played: opening
// it is refused with a message that says so, before the abandon question,
// and the game in progress goes on untouched.
TEST(SavedGameOpen, CustomisedGameWithoutItsBaseGameIsRefused) {
  SavedTable saved(8000);
  const fs::path file = saved.dir.path() / "custom.gam";
  ASSERT_TRUE(fnWriteSavedGame(saved.ctx, file));

  SavedTable t;  // Klondike in progress
  test::writeCustomGamesDat(t.dir.path(), {{8000, "King Klondike", 40, "0030011"}});
  const auto before = t.position();
  EXPECT_FALSE(t.open(file));
  ASSERT_EQ(t.ui.warnings.size(), 1u);
  EXPECT_NE(t.ui.warnings[0].find("The saved game cannot be opened"), std::string::npos);
  EXPECT_NE(t.ui.warnings[0].find("\"King Klondike\" cannot be played: the game it is based on "
                                  "no longer exists."),
            std::string::npos)
      << t.ui.warnings[0];
  EXPECT_TRUE(t.ui.questions.empty());
  EXPECT_EQ(t.play.gameOvers, 0);
  EXPECT_TRUE(t.ctx.Main.GameInProgress);
  EXPECT_EQ(fnGetStateField(t.ctx, CurrentGameId), "0001");
  EXPECT_EQ(t.position(), before);
  EXPECT_TRUE(t.flow.calls.empty());
}

}  // namespace
}  // namespace pz
