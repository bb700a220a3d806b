// Resigning, draws by agreement and the clocks, on the game screen through the whole game headless
// (the real engine on the test clock, the generated art), with the screen hosted here as a match
// screen hosts it. Time passes only where a row says so: a person's clicks and the turn's first
// frame take none, a sliding piece takes what its steps need (and is nobody's time).
#include "CGameHarness.h"
#include "GameScreenFixture.h"
#include "CMatchDriver.h"
#include "TestFiles.h"
#include "TestPositions.h"
#include "TestScreens.h"
#include "app/CEngine.h"
#include "app/CScreenManager.h"
#include "match/CClockKeeper.h"
#include "match/CGameScreen.h"
#include "match/CMatchEndings.h"
#include "match/CMoveListPanel.h"
#include "match/CResignation.h"
#include "match/CTournamentScreen.h"
#include "players/CComputerPlayer.h"
#include "players/CHumanPlayer.h"
#include "record/CPgnReader.h"
#include "rules/CChessBoard.h"
#include "rules/CStepAnimator.h"
#include "rules/Fen.h"
#include "scene/CArena.h"
#include "widgets/CButton.h"
#include "widgets/CInputBox.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Test-clock milliseconds that each slide frame in Move advances by.
constexpr uint32_t kSlideFrameMs = 16;
constexpr STimeControl kBlitz{300000, 3000};
constexpr STimeControl kNoIncrement{60000, 0};
// Nobody matches WinnerSide() for a match still playing or a drawn one.
constexpr int W = 0, B = 1, Nobody = -1;

// A computer whose search takes `thinkMs` of the test clock.
class CSlowComputer : public CComputerPlayer {
public:
  // Level is fixed at Initiate; `clock` is the fixture's test clock, shared with the screen, and
  // must outlive this player.
  CSlowComputer(Side side, uint8_t direction, const char *name, CTestClock &clock, uint32_t thinkMs)
      : CComputerPlayer(side, direction, name, Initiate), clock(clock), thinkMs(thinkMs) {}
  // Think time is added only on calls where movePending is 0, before the base class chooses, so
  // none is added on calls while its move is under way.
  bool GetMove(CChessBoard &board, CMouse &mouse) override {
    if (movePending == 0) clock.Advance(thinkMs);
    return CComputerPlayer::GetMove(board, mouse);
  }

private:
  CTestClock &clock;
  uint32_t thinkMs;
};

// Strict comparisons make the boxes half-open: two that only share an edge do not count as
// covering each other.
bool Intersects(const RECT &a, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return a.left < right && left < a.right && a.top < bottom && top < a.bottom;
}

RECT RectOf(const CButton &button) { return RECT{button.left, button.top, button.right, button.bottom}; }

class MatchEndingsTest : public CGameScreenFixture {
protected:
  // A FEN, when given, replaces the board after StartMatch and sets the turn (0 White, 1 Black);
  // then one frame runs and the turn banner settles so the first move can be clicked.
  void Start(std::unique_ptr<CPlayer> white, std::unique_ptr<CPlayer> black, const STimeControl &control,
             const std::string &fen = "", int32_t kind = kMistMountainArena, uint8_t tournament = 0) {
    std::unique_ptr<CArena> arena = CreateArena(kind);
    arena->Load(Engine().graphics, Engine().audio);
    screen->StartMatch(std::move(white), std::move(black), std::move(arena), tournament, kind, true, control);
    if (!fen.empty()) {
      Side toMove = White;
      ASSERT_TRUE(ParseFen(fen, *screen->board, toMove)) << fen;
      screen->turn = toMove == White ? 0 : 1;
    }
    game->Frame();
    SettleTurn();
  }
  // Both sides are people, so every move, resign press and draw answer comes from the test's
  // clicks and keys.
  void StartTwoPlayer(const STimeControl &control = STimeControl(), const std::string &fen = "",
                      int32_t kind = kMistMountainArena) {
    // Black's name is too long for the clocks' pane: it is cut short there with "...".
    Start(std::make_unique<CHumanPlayer>(White, kTowardRow0, "Sir Perrin"),
          std::make_unique<CHumanPlayer>(Black, kTowardRow7, "Talvine Ashby"), control, fen, kind);
  }
  // The person plays White against the computer, unless `personBlack`.
  void StartFreePlay(const std::string &fen = "", int32_t level = Initiate, bool personBlack = false,
                     uint8_t tournament = 0) {
    // The person takes the side personBlack names and the computer the other, each with its own
    // direction of play; both get the default time control.
    std::unique_ptr<CPlayer> person =
        std::make_unique<CHumanPlayer>(personBlack ? Black : White, personBlack ? kTowardRow7 : kTowardRow0, "Ann");
    std::unique_ptr<CPlayer> computer = std::make_unique<CComputerPlayer>(
        personBlack ? White : Black, personBlack ? kTowardRow0 : kTowardRow7, "Oro", level);
    // Start takes White first, so the order of the pair swaps with personBlack.
    if (personBlack) {
      Start(std::move(computer), std::move(person), STimeControl(), fen, kMistMountainArena, tournament);
    } else {
      Start(std::move(person), std::move(computer), STimeControl(), fen, kMistMountainArena, tournament);
    }
  }

