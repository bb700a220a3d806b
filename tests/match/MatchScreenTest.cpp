// The match screens through the whole game: matches and tournaments started from the main menu's
// banners and panels, played (positions put on the board where a test needs a quick win or loss),
// left with the game screen's Leave button, and always ending back at the menu with the record
// gone. Resumed games are handed over as the Load Game panel hands them: a record in
// `currentMatchSettings` and a request for screen 6 or 7.
#include "CMatchDriver.h"
#include "PanelTesting.h"
#include "app/ArtManifest.h"
#include "app/CEngine.h"
#include "app/CManagedScreen.h"
#include "app/CScreenManager.h"
#include "match/CGameScreen.h"
#include "match/CMatchScreen.h"
#include "match/CMatchSettings.h"
#include "match/CTournamentScreen.h"
#include "platform/CDirectGraphics8.h"
#include "platform/CDisplayWindow.h"
#include "platform/CSound.h"
#include "platform/WritableFolder.h"
#include "players/CComputerPlayer.h"
#include "players/CGrandmasterPlayer.h"
#include "players/CHumanPlayer.h"
#include "rules/CChessBoard.h"
#include "rules/CPiece.h"
#include "rules/Fen.h"
#include "saves/CSavedGame.h"
#include "scene/CDungeonArena.h"
#include "scene/CMistMountainArena.h"
#include "scene/CRiverOfLifeArena.h"
#include "screens/CMainMenuScreen.h"
#include "screens/CSetupPanel.h"

#include <gtest/gtest.h>

#include "CTempFolder.h"
#include "TestFiles.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <thread>
#include <typeinfo>