  void Frame() { game->Frame(); }
  // At most five frames while the program-wide banner is pending, so a banner that never clears
  // cannot hang a test.
  void SettleTurn() {
    for (int i = 0; i < 5 && CGameScreen::turnBannerPending; ++i)
      Frame();
  }
  // One frame follows the key so the screen has acted on it before the test looks.
  void PressControl(char letter) {
    game->PressControl(letter);
    Frame();
  }
  void Click(int x, int y) {
    game->Click(x, y);
    Frame();
  }
  void ClickButton(const CButton *button) {
    ASSERT_NE(button, nullptr);
    Click((button->left + button->right) / 2, (button->top + button->bottom) / 2);
  }
  // Clicks 48 right and 22 down from the tile's screen corner; no frame runs, so Move's two clicks
  // land together before its slide frames.
  void ClickSquare(const std::string &name) {
    FenSquare at{kNoSquare, kNoSquare};
    ASSERT_TRUE(ParseSquareName(name, at)) << name;
    const CBoardSquare &square = screen->board->Square(at.row, at.column);
    game->Click(square.screenX + 48, square.screenY + 22);
  }
  // The side to move thinks `thinkMs`, then sends the piece on `from` to `to`; frames run until the
  // turn has passed. A move that ends the match (or is not taken) leaves the turn as it was.
  bool Move(const std::string &move, uint32_t thinkMs = 0, uint32_t stallMs = 0) {
    SettleTurn();
    // The think time passes before any click and is seen by the next frame, so it is charged to
    // the side to move: thinkMs 7000 takes 7000 off that side's clock.
    game->Advance(thinkMs);
    Frame();
    // If that time made a flag fall, the match is over, nothing is clicked and Move returns false.
    if (screen->Endings().Over()) return false;
    const uint8_t before = screen->turn;
    ClickSquare(move.substr(0, 2));
    ClickSquare(move.substr(2, 2));
    // Up to 300 frames, each advancing kSlideFrameMs except the fourth, which advances stallMs so
    // the stall lands mid-slide; the turn changing marks the move done.
    for (int i = 0; i < 300; ++i) {
      // A frame that stalls in the middle of the slide.
      game->Advance(i == 3 ? stallMs : kSlideFrameMs);
      Frame();
      if (screen->turn != before) {
        SettleTurn();
        return true;
      }
    }
    return false;
  }
  // Read at the test clock's now, so a running clock includes the time since its last frame.
  int64_t Left(int side) const {
    return screen->Endings().Clocks().Clock().RemainingMs(side, game->Now());
  }
  const CMatchEndings &Endings() const { return screen->Endings(); }
  std::string Shown() const { return screen->ShownMessage(); }

  // Saves under `name` as the Save button does, and resumes the save in a new match.
  void SaveAndResume(const std::string &name) {
    // The name goes into the save box as typing would, cut to the box's size.
    std::snprintf(screen->saveNameBox->text, sizeof screen->saveNameBox->text, "%s", name.c_str());
    std::string reason, recordReason;
    ASSERT_TRUE(screen->SaveGame(&reason, &recordReason)) << reason;
    // An empty recordReason means the PGN record was written beside the save.
    ASSERT_TRUE(recordReason.empty()) << recordReason;
    // The old screen is unregistered and its match ended before a fresh screen takes its place;
    // every teardown in this file keeps that order.
    Engine().Unregister(screen.get());
    screen->EndMatch();
    screen = std::make_unique<CGameScreen>(game->Engine());
    ASSERT_TRUE(screen->LoadSavedGame(name));
    Frame();
    SettleTurn();
  }
  std::string SavedRecord(const std::string &name) {
    std::snprintf(screen->saveNameBox->text, sizeof screen->saveNameBox->text, "%s", name.c_str());
    EXPECT_TRUE(screen->SaveGame());
    // SaveGame's record is read back from Saves/<name>.pgn.
    return ReadTextFile("Saves/" + name + ".pgn");
  }

};

// --- Clocks -------------------------------------------------------------------------------------------

// m: the side to move thinks `ms` and moves `move` (with a frame stalling `stall` ms mid-slide);
// w: time passes and a frame looks; z: Ctrl+Z (one move back between two people);
// s: saved and resumed in a new match.
struct SClockStep {
  char what;
  const char *move;
  // Think time for 'm', waiting time for 'w'; 'z' and 's' ignore it.
  uint32_t ms;
  // Milliseconds that one slide frame of an 'm' stalls for.
  uint32_t stall;
};

struct SClockRow {
  const char *name;
  STimeControl control;
  std::vector<SClockStep> steps;
  int64_t whiteMs;
  int64_t blackMs;
  int winner; // Nobody: still playing
};

TEST_F(MatchEndingsTest, ClocksFollowTheMovesTakeBackSaveAndLoadAndAFallenFlagEndsTheMatch) {
  // Worked rows: White's first move costs nothing despite 40000 of thought; Black's 10000 leaves
  // 290000, plus 3000 is 293000; White's 20000 leaves 280000, plus 3000 is 283000. Take back
  // returns to after e7e5, White 300000 and Black 293000, and d2d4 after 5000 then gives 298000.
  // The save row's 4321 before and 1000 after leave White 294679.
  const SClockRow rows[] = {
      {"White's first move is free; each later one earns its increment",
       kBlitz,
       {{'m', "e2e4", 40000, 0}, {'m', "e7e5", 10000, 0}, {'m', "g1f3", 20000, 0}},
       283000,
       293000,
       Nobody},
      {"without increment, only thinking counts",
       kNoIncrement,
       {{'m', "e2e4", 0, 0}, {'m', "e7e5", 7000, 0}, {'w', "", 2500, 0}},
       57500,
       53000,
       Nobody},
      {"a frame that stalls while a piece slides gives and takes nothing",
       kNoIncrement,
       {{'m', "e2e4", 0, 0}, {'m', "e7e5", 1000, 30000}, {'m', "d2d4", 2000, 45000}},
       58000,
       59000,
       Nobody},
      {"take back puts both clocks back to the position taken back to",
       kBlitz,
       {{'m', "e2e4", 0, 0}, {'m', "e7e5", 10000, 0}, {'m', "d2d4", 20000, 0}, {'z', "", 0, 0}},
       300000,
       293000,
       Nobody},
      {"the clock runs on from the position taken back to",
       kBlitz,
       {{'m', "e2e4", 0, 0}, {'m', "e7e5", 10000, 0}, {'m', "d2d4", 20000, 0}, {'z', "", 0, 0}, {'m', "d2d4", 5000, 0}},
       298000,
       293000,
       Nobody},
      {"save and load keep both clocks, the side to move's time used included",
       kBlitz,
       {{'m', "e2e4", 0, 0}, {'m', "e7e5", 10000, 0}, {'w', "", 4321, 0}, {'s', "", 0, 0}, {'w', "", 1000, 0}},
       294679,
       293000,
       Nobody},
      {"take back after a load reaches the clocks of before it",
       kBlitz,
       {{'m', "e2e4", 0, 0}, {'m', "e7e5", 10000, 0}, {'m', "d2d4", 20000, 0}, {'s', "", 0, 0}, {'z', "", 0, 0}},
       300000,
       293000,
       Nobody},
      {"White's flag falls", kNoIncrement, {{'m', "e2e4", 0, 0}, {'m', "e7e5", 0, 0}, {'w', "", 60000, 0}}, 0, 60000, B},
      {"Black's flag falls", kNoIncrement, {{'m', "e2e4", 0, 0}, {'w', "", 59999, 0}, {'w', "", 1, 0}}, 60000, 0, W},
      {"a flag does not fall while the other side's piece slides, only when its own time is gone",
       kNoIncrement,
       {{'m', "e2e4", 0, 0}, {'m', "e7e5", 59000, 0}, {'m', "d2d4", 0, 90000}, {'w', "", 999, 0}, {'w', "", 1, 0}},
       60000,
       0,
       W},
      {"a flag that fell stays fallen through take back",
       kNoIncrement,
       {{'m', "e2e4", 0, 0}, {'w', "", 60000, 0}, {'z', "", 0, 0}},
       60000,
       0,
       W},
      {"a match saved after a flag fell resumes ended",
       kNoIncrement,
       {{'m', "e2e4", 0, 0}, {'w', "", 60000, 0}, {'s', "", 0, 0}, {'w', "", 5000, 0}},
       60000,
       0,
       W},
  };
  // In the sliding-flag row Black's 59000 leaves 1000; the 90000 stall while d2d4 slides takes
  // none of it, and only the final 1 after 999 makes it fall.
  for (const SClockRow &row : rows) {
    SCOPED_TRACE(row.name);
    // Both resets clear program-wide state, the turn banner and the step animators, that a
    // previous row could leave behind.
    CGameScreen::ResetProgramWideTurnBannerForTests();
    CStepAnimator::ResetAll();
    StartTwoPlayer(row.control);
    for (const SClockStep &step : row.steps) {
      switch (step.what) {
      case 'm':
        // EXPECT rather than ASSERT, so a row whose move is refused still reaches its clock
        // checks.
        EXPECT_TRUE(Move(step.move, step.ms, step.stall)) << step.move;
        break;
      case 'w':
        game->Advance(step.ms);
        Frame();
        break;
      case 'z':
        PressControl('z');
        SettleTurn();
        break;
      case 's':
        SaveAndResume("Clocks");
        break;
      }
    }
    EXPECT_EQ(Left(W), row.whiteMs);
    EXPECT_EQ(Left(B), row.blackMs);
    EXPECT_EQ(Endings().WinnerSide(), row.winner);
    EXPECT_EQ(Endings().Over(), row.winner != Nobody);
    // Only a flag ends a match in these rows, so each finished one ended on time and its message
    // names the winner.
    if (row.winner != Nobody) {
      EXPECT_EQ(Endings().HowEnded(), CMatchEndings::EEnd::kOnTime);
      const char *winner = row.winner == W ? "Sir Perrin" : "Talvine Ashby";
      EXPECT_STREQ(screen->GetWinnerName(), winner);
      EXPECT_NE(Shown().find(std::string(winner) + " WINS!"), std::string::npos) << Shown();
    }
    Engine().Unregister(screen.get());
    screen->EndMatch();
    screen = std::make_unique<CGameScreen>(game->Engine());
  }
}