namespace {

// Middles of the panels' widgets, relative to the panel's corner.
constexpr int kSkillY = 215, kInitiateX = 83, kChampionX = 311, kGrandmasterX = 425, kPlayX = 413;
constexpr int kNameBoxX = 287, kNameBoxY = 40;
// The game screen's Save button on the display.
constexpr int kSaveX = 563, kSaveY = 575;

// The side to move has been mated.
const char *const kWhiteMated = "rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3";
const char *const kBlackMated = "r1bqkb1r/pppp1Qpp/2n2n2/4p3/2B1P3/8/PPPP1PPP/RNB1K1NR b KQkq - 0 4";

// Whether any screen of a match (match host, tournament or game screen) still holds a drawing slot.
bool MatchScreensRegistered(CEngine &engine) {
  for (CScreen *screen : engine.screens)
    if (dynamic_cast<CGameScreen *>(screen) || dynamic_cast<CMatchScreen *>(screen) ||
        dynamic_cast<CTournamentScreen *>(screen))
      return true;
  return false;
}

// The ending message shows whole on the picture's plaque: "You are" on its first line, the rest
// on the second (the whole message is wider than the plaque in the game's font).
void ExpectEndingMessageShown(CGameHarness &game) {
  EXPECT_GT(YellowPixels(game, 300, 200, 550, 224), 100);
  EXPECT_GT(YellowPixels(game, 300, 224, 550, 250), 100);
  // Nothing of it beyond the rectangle it is drawn in.
  EXPECT_EQ(YellowPixels(game, 550, 200, 560, 250), 0);
}

int FreeSlots(CEngine &engine) {
  int free = 0;
  for (CScreen *screen : engine.screens)
    free += screen == nullptr;
  return free;
}

// Ends the running match with the human's side (or the computer's) mated, shows it one frame and
// presses Leave.
bool DecideAndLeave(CMatchDriver &run, bool humanWins) {
  CGameScreen *screen = run.GameScreen();
  if (!screen) return false;
  const bool humanWhite = screen->player1->playerType == Human;
  const bool whiteLoses = humanWins != humanWhite;
  if (!run.SetPosition(whiteLoses ? kWhiteMated : kBlackMated)) return false;
  run.Frame();
  if (screen->ShownMessage().find(" WINS!") == std::string::npos) return false;
  return run.Leave();
}

// Opens the Tournament panel, presses a skill and runs the first stage's first frame.
void StartTournament(CMatchDriver &run, int skillX = kInitiateX) {
  ASSERT_EQ(run.OpenPanel(banner::kTournament), screen_id::kTournamentSetup);
  run.ClickOnPanel(skillX, kSkillY);
  ASSERT_EQ(run.CurrentId(), screen_id::kTournamentMatch);
  run.Frame();
  ASSERT_NE(run.GameScreen(), nullptr);
}

// Hands a record over as a panel does: into `currentMatchSettings`, with the panel's request for the
// match screen that fits it. An open Two Player panel stands in for the Load Game panel.
void Request(CMatchDriver &run, CMatchSettings *record) {
  ASSERT_EQ(run.OpenPanel(banner::kTwoPlayer), screen_id::kTwoPlayerSetup);
  DeleteCurrentMatchSettings();
  currentMatchSettings = record;
  run.Game().Manager()->Current()->next =
      record->isTournament ? screen_id::kTournamentMatch : screen_id::kMatch;
  run.Game().ManagerUpdate();
}

// What the Load Game panel makes of a listed save: a record that resumes it.
void RequestResume(CMatchDriver &run, const std::string &saveName, uint8_t tournament, int32_t stage = 0,
                   const char *whiteName = "Player", int32_t whiteType = Human,
                   const char *blackName = "Brask", int32_t blackType = Initiate) {
  auto *record = new CMatchSettings;
  record->loadFromSave = 1;
  CMatchSettings::CopyName(record->saveName, saveName.c_str());
  CMatchSettings::CopyName(record->player1Name, whiteName);
  record->player1Skill = whiteType;
  CMatchSettings::CopyName(record->player2Name, blackName);
  record->player2Skill = blackType;
  record->isTournament = tournament;
  record->ladderStage = stage;
  Request(run, record);
}

// A saved game on the starting position, the human "Player" White against "Brask" at Initiate.
bool WriteSave(const std::string &name, uint8_t tournament, int32_t arenaKind) {
  CChessBoard board;
  board.SetUpStartingPosition(true);
  return CSavedGame::FromMatch(board, "Player", Human, "Brask", Initiate, tournament, arenaKind, 0)
      .Save(name);
}

// --- Free Play and Two Player ---------------------------------------------------------------------

struct SLeaveCase {
  const char *name;
  banner::SPoint banner;
  int startX;
  int movesBeforeLeaving; // human moves made first (Two Player: by both sides)
  int slideFrames;        // frames of a move left running before Leave (-1: the move completes)
};
void PrintTo(const SLeaveCase &c, std::ostream *os) { *os << c.name; }

class MatchLeaveTest : public ::testing::TestWithParam<SLeaveCase> {};

// Whenever the player leaves, the menu comes back, nothing of the match stays registered and the
// record is gone.
TEST_P(MatchLeaveTest, LeavingAtAnyMomentReturnsToTheMenu) {
  const SLeaveCase &c = GetParam();
  CMatchDriver run;
  ASSERT_NE(run.OpenPanel(c.banner), 0);
  run.ClickOnPanel(c.startX, kSkillY);
  ASSERT_EQ(run.CurrentId(), screen_id::kMatch);
  CGameScreen *screen = run.GameScreen();
  ASSERT_NE(screen, nullptr);

  const char *moves[][2] = {{"e2", "e4"}, {"e7", "e5"}, {"g1", "f3"}};
  for (int i = 0; i < c.movesBeforeLeaving; ++i)
    ASSERT_TRUE(run.Move(moves[i][0], moves[i][1]));
  if (c.slideFrames >= 0) {
    while (CGameScreen::turnBannerPending)
      run.Frame();
    run.ClickSquare("d2");
    run.ClickSquare("d4");
    run.Frames(c.slideFrames);
  }
  ASSERT_TRUE(run.Leave());
  // The match screen asked for the menu in the frame that saw Leave, and the manager has switched.
  EXPECT_NE(run.CurrentId(), screen_id::kMatch);
  EXPECT_NE(run.Game().Manager()->MainMenu(), nullptr);
  EXPECT_EQ(currentMatchSettings, nullptr);
  ASSERT_TRUE(run.ReturnToMenu());
  EXPECT_FALSE(MatchScreensRegistered(*run.Game().Engine()));
  EXPECT_EQ(currentMatchSettings, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, MatchLeaveTest,
    ::testing::Values(SLeaveCase{"free_play_at_once", banner::kFreePlay, kChampionX, 0, -1},
                      SLeaveCase{"two_player_at_once", banner::kTwoPlayer, kPlayX, 0, -1},
                      SLeaveCase{"two_player_after_two_moves", banner::kTwoPlayer, kPlayX, 2, -1},
                      SLeaveCase{"two_player_while_a_piece_slides", banner::kTwoPlayer, kPlayX, 0, 1},
                      SLeaveCase{"two_player_after_a_move_and_a_slide", banner::kTwoPlayer, kPlayX, 1, 2}),
    [](const ::testing::TestParamInfo<SLeaveCase> &info) { return std::string(info.param.name); });

// Two players play the quickest mate by clicks; the winner is announced and Leave brings the menu.
TEST(MatchScreenTest, AMatchWonAndLeftReturnsToTheMenu) {
  CMatchDriver run;
  ASSERT_EQ(run.OpenPanel(banner::kTwoPlayer), screen_id::kTwoPlayerSetup);
  run.ClickOnPanel(kPlayX, kSkillY);
  CGameScreen *screen = run.GameScreen();
  ASSERT_NE(screen, nullptr);
  const std::string blackName = screen->player2->name;
  for (const auto &move : {std::pair{"f2", "f3"}, {"e7", "e5"}, {"g2", "g4"}, {"d8", "h4"}})
    ASSERT_TRUE(run.Move(move.first, move.second)) << move.first << move.second;
  run.Frame();
  EXPECT_EQ(screen->ShownMessage(), blackName + " WINS!");
  EXPECT_TRUE(run.Game().SaveFrame("match-two-player-won.png"));
  ASSERT_TRUE(run.Leave());
  ASSERT_TRUE(run.ReturnToMenu());
  EXPECT_EQ(currentMatchSettings, nullptr);
  // A new menu, without the title, with every banner off.
  auto *menu = dynamic_cast<CMainMenuScreen *>(run.Game().Manager()->MainMenu());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->title, nullptr);
  for (const auto &banner : menu->toggleButtons)
    EXPECT_EQ(banner->pressed, 0);
  run.Frame();
  EXPECT_TRUE(run.Game().SaveFrame("match-left-menu-back.png"));
}

// A Free Play match in which the human draws Black, played as a player would: the board turned
// toward the human, the computer's move marked, a picked piece's squares shown, clicks on the
// turned board, and a check told.
TEST(MatchScreenTest, AHumanDrawnBlackInFreePlayPlaysOnATurnedBoard) {
  CMatchDriver run;
  CGameScreen *screen = nullptr;
  for (int attempt = 0; attempt < 40; ++attempt) {
    ASSERT_EQ(run.OpenPanel(banner::kFreePlay), screen_id::kFreePlaySetup);
    run.ClickOnPanel(kInitiateX, kSkillY);
    screen = run.GameScreen();
    ASSERT_NE(screen, nullptr);
    if (screen->player2->playerType == Human) break;
    EXPECT_FALSE(screen->board->turned) << "a human playing White sees White near";
    ASSERT_TRUE(run.Leave());
    ASSERT_TRUE(run.ReturnToMenu());
    run.Game().Advance(777); // another tick count, another draw
    screen = nullptr;
  }
  ASSERT_NE(screen, nullptr) << "the human never drew Black";
  EXPECT_TRUE(screen->board->turned);
  // Black's pieces stand on the near rows: its king (e8) low on the display, White's (e1) high up.
  EXPECT_GT(screen->board->Square(0, 3).screenY, screen->board->Square(7, 3).screenY + 100);

  // The computer opens; its move is marked once it has arrived.
  for (int i = 0; i < 400 && screen->turn == 0; ++i)
    run.Frame();
  ASSERT_EQ(screen->turn, 1);
  ASSERT_TRUE(screen->LastMove().Has());
  const CMoveMarks &opening = screen->LastMove();
  const std::string marked =
      SquareName(opening.FromRow(), opening.FromCol()) + SquareName(opening.ToRow(), opening.ToCol());
  EXPECT_TRUE(marked == "e2e4" || marked == "d2d4" || marked == "b1a3") << marked;
  run.Frame();
  // The human picks its knight by a click on the turned board and sees where it may go.
  ASSERT_TRUE(run.ClickSquare("g8"));
  run.Frame();
  const uint64_t f6 = uint64_t{1} << SquareIndex(2, 2), h6 = uint64_t{1} << SquareIndex(2, 0);
  EXPECT_EQ(screen->arena->Marks().targets, f6 | h6);
  EXPECT_TRUE(run.Game().SaveFrame("match-free-play-black-picked.png"));
  ASSERT_TRUE(run.Move("g8", "f6"));
  EXPECT_EQ(screen->LastMove().ToRow(), 2);
  EXPECT_EQ(screen->LastMove().ToCol(), 2);

  // Black in check: the turn message says so.
  ASSERT_TRUE(run.SetPosition("rnbqkb1r/ppp2ppp/5n2/1B1pp3/4P3/8/PPPP1PPP/RNBQK1NR b KQkq - 0 3"));
  run.Frames(2);
  EXPECT_EQ(screen->ShownMessage(), std::string(screen->player2->name) + "'s Turn - Check!");
  EXPECT_TRUE(run.Game().SaveFrame("match-free-play-black-check.png"));
  ASSERT_TRUE(run.Leave());
  ASSERT_TRUE(run.ReturnToMenu());
}

// A record with a skill no panel writes still gives a match: below 0 a human, above 4 the
// Grandmaster.
TEST(MatchScreenTest, ASkillOutsideTheLevelsPlaysAsTheNearestOne) {
  const struct {
    int32_t skill;
    int32_t plays;
  } cases[] = {{-1, Human},       {-2147483647 - 1, Human}, {0, Human},
               {2, Disciple},     {3, Champion},            {4, Grandmaster},
               {5, Grandmaster},  {2147483647, Grandmaster}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.skill);
    CMatchDriver run;
    auto *record = new CMatchSettings;
    record->player1Skill = c.skill;
    record->player2Skill = c.skill;
    record->arena = kDungeonArena;
    Request(run, record);
    CGameScreen *screen = run.GameScreen();
    ASSERT_NE(screen, nullptr);
    for (const CPlayer *player : {screen->player1.get(), screen->player2.get()}) {
      EXPECT_EQ(player->playerType, c.plays);
      EXPECT_EQ(dynamic_cast<const CHumanPlayer *>(player) != nullptr, c.plays == Human);
      EXPECT_EQ(dynamic_cast<const CGrandmasterPlayer *>(player) != nullptr, c.plays == Grandmaster);
    }
    run.Frame();
    ASSERT_TRUE(run.Leave());
    ASSERT_TRUE(run.ReturnToMenu());
  }
}