TEST_F(MatchEndingsTest, AComputerThinkingPastItsFlagLosesAndItsMoveIsPutBack) {
  // Black's search takes 61000 ms of a 60000 budget, added to the test clock inside its GetMove.
  Start(std::make_unique<CHumanPlayer>(White, kTowardRow0, "Ann"),
        std::make_unique<CSlowComputer>(Black, kTowardRow7, "Oro", game->Clock(), 61000), kNoIncrement);
  // White's first move is free and takes no think time, so White keeps 60000.
  ASSERT_TRUE(Move("e2e4"));
  const std::string before = ToFen(*screen->board, Black);
  // A few frames let the computer think and its flag fall.
  for (int i = 0; i < 5 && !Endings().Over(); ++i)
    Frame();
  ASSERT_TRUE(Endings().Over());
  EXPECT_EQ(Endings().WinnerSide(), W);
  // The time left stops at 0 rather than reading 1000 below it.
  EXPECT_EQ(Left(B), 0);
  EXPECT_EQ(Left(W), 60000);
  // The unchanged board, the record's single move and movePending 0 together show Black's late
  // move was not made.
  EXPECT_EQ(ToFen(*screen->board, Black), before) << "the late move never happened";
  EXPECT_EQ(screen->Recorder().Record().Size(), 1u);
  EXPECT_EQ(screen->player2->movePending, 0);
  Frame();
  EXPECT_NE(Shown().find("Oro's time is up. Ann WINS!"), std::string::npos) << Shown();
  EXPECT_TRUE(game->SaveFrame("endings-flag-fallen.png"));
  // Nothing moves any more, whatever time passes.
  game->Advance(5000);
  Frame();
  EXPECT_EQ(ToFen(*screen->board, Black), before);
}

TEST_F(MatchEndingsTest, ClocksStandWhileAPawnWaitsForItsChoiceAndOnceTheMatchIsWon) {
  StartTwoPlayer(kNoIncrement, "7k/P7/8/8/8/8/8/K7 w - - 0 1");
  // Move reports the turn passed, yet the promotion choice is still open and Black's clock must
  // not run.
  ASSERT_TRUE(Move("a7a8"));
  ASSERT_TRUE(screen->PromotionPending());
  game->Advance(30000);
  Frame();
  EXPECT_EQ(Left(B), 60000) << "the promoting move is not over yet";
  game->PressKey(harness::KeyCode('1'));
  Frame();
  game->Advance(2000);
  Frame();
  EXPECT_EQ(Left(B), 58000) << "Black's clock runs once the piece is chosen";
  // Black is mated: its clock stands, and no flag turns the win into another.
  CGameScreen::ResetProgramWideTurnBannerForTests();
  StartTwoPlayer(kNoIncrement, "6k1/5ppp/8/8/8/8/8/K3R3 w - - 0 1");
  // The rook's move to e8 mates, the king shut in by its own pawns.
  ASSERT_TRUE(Move("e1e8"));
  game->Advance(120000);
  Frame();
  // After mate Over() stays false and, two minutes on, Black's clock still reads 60000, so no flag
  // turned the win into a loss.
  EXPECT_FALSE(Endings().Over());
  EXPECT_EQ(Left(B), 60000);
  EXPECT_NE(Shown().find("Sir Perrin WINS!"), std::string::npos) << Shown();
  EXPECT_FALSE(Endings().ButtonsOffered());
}

// The clocks and the buttons on each scene, turned and not: clear of every tile and every piece at
// rest, of the message line and of the move list.
TEST_F(MatchEndingsTest, ClocksAndButtonsCoverNoSquarePieceMessageOrMoveList) {
  // Indexed by arena kind, from kMistMountainArena to kRiverOfLifeArena, to name each trace and
  // saved frame.
  const char *scenes[] = {"", "mist-mountain", "dungeon", "river-of-life"};
  // The message line's area on screen as left, top, right, bottom.
  const RECT messageLines{25, 530, 345, 600};
  for (int32_t kind = kMistMountainArena; kind <= kRiverOfLifeArena; ++kind) {
    for (const bool turned : {false, true}) {
      SCOPED_TRACE(std::string(scenes[kind]) + (turned ? " turned" : ""));
      CGameScreen::ResetProgramWideTurnBannerForTests();
      StartTwoPlayer(kBlitz, "", kind);
      // Ctrl+F gives the turned view of the board.
      if (turned) PressControl('f');
      ASSERT_TRUE(Move("e2e4", 1000));
      game->Advance(2345);
      Frame();
      PressControl('l'); // the move list too
      // The clocks' pane spans kLeft to kRight from kTop down to 54; the buttons start below it,
      // the first at 60.
      std::vector<RECT> drawn = {RECT{CMatchEndings::kLeft, CMatchEndings::kTop, CMatchEndings::kRight, 54}};
      ASSERT_TRUE(Endings().ButtonsOffered());
      drawn.push_back(RectOf(*Endings().resignButton));
      drawn.push_back(RectOf(*Endings().drawButton));
      EXPECT_EQ(drawn[1].top, 60);
      for (const RECT &rect : drawn) {
        for (const CBoardSquare &square : screen->board->squares) {
          // A tile is tested as its 128 by 64 box from its screen corner, a resting piece as 64 by
          // 128 from its anchor offset.
          EXPECT_FALSE(Intersects(rect, square.screenX, square.screenY, square.screenX + 127, square.screenY + 63));
          if (square.piece) {
            EXPECT_FALSE(Intersects(rect, square.screenX + kPieceAnchorDx, square.screenY + kPieceAnchorDy,
                                    square.screenX + kPieceAnchorDx + 63, square.screenY + kPieceAnchorDy + 127));
          }
        }
        EXPECT_FALSE(Intersects(rect, messageLines.left, messageLines.top, messageLines.right, messageLines.bottom));
        const RECT list = screen->Recorder().List().DrawnPlace();
        EXPECT_FALSE(Intersects(rect, list.left, list.top, list.right, list.bottom));
      }
      if (!turned) {
        EXPECT_TRUE(game->SaveFrame(std::string("endings-clocks-") + scenes[kind] + ".png"));
      }
      Engine().Unregister(screen.get());
      screen->EndMatch();
      screen = std::make_unique<CGameScreen>(game->Engine());
    }
  }
  // Under ten seconds the time shows tenths.
  EXPECT_EQ(CMatchClock::Format(9870), "9.8");
}

// --- Resigning ----------------------------------------------------------------------------------------

TEST_F(MatchEndingsTest, ResigningTakesTwoPressesWithinThreeSecondsByKeyOrButton) {
  const struct {
    const char *name;
    bool button;
    int kind; // 0 Two Player (White to move), 1 Two Player (Black to move), 2 Free Play, 3 Tournament
    int winner;
  } rows[] = {
      {"two players, White to move, by key", false, 0, B},
      {"two players, Black to move, by button", true, 1, W},
      {"free play, by key, on the person's turn", false, 2, B},
      {"free play, by button", true, 2, B},
      {"tournament, by key", false, 3, B},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    CGameScreen::ResetProgramWideTurnBannerForTests();
    if (row.kind <= 1) {
      StartTwoPlayer();
      if (row.kind == 1) {
        ASSERT_TRUE(Move("e2e4"));
      }
    } else {
      // Free play and tournament put the person on White, so in both White resigns and Black wins.
      StartFreePlay("", Initiate, false, row.kind == 3 ? 1 : 0);
    }
    const auto press = [&]() {
      if (row.button) {
        ClickButton(Endings().resignButton.get());
      } else {
        PressControl('r');
      }
    };
    // The first press only asks; waiting a full kConfirmMs lets the question expire, so the next
    // press asks again, and one more kConfirmMs - 1 later resigns.
    press();
    EXPECT_FALSE(Endings().Over());
    EXPECT_EQ(Shown(), CResignation::kAsk);
    game->Advance(CResignation::kConfirmMs);
    Frame();
    EXPECT_NE(Shown(), CResignation::kAsk) << "the question has expired";
    press();
    EXPECT_FALSE(Endings().Over()) << "a press after the question expired asks again";
    game->Advance(CResignation::kConfirmMs - 1);
    press();
    ASSERT_TRUE(Endings().Over());
    EXPECT_EQ(Endings().HowEnded(), CMatchEndings::EEnd::kResigned);
    EXPECT_EQ(Endings().WinnerSide(), row.winner);
    EXPECT_FALSE(Endings().ButtonsOffered());
    EXPECT_NE(Shown().find(std::string(screen->GetWinnerName()) + " WINS!"), std::string::npos) << Shown();
    if (row.kind == 1) {
      EXPECT_TRUE(game->SaveFrame("endings-resigned.png"));
    }
    // The board stays: no person can move any more.
    const std::string before = ToFen(*screen->board, White);
    SettleTurn();
    ClickSquare("d2");
    ClickSquare("d4");
    game->Advance(2000);
    Frame();
    EXPECT_EQ(ToFen(*screen->board, White), before);
    Engine().Unregister(screen.get());
    screen->EndMatch();
    screen = std::make_unique<CGameScreen>(game->Engine());
  }
}