// A resumed game that cannot be loaded (no such file, or a record whose name field holds no end)
// ends the match screen at once and the menu comes back, for either match screen.
TEST(MatchScreenTest, AResumedGameThatCannotBeLoadedReturnsToTheMenuAtOnce) {
  for (uint8_t tournament : {0, 1}) {
    for (bool unterminated : {false, true}) {
      SCOPED_TRACE(std::to_string(tournament) + (unterminated ? " unterminated name" : " missing file"));
      CMatchDriver run;
      auto *record = new CMatchSettings;
      record->loadFromSave = 1;
      record->isTournament = tournament;
      record->ladderStage = kDungeonArena;
      if (unterminated) {
        std::memset(record->saveName, 'A', sizeof record->saveName);
      } else {
        CMatchSettings::CopyName(record->saveName, "Missing");
      }
      Request(run, record);
      EXPECT_EQ(run.CurrentId(), tournament ? screen_id::kTournamentMatch : screen_id::kMatch);
      EXPECT_EQ(run.GameScreen(), nullptr);
      EXPECT_EQ(currentMatchSettings, nullptr);
      // The match screen asked for the menu in its Load: one frame with nothing to draw, then the menu.
      ASSERT_TRUE(run.ReturnToMenu(3));
      EXPECT_FALSE(MatchScreensRegistered(*run.Game().Engine()));
    }
  }
}

TEST(MatchScreenTest, AResumedGameIsPlayedFromItsSavedPosition) {
  CMatchDriver run;
  ASSERT_TRUE(WriteSave("Kept", 0, kMistMountainArena));
  RequestResume(run, "Kept", 0);
  ASSERT_EQ(run.CurrentId(), screen_id::kMatch);
  CGameScreen *screen = run.GameScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_STREQ(screen->player1->name, "Player");
  EXPECT_STREQ(screen->player2->name, "Brask");
  EXPECT_EQ(SceneOf(screen), kMistMountainArena);
  ASSERT_TRUE(run.Move("e2", "e4"));
  ASSERT_TRUE(run.Leave());
  ASSERT_TRUE(run.ReturnToMenu());
  EXPECT_EQ(currentMatchSettings, nullptr);
}

// --- Tournament -----------------------------------------------------------------------------------

// Each stage won starts the next on the next board in the following frame, against the same
// opponent; the third won shows the victory picture with its message for a little over 5000 ms and
// one play of the win sound, and then the menu comes back.
TEST(TournamentTest, WinningAllThreeStagesEndsInVictory) {
  CMatchDriver run;
  StartTournament(run, kChampionX);
  CTournamentScreen *tournament = run.TournamentScreen();
  ASSERT_NE(tournament, nullptr);
  const std::string opponent = currentMatchSettings->player2Name;

  for (int32_t stage = 1; stage <= 3; ++stage) {
    SCOPED_TRACE(stage);
    ASSERT_EQ(tournament->stage, stage);
    CGameScreen *screen = run.GameScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(SceneOf(screen), stage);
    EXPECT_EQ(screen->arenaKind, stage);
    EXPECT_EQ(screen->isTournament, 1);
    const CPlayer &computer = screen->player1->playerType == Human ? *screen->player2 : *screen->player1;
    EXPECT_STREQ(computer.name, opponent.c_str());
    EXPECT_EQ(computer.playerType, Champion);
    ASSERT_TRUE(DecideAndLeave(run, true));
    EXPECT_EQ(run.GameScreen(), nullptr); // between stages
    if (stage < 3) {
      EXPECT_EQ(tournament->stage, stage + 1);
      run.Frame(); // the next stage starts
    }
  }
  EXPECT_EQ(tournament->stage, CTournamentScreen::kVictory);
  const uint32_t shownAt = run.Game().Now();
  run.Frame();
  EXPECT_EQ(run.Game().Audio().PlayCount(art::kSoundWin.path), 1);
  EXPECT_TRUE(run.Game().SaveFrame("tournament-victory.png"));
  ExpectEndingMessageShown(run.Game());

  run.Game().Clock().Set(shownAt + CTournamentScreen::kEndingMs);
  run.Game().Frame();
  EXPECT_EQ(tournament->stage, CTournamentScreen::kVictory);
  EXPECT_EQ(tournament->finished, 0);
  run.Game().Advance(1);
  run.Game().Frame();
  EXPECT_EQ(run.Game().Audio().PlayCount(art::kSoundWin.path), 1);
  EXPECT_EQ(run.Game().Audio().PlayCount(art::kSoundLose.path), 0);
  ASSERT_TRUE(run.ReturnToMenu(3));
  EXPECT_EQ(currentMatchSettings, nullptr);
  EXPECT_EQ(CTournamentScreen::victoryEnd, 0u);
}