TEST_F(MatchEndingsTest, AMoveCancelsTheResignQuestionAndAPressWhileAPieceSlidesWaits) {
  StartTwoPlayer();
  // White's move forgets this question, so the press after the move only asks again.
  PressControl('r');
  ASSERT_TRUE(Move("e2e4"));
  PressControl('r');
  EXPECT_FALSE(Endings().Over()) << "the move forgot the question";
  EXPECT_EQ(Shown(), CResignation::kAsk);
  EXPECT_TRUE(game->SaveFrame("endings-resign-question.png"));
  // Black answers; a confirmation pressed while its piece slides waits for the board to be still,
  // and the move that ends first forgets the question.
  ClickSquare("e7");
  ClickSquare("e5");
  // Black's piece is now sliding, its move pending.
  ASSERT_EQ(screen->player2->movePending, 1);
  // This press answers the open question but waits for a still board, and Black's move, ending
  // first, forgets the question, so the match goes on.
  PressControl('r');
  EXPECT_FALSE(Endings().Over());
  // At most 200 frames of 16 ms, until the turn passes back to White.
  for (int i = 0; i < 200 && screen->turn == 1; ++i) {
    game->Advance(kSlideFrameMs);
    Frame();
  }
  EXPECT_FALSE(Endings().Over());
}

TEST_F(MatchEndingsTest, ATournamentStageResignedIsLost) {
  CMatchDriver run;
  ASSERT_EQ(run.OpenPanel(banner::kTournament), screen_id::kTournamentSetup);
  run.ClickOnPanel(95, 215); // Initiate
  ASSERT_EQ(run.CurrentId(), screen_id::kTournamentMatch);
  run.Frames(3);
  CGameScreen *stage = run.GameScreen();
  ASSERT_NE(stage, nullptr);
  // The person's turn, with the board still (the computer may have moved first).
  for (int i = 0; i < 300; ++i) {
    const CPlayer &mover = stage->turn == 0 ? *stage->player1 : *stage->player2;
    if (mover.playerType == Human && stage->player1->movePending == 0 && stage->player2->movePending == 0 &&
        !CGameScreen::turnBannerPending)
      break;
    run.Frame();
  }
  // A tournament stage has no draw button and no clock, and Ctrl+D leaves it running.
  EXPECT_EQ(stage->Endings().drawButton, nullptr) << "a tournament offers no draw";
  EXPECT_FALSE(stage->Endings().Clocks().HasClock());
  run.Game().PressControl('d');
  run.Frame();
  EXPECT_FALSE(stage->Endings().Over());
  // Two presses with no time between resign at once.
  run.Game().PressControl('r');
  run.Frame();
  run.Game().PressControl('r');
  run.Frame();
  ASSERT_TRUE(stage->Endings().Over());
  EXPECT_TRUE(stage->MatchEnded());
  EXPECT_TRUE(run.Game().SaveFrame("endings-tournament-resigned.png"));
  // Standing still afterwards never restarts the stage; Leave loses it.
  run.Game().Advance(CTournamentScreen::kStandStillMs * 2);
  run.Frames(3);
  EXPECT_EQ(run.GameScreen(), stage);
  ASSERT_TRUE(run.Leave());
  EXPECT_EQ(run.TournamentScreen()->stage, CTournamentScreen::kDefeat);
}

// --- Draws ---------------------------------------------------------------------------------------------

TEST_F(MatchEndingsTest, BetweenTwoPeopleTheOtherPlayerAcceptsWithinTenSecondsAndAMoveDeclines) {
  const struct {
    const char *name;
    bool blackOffers;
    bool byButton;
    uint32_t waitMs;   // before the answer
    bool moveBetween;  // the offerer moves before the answer
    bool agreed;
  } rows[] = {
      {"White offers, Black accepts by key", false, false, 9999, false, true},
      {"Black offers, White accepts by button", true, true, 500, false, true},
      {"an offer ten seconds old is gone: the press offers anew", false, false, 10000, false, false},
      {"a move declines it", false, false, 0, true, false},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    CGameScreen::ResetProgramWideTurnBannerForTests();
    StartTwoPlayer();
    if (row.blackOffers) {
      // Black can offer only on its turn, so White moves first.
      ASSERT_TRUE(Move("e2e4"));
    }
    const auto press = [&]() {
      if (row.byButton) {
        ClickButton(Endings().drawButton.get());
      } else {
        PressControl('d');
      }
    };
    press();
    const std::string offerer = row.blackOffers ? "Talvine Ashby" : "Sir Perrin";
    EXPECT_EQ(Shown(), offerer + CMatchEndings::kOffersSuffix);
    if (row.blackOffers) {
      EXPECT_TRUE(game->SaveFrame("endings-draw-offered.png"));
    }
    // In the declining row White offers and then plays d2d4, so the next press is Black's own new
    // offer.
    if (row.moveBetween) {
      ASSERT_TRUE(Move("d2d4"));
    }
    game->Advance(row.waitMs);
    // The answer comes waitMs after the offer: 9999 accepts, 10000 is too late.
    press();
    EXPECT_EQ(Endings().Over(), row.agreed);
    if (row.agreed) {
      EXPECT_EQ(Endings().HowEnded(), CMatchEndings::EEnd::kAgreed);
      EXPECT_EQ(Endings().WinnerSide(), Nobody);
      EXPECT_EQ(screen->GetWinnerName(), nullptr);
      EXPECT_EQ(Shown(), CMatchEndings::kDrawAgreed);
      if (row.blackOffers) {
        EXPECT_TRUE(game->SaveFrame("endings-draw-agreed.png"));
      }
    } else {
      // The press was a new offer, by whoever is to move now.
      const std::string now = screen->turn == 0 ? "Sir Perrin" : "Talvine Ashby";
      EXPECT_EQ(Shown(), now + CMatchEndings::kOffersSuffix);
    }
    Engine().Unregister(screen.get());
    screen->EndMatch();
    screen = std::make_unique<CGameScreen>(game->Engine());
  }
}

TEST_F(MatchEndingsTest, TheComputerAcceptsOnlyWhenItCannotWin) {
  const struct {
    const char *name;
    const char *fen; // the person White to move, the computer Black
    bool accepts;
  } rows[] = {
      {"the start: even", "", false},
      {"its king alone", "4k3/8/8/8/8/8/8/R3K3 w - - 0 1", true},
      {"bare kings", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", true},
      {"two queens against its pawns: clearly lost", "4k3/pppp4/8/8/8/8/8/QQ2K3 w - - 0 1", true},
      {"a pawn behind: not clearly lost", "4k3/pppp4/8/8/8/8/PPPPP3/4K3 w - - 0 1", false},
      {"it is a queen up", "q3k3/8/8/8/8/8/8/4K3 w - - 0 1", false},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    CGameScreen::ResetProgramWideTurnBannerForTests();
    StartFreePlay(row.fen);
    // The person offers at once, and one frame holds the computer's answer.
    PressControl('d');
    EXPECT_EQ(Endings().Over(), row.accepts);
    if (row.accepts) {
      EXPECT_EQ(Endings().WinnerSide(), Nobody);
      EXPECT_EQ(Shown(), std::string("Oro") + CMatchEndings::kAcceptsSuffix + " " + CMatchEndings::kDrawAgreed);
    } else {
      EXPECT_EQ(Shown(), std::string("Oro") + CMatchEndings::kDeclinesSuffix);
      EXPECT_TRUE(Endings().ButtonsOffered());
    }
    if (std::string(row.name) == "its king alone") {
      EXPECT_TRUE(game->SaveFrame("endings-computer-accepts.png"));
    }
    if (row.fen[0] == '\0') {
      EXPECT_TRUE(game->SaveFrame("endings-computer-declines.png"));
    }
    Engine().Unregister(screen.get());
    screen->EndMatch();
    screen = std::make_unique<CGameScreen>(game->Engine());
  }
  // The same answers straight from the search, with the computer to move.
  EXPECT_TRUE(CMatchEndings::ComputerAnswer(*BoardFromFen("4k3/pppp4/8/8/8/8/8/QQ2K3 b - - 0 1"), Black, Black, Champion));
  EXPECT_FALSE(CMatchEndings::ComputerAnswer(*BoardFromFen("q3k3/8/8/8/8/8/8/4K3 b - - 0 1"), Black, Black, Champion));
}

// --- The record -----------------------------------------------------------------------------------------

TEST_F(MatchEndingsTest, TheRecordCarriesTheResultTheTimeControlAndEachMovesClock) {
  // Worked clocks: White's first move is free, 0:05:00; Black's 12500 leaves 287500, plus 3000 is
  // 290500, written 0:04:50 with the half second cut.
  StartTwoPlayer(kBlitz);
  ASSERT_TRUE(Move("e2e4", 1000));
  ASSERT_TRUE(Move("e7e5", 12500));
  std::string pgn = SavedRecord("Running");
  // A match still playing carries "*" as its result.
  EXPECT_NE(pgn.find("[Result \"*\"]"), std::string::npos) << pgn;
  EXPECT_NE(pgn.find("[TimeControl \"300+3\"]"), std::string::npos) << pgn;
  EXPECT_NE(pgn.find("1. e4 {[%clk 0:05:00]} e5 {[%clk 0:04:50]} *"), std::string::npos) << pgn;

  const struct {
    const char *name;
    char how; // r resign, d draw, f flag
    const char *result;
  } rows[] = {{"resigned by White", 'r', "0-1"}, {"drawn by agreement", 'd', "1/2-1/2"}, {"Black's flag", 'f', "1-0"}};
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    CGameScreen::ResetProgramWideTurnBannerForTests();
    Engine().Unregister(screen.get());
    screen->EndMatch();
    screen = std::make_unique<CGameScreen>(game->Engine());
    StartTwoPlayer(kNoIncrement);
    ASSERT_TRUE(Move("e2e4"));
    ASSERT_TRUE(Move("e7e5"));
    // White is to move after e7e5, so White resigns and the result is 0-1.
    if (row.how == 'r') {
      PressControl('r');
      PressControl('r');
    } else if (row.how == 'd') {
      // Two presses with no time between agree the draw.
      PressControl('d');
      PressControl('d');
    } else {
      // After g1f3 Black's clock runs its full 60000 and falls, so White wins.
      ASSERT_TRUE(Move("g1f3"));
      game->Advance(60000);
      Frame();
    }
    ASSERT_TRUE(Endings().Over());
    pgn = SavedRecord("Ended");
    EXPECT_NE(pgn.find(std::string("[Result \"") + row.result + "\"]"), std::string::npos) << pgn;
    // The movetext ends with the result and a newline.
    EXPECT_NE(pgn.find(std::string(" ") + row.result + "\n"), std::string::npos) << pgn;
    // Resumed, it is still over, with the same winner.
    const int winner = Endings().WinnerSide();
    SaveAndResume("Ended");
    EXPECT_TRUE(Endings().Over());
    EXPECT_EQ(Endings().WinnerSide(), winner);
    EXPECT_FALSE(Endings().ButtonsOffered());
  }
}