struct SDefeatCase {
  const char *name;
  int stagesWon;   // before the stage that is lost
  bool leaveEarly; // left before anyone has won, instead of mated
};
void PrintTo(const SDefeatCase &c, std::ostream *os) { *os << c.name; }

class TournamentDefeatTest : public ::testing::TestWithParam<SDefeatCase> {};

TEST_P(TournamentDefeatTest, LosingOrLeavingAStageEndsInDefeat) {
  const SDefeatCase &c = GetParam();
  CMatchDriver run;
  StartTournament(run);
  CTournamentScreen *tournament = run.TournamentScreen();
  for (int i = 0; i < c.stagesWon; ++i) {
    ASSERT_TRUE(DecideAndLeave(run, true));
    run.Frame();
  }
  ASSERT_EQ(tournament->stage, c.stagesWon + 1);
  if (c.leaveEarly) {
    run.Frame();
    ASSERT_TRUE(run.Leave());
  } else {
    ASSERT_TRUE(DecideAndLeave(run, false));
  }
  EXPECT_EQ(tournament->stage, CTournamentScreen::kDefeat);
  run.Frame();
  ExpectEndingMessageShown(run.Game());
  if (c.stagesWon == 1 && c.leaveEarly) {
    EXPECT_TRUE(run.Game().SaveFrame("tournament-defeat.png"));
  }
  run.Game().Advance(CTournamentScreen::kEndingMs + 1);
  run.Frame();
  EXPECT_EQ(run.Game().Audio().PlayCount(art::kSoundLose.path), 1);
  EXPECT_EQ(run.Game().Audio().PlayCount(art::kSoundWin.path), 0);
  ASSERT_TRUE(run.ReturnToMenu(3));
  EXPECT_EQ(currentMatchSettings, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Stages, TournamentDefeatTest,
    ::testing::Values(SDefeatCase{"stage_1_lost", 0, false}, SDefeatCase{"stage_2_left_early", 1, true},
                      SDefeatCase{"stage_3_lost", 2, false}, SDefeatCase{"stage_3_left_early", 2, true}),
    [](const ::testing::TestParamInfo<SDefeatCase> &info) { return std::string(info.param.name); });

// White to move has a pawn but no legal move and is not in check: nothing but leaving changes that.
const char *const kWhiteStandsStill = "8/8/8/8/8/p5p1/P4k2/7K w - - 0 1";
// Black to move is mated, with a pawn besides its king.
const char *const kBlackMatedWithAPawn = "7k/6Q1/6K1/8/8/8/p7/8 b - - 0 1";

TEST(TournamentTest, AStageThatStandsStillIsPlayedAgainFromItsStart) {
  CMatchDriver run;
  StartTournament(run);
  CTournamentScreen *tournament = run.TournamentScreen();
  ASSERT_EQ(tournament->stage, 1);
  ASSERT_TRUE(run.SetPosition(kWhiteStandsStill));
  CGameScreen *standing = run.GameScreen();
  run.Frame();
  const uint32_t seen = run.Game().Now();
  run.Frame();
  EXPECT_EQ(standing->ShownMessage(), CTournamentScreen::kStandStillText);
  EXPECT_TRUE(run.Game().SaveFrame("tournament-stands-still.png"));
  run.Game().Advance(seen + CTournamentScreen::kStandStillMs - run.Game().Now());
  run.Frame();
  // The same stage again, from the starting position; no defeat.
  EXPECT_EQ(run.GameScreen(), nullptr);
  run.Frame();
  ASSERT_NE(run.GameScreen(), nullptr);
  EXPECT_EQ(tournament->stage, 1);
  EXPECT_EQ(ToFen(*run.GameScreen()->board, White),
            "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  EXPECT_EQ(run.Game().Audio().PlayCount(art::kSoundLose.path), 0);
  run.Frame();
  EXPECT_NE(run.GameScreen()->ShownMessage(), CTournamentScreen::kStandStillText);

  // A stage won by mate is never taken for one that stands still, though the beaten side has no
  // legal move and a pawn besides its king: past the pause it keeps its winner's message, is not
  // played again, and leaving it counts the result.
  CGameScreen *won = run.GameScreen();
  ASSERT_TRUE(run.SetPosition(kBlackMatedWithAPawn));
  run.Frame();
  const std::string winner = won->ShownMessage();
  EXPECT_NE(winner.find(" WINS!"), std::string::npos) << winner;
  run.Game().Advance(CTournamentScreen::kStandStillMs + 1);
  run.Frame();
  run.Frame();
  ASSERT_EQ(run.GameScreen(), won) << "the won stage is not played again";
  EXPECT_EQ(won->ShownMessage(), winner);
  EXPECT_EQ(tournament->stage, 1);
  const bool humanWhite = won->player1->playerType == Human;
  ASSERT_TRUE(run.Leave());
  EXPECT_EQ(tournament->stage, humanWhite ? 2 : CTournamentScreen::kDefeat);
}

TEST(TournamentTest, AButtonHeldAsTheEndingPictureEndsClicksNothingOnTheMenu) {
  CMatchDriver run;
  StartTournament(run);
  run.Frame();
  ASSERT_TRUE(run.Leave());
  ASSERT_EQ(run.TournamentScreen()->stage, CTournamentScreen::kDefeat);
  // Held over where the Exit banner will be, from the picture into the menu.
  ASSERT_TRUE(run.Game().MoveCursorTo(635, 524));
  run.Game().HoldButton();
  run.Frame();
  run.Game().Advance(CTournamentScreen::kEndingMs + 1);
  ASSERT_TRUE(run.ReturnToMenu());
  run.Frames(3);
  auto *menu = dynamic_cast<CMainMenuScreen *>(run.Game().Manager()->MainMenu());
  ASSERT_NE(menu, nullptr);
  for (const auto &banner : menu->toggleButtons)
    EXPECT_EQ(banner->pressed, 0);
  run.Game().ReleaseButton();
  run.Frames(3);
  EXPECT_FALSE(run.Game().IsClosed());
  EXPECT_EQ(run.Game().Manager()->CurrentId(), screen_id::kNone);
}

TEST(MatchScreenTest, AFreePlayMatchThatStandsStillWaitsForLeave) {
  CMatchDriver run;
  ASSERT_EQ(run.OpenPanel(banner::kTwoPlayer), screen_id::kTwoPlayerSetup);
  run.ClickOnPanel(kPlayX, kSkillY);
  CGameScreen *screen = run.GameScreen();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(run.SetPosition(kWhiteStandsStill));
  run.Frame();
  run.Game().Advance(60000);
  run.Frames(3);
  EXPECT_EQ(run.GameScreen(), screen);
  EXPECT_EQ(screen->ShownMessage(), std::string(screen->player1->name) + CGameScreen::kNoLegalMoveSuffix);
}

// Names are compared byte for byte: a human who typed the computer's very name wins the stage the
// computer wins.
TEST(TournamentTest, AHumanNamedAsTheComputerWinsWhatTheComputerWins) {
  CMatchDriver run;
  ASSERT_EQ(run.OpenPanel(banner::kTournament), screen_id::kTournamentSetup);
  run.ClickOnPanel(kNameBoxX, kNameBoxY);
  for (int i = 0; i < 7; ++i) {
    run.Game().PressKey(harness::kBackspace);
    run.Game().Advance(200);
  }
  ASSERT_TRUE(run.Game().TypeText("Oro"));
  // The start seeds the generator with the tick count: pick a tick that draws "Oro".
  const int oro = 8;
  uint32_t tick = run.Game().Now();
  for (;; ++tick) {
    std::srand(tick);
    if (std::rand() % kOpponentCount == oro) break;
  }
  run.Game().Clock().Set(tick);
  run.ClickOnPanel(kInitiateX, kSkillY);
  ASSERT_EQ(run.CurrentId(), screen_id::kTournamentMatch);
  ASSERT_STREQ(currentMatchSettings->player1Name, "Oro");
  ASSERT_STREQ(currentMatchSettings->player2Name, "Oro");
  run.Frame();
  ASSERT_TRUE(DecideAndLeave(run, false));
  EXPECT_EQ(run.TournamentScreen()->stage, 2);
}

struct SResumeCase {
  const char *name;
  bool humanWins;
  int32_t after;
};
void PrintTo(const SResumeCase &c, std::ostream *os) { *os << c.name; }

class TournamentResumeTest : public ::testing::TestWithParam<SResumeCase> {};

// A save made with the Save button during stage 2 resumes as stage 2: winning it leads to stage 3
// on River Of Life, losing it to defeat.
TEST_P(TournamentResumeTest, AStageTwoSaveResumesAsStageTwo) {
  const SResumeCase &c = GetParam();
  CMatchDriver run;
  StartTournament(run);
  ASSERT_TRUE(DecideAndLeave(run, true));
  run.Frame();
  CGameScreen *stage2 = run.GameScreen();
  ASSERT_NE(stage2, nullptr);
  const bool humanWhite = stage2->player1->playerType == Human;
  const std::string opponent = humanWhite ? stage2->player2->name : stage2->player1->name;
  run.ClickAt(kSaveX, kSaveY);
  run.Frame();
  CSavedGame saved;
  ASSERT_TRUE(CSavedGame::Load(CGameScreen::kInitialSaveName, saved));
  EXPECT_EQ(saved.isTournament, 1);
  EXPECT_EQ(saved.arenaKind, kDungeonArena);
  ASSERT_TRUE(run.Leave());
  run.Frame(); // the defeat picture
  run.Game().Advance(CTournamentScreen::kEndingMs + 1);
  ASSERT_TRUE(run.ReturnToMenu());

  RequestResume(run, CGameScreen::kInitialSaveName, 1, saved.arenaKind, saved.whiteName, saved.whiteType,
                saved.blackName, saved.blackType);
  CTournamentScreen *tournament = run.TournamentScreen();
  ASSERT_NE(tournament, nullptr);
  EXPECT_EQ(tournament->stage, kDungeonArena);
  EXPECT_STREQ(tournament->humanName, "Player");
  ASSERT_NE(run.GameScreen(), nullptr);
  EXPECT_EQ(SceneOf(run.GameScreen()), kDungeonArena);
  ASSERT_TRUE(DecideAndLeave(run, c.humanWins));
  EXPECT_EQ(tournament->stage, c.after);
  if (c.after == kRiverOfLifeArena) {
    run.Frame();
    ASSERT_NE(run.GameScreen(), nullptr);
    EXPECT_EQ(SceneOf(run.GameScreen()), kRiverOfLifeArena);
    const CGameScreen &stage3 = *run.GameScreen();
    EXPECT_STREQ((stage3.player1->playerType == Human ? stage3.player2 : stage3.player1)->name,
                 opponent.c_str());
  }
}

INSTANTIATE_TEST_SUITE_P(Outcomes, TournamentResumeTest,
                         ::testing::Values(SResumeCase{"won", true, kRiverOfLifeArena},
                                           SResumeCase{"lost", false, CTournamentScreen::kDefeat}),
                         [](const ::testing::TestParamInfo<SResumeCase> &info) {
                           return std::string(info.param.name);
                         });

// A tournament save whose board kind is no stage was drawn on River Of Life: it goes on as stage 3,
// so winning it wins the tournament.
TEST(TournamentTest, ASaveWithABoardKindThatIsNoStageResumesAsStageThree) {
  for (int32_t kind : {0, 9}) {
    SCOPED_TRACE(kind);
    CMatchDriver run;
    ASSERT_TRUE(WriteSave("Odd", 1, kind));
    RequestResume(run, "Odd", 1, kind);
    CTournamentScreen *tournament = run.TournamentScreen();
    ASSERT_NE(tournament, nullptr);
    EXPECT_EQ(tournament->stage, kRiverOfLifeArena);
    ASSERT_NE(run.GameScreen(), nullptr);
    EXPECT_EQ(SceneOf(run.GameScreen()), kRiverOfLifeArena);
    EXPECT_EQ(run.GameScreen()->arenaKind, kRiverOfLifeArena); // a save made now records stage 3
    ASSERT_TRUE(DecideAndLeave(run, true));
    EXPECT_EQ(tournament->stage, CTournamentScreen::kVictory);
    run.Frame();
    run.Game().Advance(CTournamentScreen::kEndingMs + 1);
    run.Frame();
    ASSERT_TRUE(run.ReturnToMenu(3));
  }
}

// --- Many matches ---------------------------------------------------------------------------------

// Every match started and left frees what it took: after a hundred in a row the engine has as many
// free drawing slots, and as many sprites and sounds are alive, as after the first.
TEST(MatchScreenTest, AHundredMatchesInARowLeaveNothingBehind) {
  CMatchDriver run;
  CEngine &engine = *run.Game().Engine();
  int slots = 0, sprites = 0, sounds = 0;
  for (int match = 0; match < 100; ++match) {
    SCOPED_TRACE(match);
    switch (match % 3) {
    case 0:
      ASSERT_EQ(run.OpenPanel(banner::kFreePlay), screen_id::kFreePlaySetup);
      run.ClickOnPanel(kInitiateX, kSkillY);
      break;
    case 1:
      ASSERT_EQ(run.OpenPanel(banner::kTwoPlayer), screen_id::kTwoPlayerSetup);
      run.ClickOnPanel(kPlayX, kSkillY);
      break;
    default:
      ASSERT_EQ(run.OpenPanel(banner::kTournament), screen_id::kTournamentSetup);
      run.ClickOnPanel(kInitiateX, kSkillY);
      run.Frame();
      break;
    }
    ASSERT_NE(run.GameScreen(), nullptr);
    run.Frame();
    // The board turned by hand, and a piece picked where a human moves first: the marks drawn too.
    run.Game().PressControl(CGameScreen::kTurnBoardLetter);
    if (run.GameScreen()->player1->playerType == Human) {
      run.ClickSquare("g1");
      run.Frame();
    }
    if (match == 1) { // the counts follow what is alive: a match holds other things than the menu
      EXPECT_LT(FreeSlots(engine), slots);
      EXPECT_NE(engine.graphics->LiveSpriteCount(), sprites);
      EXPECT_NE(CSound::LiveCount(), sounds);
    }
    ASSERT_TRUE(run.Leave());
    if (match % 3 == 2) { // the defeat picture first
      run.Frame();
      run.Game().Advance(CTournamentScreen::kEndingMs + 1);
      run.Frame();
    }
    ASSERT_TRUE(run.ReturnToMenu());
    EXPECT_EQ(currentMatchSettings, nullptr);
    if (match == 0) {
      slots = FreeSlots(engine);
      sprites = engine.graphics->LiveSpriteCount();
      sounds = CSound::LiveCount();
    }
  }
  EXPECT_EQ(FreeSlots(engine), slots);
  EXPECT_EQ(engine.graphics->LiveSpriteCount(), sprites);
  EXPECT_EQ(CSound::LiveCount(), sounds);
  EXPECT_FALSE(MatchScreensRegistered(engine));
}

} // namespace

// --- The Grandmaster ------------------------------------------------------------------------------
// Its search runs on a worker thread. Here it is bounded by depth, so that its moves are the same on
// any machine, or not bounded at all where a test stops it: a stop that did not work would hang the
// test rather than let it pass by the clock.

namespace {

// The match's computer, as the Grandmaster; null when it is not one.
CGrandmasterPlayer *GrandmasterOf(CGameScreen *screen) {
  if (!screen || !screen->player1 || !screen->player2) return nullptr;
  CPlayer *computer = screen->player1->playerType == Human ? screen->player2.get() : screen->player1.get();
  return dynamic_cast<CGrandmasterPlayer *>(computer);
}

SGmLimits Depth(int depth) {
  SGmLimits limits;
  limits.depth = depth;
  return limits;
}

// Bounds the player's search from now on; a search under way is dropped and made again.
void Bound(CGrandmasterPlayer &player, const SGmLimits &limits) {
  player.SetLimits(limits);
  player.ForgetMove();
}

// Frames until the turn passes (the worker's search has been found and carried out), a millisecond
// apart as the frame loop would be; false if it never does.
bool FramesUntilTurnPasses(CMatchDriver &run, int limit = 20000) {
  CGameScreen *screen = run.GameScreen();
  const uint8_t before = screen->turn;
  for (int i = 0; i < limit; ++i) {
    run.Frame();
    if (screen->turn != before) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// Frames until the Grandmaster is thinking on its worker; false if it never starts.
bool FramesUntilThinking(CMatchDriver &run, CGrandmasterPlayer &player) {
  for (int i = 0; i < 10 && !player.Thinking(); ++i)
    run.Frame();
  return player.Thinking();
}

// Opens Free Play and presses the Grandmaster: the match against it, its search bounded by `limits`.
CGrandmasterPlayer *StartAgainstGrandmaster(CMatchDriver &run, const SGmLimits &limits) {
  if (run.OpenPanel(banner::kFreePlay) == 0) return nullptr;
  run.ClickOnPanel(kGrandmasterX, kSkillY);
  CGrandmasterPlayer *player = GrandmasterOf(run.GameScreen());
  if (player) Bound(*player, limits);
  return player;
}

// The human's knight out: from its own side's corner.
bool HumanDevelops(CMatchDriver &run) {
  CGameScreen *screen = run.GameScreen();
  const bool white = screen->player1->playerType == Human;
  return white ? run.Move("g1", "f3") : run.Move("g8", "f6");
}

// The Grandmaster (White) plays first if it may, with its search as bounded so far; then the human
// develops its knight and the Grandmaster answers with its search bounded by `answer`.
bool HumanMovesAndItAnswers(CMatchDriver &run, CGrandmasterPlayer &player, const SGmLimits &answer) {
  CGameScreen *screen = run.GameScreen();
  if (screen->player1.get() == &player && !FramesUntilTurnPasses(run)) return false;
  Bound(player, answer);
  return HumanDevelops(run);
}

// As above, the answer thought of without end: the Grandmaster thinks, and only a stop ends it.
bool ToTheGrandmastersThinking(CMatchDriver &run, CGrandmasterPlayer &player) {
  return HumanMovesAndItAnswers(run, player, Depth(CGrandmasterSearch::kMaxDepth)) &&
         FramesUntilThinking(run, player);
}

} // namespace

// Pressed on the Free Play panel, the Grandmaster's button starts a match against it; it answers
// the human's moves, and each answer is carried out on the board like any other.
TEST(GrandmasterMatchTest, AFreePlayMatchFromItsButtonIsPlayed) {
  CMatchDriver run;
  ASSERT_EQ(run.OpenPanel(banner::kFreePlay), screen_id::kFreePlaySetup);
  run.Frame();
  EXPECT_TRUE(run.Game().SaveFrame("panel-free-play-four-skills.png"));
  run.ClickOnPanel(kGrandmasterX, kSkillY);
  ASSERT_EQ(run.CurrentId(), screen_id::kMatch);
  ASSERT_NE(currentMatchSettings, nullptr);
  EXPECT_EQ(currentMatchSettings->player2Skill, Grandmaster);
  CGameScreen *screen = run.GameScreen();
  CGrandmasterPlayer *grandmaster = GrandmasterOf(screen);
  ASSERT_NE(grandmaster, nullptr);
  EXPECT_EQ(grandmaster->playerType, Grandmaster);
  Bound(*grandmaster, Depth(3));

  const bool humanWhite = screen->player1->playerType == Human;
  if (!humanWhite) {
    ASSERT_TRUE(FramesUntilTurnPasses(run)) << "it opens";
  }
  const char *moves[2][2][2] = {{{"g1", "f3"}, {"b1", "c3"}}, {{"g8", "f6"}, {"b8", "c6"}}};
  for (const auto &move : moves[humanWhite ? 0 : 1]) {
    ASSERT_TRUE(run.Move(move[0], move[1])) << move[0] << move[1];
    const size_t recorded = screen->Recorder().Record().Size();
    ASSERT_TRUE(FramesUntilTurnPasses(run)) << "it answers";
    EXPECT_EQ(screen->Recorder().Record().Size(), recorded + 1);
    EXPECT_TRUE(screen->LastMove().Has());
    EXPECT_EQ(grandmaster->LastSearch().depth, 3);
  }
  run.Frame();
  EXPECT_TRUE(run.Game().SaveFrame("grandmaster-free-play-match.png"));
  ASSERT_TRUE(run.Leave());
  ASSERT_TRUE(run.ReturnToMenu());
  EXPECT_EQ(currentMatchSettings, nullptr);
}

// While the Grandmaster thinks the frames go on: the board and its turn message are drawn in every
// frame, and whatever the player does is answered at once: Leave, taking back (its search stopped),
// turning the board, full screen and back, closing the window. Its search here has no bound.
TEST(GrandmasterMatchTest, WhileItThinksTheBoardDrawsAndEveryRequestIsAnsweredAtOnce) {
  for (const char *request : {"leave", "take back", "turn board", "full screen", "close window", "save"}) {
    SCOPED_TRACE(request);
    const std::string what = request;
    CTempFolder settingsFolder; // Alt+Enter remembers the window's mode
    SetSettingsPath(settingsFolder.Path() + "/settings.ini");
    CMatchDriver run;
    CGrandmasterPlayer *grandmaster = StartAgainstGrandmaster(run, Depth(2));
    ASSERT_NE(grandmaster, nullptr);
    CGameScreen *screen = run.GameScreen();
    ASSERT_TRUE(ToTheGrandmastersThinking(run, *grandmaster)) << "the first moves";
    const CPlayer &mover = screen->turn == 0 ? *screen->player1 : *screen->player2;
    ASSERT_EQ(&mover, grandmaster);
    const uint8_t turn = screen->turn;
    const size_t recorded = screen->Recorder().Record().Size();
    for (int i = 0; i < 5; ++i) {
      const uint32_t frames = run.Game().Engine()->FrameCount();
      run.Frame();
      EXPECT_EQ(run.Game().Engine()->FrameCount(), frames + 1);
      EXPECT_EQ(screen->ShownMessage(), std::string(grandmaster->name) + CGameScreen::kTurnSuffix);
      EXPECT_TRUE(grandmaster->Thinking());
    }
    EXPECT_EQ(screen->turn, turn);
    if (what == "leave") {
      EXPECT_TRUE(run.Game().SaveFrame("grandmaster-thinking.png"));
    }

    if (what == "leave") {
      ASSERT_TRUE(run.Leave(2)); // in the frame of the click, or the next
      ASSERT_TRUE(run.ReturnToMenu());
      EXPECT_FALSE(MatchScreensRegistered(*run.Game().Engine()));
    } else if (what == "take back") {
      ASSERT_TRUE(run.Game().PressControl('z'));
      run.Frame();
      EXPECT_FALSE(grandmaster->Thinking()) << "its search is stopped";
      EXPECT_NE(screen->turn, turn) << "the human's move is taken back";
      EXPECT_EQ(screen->Recorder().Record().Size(), recorded - 1);
      const CPiece *knight = screen->board->PieceAt(screen->turn == 0 ? 7 : 0, 6);
      ASSERT_NE(knight, nullptr);
      EXPECT_EQ(knight->kind, Knight);
      run.Frames(3);
      EXPECT_FALSE(grandmaster->Thinking()) << "not its turn";
      ASSERT_TRUE(HumanDevelops(run)); // and the match goes on
      EXPECT_TRUE(FramesUntilThinking(run, *grandmaster));
    } else if (what == "turn board") {
      const bool turned = screen->board->turned;
      ASSERT_TRUE(run.Game().PressControl('f'));
      EXPECT_NE(screen->board->turned, turned);
      EXPECT_TRUE(grandmaster->Thinking()) << "the search goes on";
    } else if (what == "full screen") {
      const bool full = run.Game().Window()->IsFullScreen();
      ASSERT_TRUE(CDisplayWindow::PostKeyEvent("Return", true, true)); // Alt+Enter
      run.Frame();
      CDisplayWindow::PostKeyEvent("Return", false);
      run.Frame();
      EXPECT_NE(run.Game().Window()->IsFullScreen(), full);
      EXPECT_TRUE(grandmaster->Thinking()) << "the search goes on";
      ASSERT_TRUE(CDisplayWindow::PostKeyEvent("Return", true, true));
      run.Frame();
      CDisplayWindow::PostKeyEvent("Return", false);
      run.Frame();
      EXPECT_EQ(run.Game().Window()->IsFullScreen(), full);
    } else if (what == "close window") {
      run.Game().RequestClose();
      run.Game().Frame();
      EXPECT_TRUE(run.Game().IsClosed()); // the player, its worker and its table are gone with the match
    } else if (what == "save") {
      // Saved while it thinks: the position on the board, the Grandmaster to move, named type 4.
      run.ClickAt(kSaveX, kSaveY);
      run.Frame();
      EXPECT_EQ(screen->ShownMessage(), std::string("Saved as ") + CGameScreen::kInitialSaveName + ".");
      CSavedGame saved;
      ASSERT_TRUE(CSavedGame::Load(CGameScreen::kInitialSaveName, saved));
      EXPECT_EQ(saved.turn, turn);
      EXPECT_EQ(turn == 0 ? saved.whiteType : saved.blackType, Grandmaster);
      EXPECT_EQ(turn == 0 ? saved.blackType : saved.whiteType, Human);
      EXPECT_EQ(saved.ToBytes(),
                CSavedGame::FromMatch(*screen->board, *screen->player1, *screen->player2, 0, screen->arenaKind, turn)
                    .ToBytes());
      // Its record beside it names its level.
      const std::string pgn = ReadTextFile(std::string("Saves/") + CGameScreen::kInitialSaveName + ".pgn");
      EXPECT_NE(pgn.find(std::string(turn == 0 ? "[WhiteLevel" : "[BlackLevel") + " \"Grandmaster\"]\n"),
                std::string::npos)
          << pgn;
      EXPECT_TRUE(grandmaster->Thinking()) << "the search goes on";
    }
    if (what != "leave" && what != "close window") {
      ASSERT_TRUE(run.Leave());
      ASSERT_TRUE(run.ReturnToMenu());
    }
    ResetWritableFolderForTests();
  }
}

// A save that names the Grandmaster (player type 4) resumes against it, on its worker; it plays
// from the saved position.
TEST(GrandmasterMatchTest, ASaveNamingItResumesAgainstIt) {
  CMatchDriver run;
  CChessBoard board;
  board.SetUpStartingPosition(true);
  ASSERT_TRUE(CSavedGame::FromMatch(board, "Player", Human, "Veyloth", Grandmaster, 0, kDungeonArena, 1)
                  .Save("Deep"));
  RequestResume(run, "Deep", 0, 0, "Player", Human, "Veyloth", Grandmaster);
  ASSERT_EQ(run.CurrentId(), screen_id::kMatch);
  CGameScreen *screen = run.GameScreen();
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(dynamic_cast<CGrandmasterPlayer *>(screen->player2.get()), nullptr);
  EXPECT_EQ(screen->player2->playerType, Grandmaster);
  EXPECT_STREQ(screen->player2->name, "Veyloth");
  Bound(*GrandmasterOf(screen), Depth(3));
  EXPECT_EQ(screen->turn, 1);
  ASSERT_TRUE(FramesUntilTurnPasses(run)) << "it plays Black's move";
  EXPECT_EQ(screen->turn, 0);
  ASSERT_TRUE(run.Move("g1", "f3"));
  ASSERT_TRUE(run.Leave());
  ASSERT_TRUE(run.ReturnToMenu());
}

// A tournament at the Grandmaster's level: every stage is played against it.
TEST(GrandmasterMatchTest, ATournamentAgainstItPlaysEveryStageAgainstIt) {
  CMatchDriver run;
  ASSERT_EQ(run.OpenPanel(banner::kTournament), screen_id::kTournamentSetup);
  run.Frame();
  EXPECT_TRUE(run.Game().SaveFrame("panel-tournament-four-skills.png"));
  run.ClickOnPanel(kGrandmasterX, kSkillY);
  ASSERT_EQ(run.CurrentId(), screen_id::kTournamentMatch);
  run.Frame(); // the first stage is made
  CTournamentScreen *tournament = run.TournamentScreen();
  ASSERT_NE(tournament, nullptr);
  EXPECT_EQ(tournament->stage, 1);
  CGrandmasterPlayer *grandmaster = GrandmasterOf(run.GameScreen());
  ASSERT_NE(grandmaster, nullptr);
  Bound(*grandmaster, Depth(2));
  ASSERT_TRUE(HumanMovesAndItAnswers(run, *grandmaster, Depth(2)));
  ASSERT_TRUE(FramesUntilTurnPasses(run)) << "it answers";
  ASSERT_TRUE(DecideAndLeave(run, true));
  run.Frame(); // the next stage starts
  EXPECT_EQ(tournament->stage, 2);
  EXPECT_EQ(SceneOf(run.GameScreen()), kDungeonArena);
  grandmaster = GrandmasterOf(run.GameScreen());
  ASSERT_NE(grandmaster, nullptr);
  Bound(*grandmaster, Depth(CGrandmasterSearch::kMaxDepth));
  run.Frame();
  ASSERT_TRUE(run.Leave()); // left, perhaps while it thinks: a defeat
  EXPECT_EQ(tournament->stage, CTournamentScreen::kDefeat);
}