TEST_F(MatchEndingsTest, ASaveWithoutItsRecordResumesWithoutAClock) {
  StartTwoPlayer(kBlitz);
  ASSERT_TRUE(Move("e2e4", 1000));
  std::snprintf(screen->saveNameBox->text, sizeof screen->saveNameBox->text, "%s", "Bare");
  ASSERT_TRUE(screen->SaveGame());
  // Without the record the resumed match has no clock, yet it is still open with both buttons.
  ASSERT_EQ(std::remove("Saves/Bare.pgn"), 0);
  Engine().Unregister(screen.get());
  screen->EndMatch();
  screen = std::make_unique<CGameScreen>(game->Engine());
  ASSERT_TRUE(screen->LoadSavedGame("Bare"));
  Frame();
  EXPECT_FALSE(Endings().Clocks().HasClock());
  EXPECT_FALSE(Endings().Over());
  EXPECT_TRUE(Endings().ButtonsOffered());
}

TEST(ClockKeeperTest, ClockCommentsAreWrittenAndReadBack) {
  // Written as h:mm:ss with milliseconds cut, 252999 giving 0:04:12, and a negative time as zero.
  EXPECT_EQ(CClockKeeper::ClockComment(252999), "[%clk 0:04:12]");
  EXPECT_EQ(CClockKeeper::ClockComment(3723000), "[%clk 1:02:03]");
  EXPECT_EQ(CClockKeeper::ClockComment(-5), "[%clk 0:00:00]");
  const struct {
    const char *comment;
    bool read;
    int64_t ms;
  } rows[] = {
      {"[%clk 0:04:12]", true, 252000},        {"a fine move [%clk 1:00:00] indeed", true, 3600000},
      {"[%clk 0:00:09.5]", true, 9500},        {"[%clk 0:61:00]", false, 0},
      {"[%clk 0:04]", false, 0},               {"[%clk 0:04:12", false, 0},
      {"[%clk -0:04:12]", false, 0},           {"no clock here", false, 0},
      {"[%clk 999:00:00]", false, 0},
  };
  // The tag is found anywhere in the text and may carry fractional seconds, 0:00:09.5 giving 9500;
  // minutes above 59, a missing seconds field, an unclosed bracket, a sign and 999 hours are
  // refused.
  for (const auto &row : rows) {
    // `ms` is checked only when the read succeeds.
    int64_t ms = 0;
    EXPECT_EQ(CClockKeeper::ReadClockComment(row.comment, ms), row.read) << row.comment;
    if (row.read) {
      EXPECT_EQ(ms, row.ms) << row.comment;
    }
  }
}

} // namespace
