// A match without the mouse, headless: the board's cursor (the arrows, Enter or Space, Escape) and
// the focus over the match's buttons (Tab, Shift+Tab, Enter), on a game screen hosted here as a
// match screen hosts it, and whole matches started and played from the menu with keys alone.
#include "CGameHarness.h"
#include "CMatchDriver.h"
#include "GameScreenFixture.h"
#include "TestScreens.h"
#include "app/ArtManifest.h"
#include "app/CEngine.h"
#include "app/CScreenManager.h"
#include "match/CGameScreen.h"
#include "match/CMatchReview.h"
#include "match/CResignation.h"
#include "match/CTournamentScreen.h"
#include "players/CComputerPlayer.h"
#include "players/CGrandmasterSearch.h"
#include "players/CHumanPlayer.h"
#include "rules/CChessBoard.h"
#include "rules/CStepAnimator.h"
#include "rules/Fen.h"
#include "scene/CArena.h"
#include "widgets/CButton.h"
#include "widgets/CInputBox.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr uint32_t kFrameMs = 16;
constexpr uint32_t kWhite = 0xFFFFFF;
// Long enough for a toggle button or a name box to take the next key.
constexpr uint32_t kPastHoldOffMs = 400;

// A key of a script: U D L R the arrows, E Enter, S Space, X Escape, T Tab, 1-4 the digits.
int KeyOf(char key) {
  switch (key) {
  case 'U':
    return harness::kUp;
  case 'D':
    return harness::kDown;
  case 'L':
    return harness::kLeft;
  case 'R':
    return harness::kRight;
  case 'E':
    return harness::kEnter;
  case 'S':
    return harness::kSpace;
  case 'X':
    return harness::kEscape;
  case 'T':
    return harness::kTab;
  default:
    return harness::KeyCode(key);
  }
}

std::string Placement(const CChessBoard &board) {
  const std::string fen = ToFen(board, White);
  return fen.substr(0, fen.find(' '));
}

class KeyboardMatchTest : public CGameScreenFixture {
protected:
  // Two people (or White against `black`), from `fen`, on the scene; a tournament offers no helps.
  void Start(const std::string &fen, int32_t kind = kMistMountainArena, uint8_t tournament = 0,
             std::unique_ptr<CPlayer> black = nullptr, const STimeControl &clock = STimeControl()) {
    std::unique_ptr<CArena> arena = CreateArena(kind);
    arena->Load(game->Engine()->graphics, game->Engine()->audio);
    if (!black) black = std::make_unique<CHumanPlayer>(Black, kTowardRow7, "Oro");
    screen->StartMatch(std::make_unique<CHumanPlayer>(White, kTowardRow0, "Ann"), std::move(black),
                       std::move(arena), tournament, kind, true, clock);
    Side toMove = White;
    ASSERT_TRUE(ParseFen(fen, *screen->board, toMove)) << fen;
    screen->turn = toMove == White ? 0 : 1;
    Settle();
  }

  void Frame() {
    game->Frame();
    game->Advance(kFrameMs);
  }
  // Frames until no piece slides and the turn's first frame is past.
  void Settle(int limit = 200) {
    for (int i = 0; i < limit; ++i) {
      if (!CGameScreen::turnBannerPending && screen->player1->movePending == 0 &&
          screen->player2->movePending == 0)
        return;
      Frame();
    }
  }
  // One key down in one frame, then the board settles.
  void Tap(char key) {
    game->PressKey(KeyOf(key));
    game->Advance(kPastHoldOffMs);
    Settle();
  }
  void Keys(const std::string &script) {
    for (char key : script)
      Tap(key);
  }
  void ShiftTab() {
    game->HoldKey(harness::kLeftShift);
    Tap('T');
    game->ReleaseKey(harness::kLeftShift);
    Frame();
  }
  CHumanPlayer &Mover() {
    return *static_cast<CHumanPlayer *>(screen->turn == 0 ? screen->player1.get() : screen->player2.get());
  }
  std::string CursorSquare() const {
    return screen->Cursor().Shown() ? SquareName(screen->Cursor().Row(), screen->Cursor().Column()) : "";
  }
  // Whether the white focus frame runs along the left side of the rectangle.
  bool FramedAt(const CButton &button) {
    return game->Pixel(button.left - 5, (button.top + button.bottom) / 2) == kWhite;
  }
  bool FramedAt(const CInputBox &box) {
    return game->Pixel(box.left - 5, (box.top + box.bottom) / 2) == kWhite;
  }
};

// Key scripts against the moves they make, with exactly a click's legality. The cursor shows first
// on the mover's king; the first key only shows it.
TEST_F(KeyboardMatchTest, KeySequencesMakeTheMovesAClickWould) {
  const struct {
    const char *name;
    const char *fen;
    bool turned;
    const char *keys;
    const char *placement; // after the keys
    uint8_t turn;          // to move after the keys
  } cases[] = {
      {"plain", kStartFen, false, "UUEUUE", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR", 1},
      {"space picks and drops too", kStartFen, false, "SUSUUS",
       "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR", 1},
      // Turned, Up still goes up the display: toward row 7. Down at the edge stays.
      {"turned board", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", true, "UDLUEUUE",
       "rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR", 0},
      {"castling", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", false, "EELLE", "r3k2r/8/8/8/8/8/8/R4RK1", 1},
      // Any piece landing behind a pawn that has just advanced two squares takes it.
      {"capture in passing", "4k3/8/8/3p4/4N3/8/8/4K3 w - d6 0 1", false, "UUUUEUURE",
       "4k3/8/3N4/8/8/8/8/4K3", 1},
      {"promotion by digit after a key move", "4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", false, "UUUUUUURRREUE2",
       "1R2k3/8/8/8/8/8/8/4K3", 1},
      // Escape lets the pawn go: Enter on e4 then moves nothing, and e2 is picked anew for e3.
      {"escape between pick and drop", kStartFen, false, "UUEXUUEDDEUE",
       "rnbqkbnr/pppppppp/8/8/8/4P3/PPPP1PPP/RNBQKBNR", 1},
      // The knight on e2 is pinned: a click on c3 is refused, and so is the key.
      {"refused move", "4k3/4r3/8/8/8/8/4N3/4K3 w - - 0 1", false, "UUEURRE", "4k3/4r3/8/8/8/8/4N3/4K3", 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    CGameScreen::ResetProgramWideTurnBannerForTests();
    Start(c.fen);
    if (c.turned) {
      game->PressControl('f');
      Settle();
    }
    ASSERT_EQ(screen->board->turned, c.turned);
    Keys(c.keys);
    EXPECT_EQ(Placement(*screen->board), c.placement);
    EXPECT_EQ(screen->turn, c.turn);
    screen->EndMatch();
    screen = std::make_unique<CGameScreen>(game->Engine());
  }
}

// The cursor walks the board as drawn and stops at its edges, the same keys the same way on the
// display whichever way the board is turned.
TEST_F(KeyboardMatchTest, TheCursorStopsAtTheEdgesAndFollowsTheDisplayOnATurnedBoard) {
  Start("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
  EXPECT_EQ(CursorSquare(), "");
  Tap('L');
  EXPECT_EQ(CursorSquare(), "e1");
  Keys("DDDD");
  EXPECT_EQ(CursorSquare(), "e1");
  Keys("RRRRRRRR");
  EXPECT_EQ(CursorSquare(), "a1");
  Tap('U');
  EXPECT_EQ(CursorSquare(), "a2");
  // Up moves up the display and Right to the right, turned or not.
  const auto screenStep = [&](char key, int32_t &dx, int32_t &dy) {
    const CBoardSquare &before = screen->board->Square(screen->Cursor().Row(), screen->Cursor().Column());
    const int32_t bx = before.screenX, by = before.screenY;
    Tap(key);
    const CBoardSquare &after = screen->board->Square(screen->Cursor().Row(), screen->Cursor().Column());
    dx = after.screenX - bx;
    dy = after.screenY - by;
  };
  for (bool turned : {false, true}) {
    SCOPED_TRACE(turned ? "turned" : "plain");
    if (turned) {
      game->PressControl('f');
      Settle();
      ASSERT_TRUE(screen->board->turned);
    }
    Keys("LLLUUU"); // away from the edges
    int32_t dx = 0, dy = 0;
    screenStep('U', dx, dy);
    EXPECT_LT(dy, 0);
    screenStep('D', dx, dy);
    EXPECT_GT(dy, 0);
    screenStep('R', dx, dy);
    EXPECT_GT(dx, 0);
    screenStep('L', dx, dy);
    EXPECT_LT(dx, 0);
  }
}

// Moving the mouse hides the cursor until an arrow; it comes back where it was. A mouse pick is
// where the cursor comes back.
TEST_F(KeyboardMatchTest, TheMouseHidesTheCursorUntilTheNextArrow) {
  Start(kStartFen);
  Keys("UU");
  EXPECT_EQ(CursorSquare(), "e2");
  // Its white brackets stand round e2's tile on the screen, and go with it.
  const CBoardSquare &e2 = screen->board->Square(6, 4);
  const auto whiteAroundE2 = [&]() {
    int count = 0;
    for (int y = e2.screenY - art::kCursorMarkDy;
         y < e2.screenY - art::kCursorMarkDy + art::kCursorMark.height; ++y)
      for (int x = e2.screenX - art::kCursorMarkDx;
           x < e2.screenX - art::kCursorMarkDx + art::kCursorMark.width; ++x)
        count += game->Pixel(x, y) == kWhite ? 1 : 0;
    return count;
  };
  const int shown = whiteAroundE2();
  game->MoveCursorTo(10, 10);
  Frame();
  EXPECT_EQ(CursorSquare(), "");
  EXPECT_GT(shown, whiteAroundE2() + 40);
  Tap('U');
  EXPECT_EQ(CursorSquare(), "e2");
  // A click picks g1's knight; the next arrow shows the cursor on it.
  const CBoardSquare &g1 = screen->board->Square(7, 1);
  game->Click(g1.screenX + 48, g1.screenY + 22);
  Frame();
  EXPECT_EQ(CursorSquare(), "");
  Tap('D');
  EXPECT_EQ(CursorSquare(), "g1");
  Keys("UURE"); // f3
  Settle();
  EXPECT_EQ(Placement(*screen->board), "rnbqkbnr/pppppppp/8/8/8/5N2/PPPPPPPP/RNBQKB1R");
}

// Typing a save name is as it was: while the box takes the typing the arrows, Enter and Space do
// nothing on the board, and letters go into the box.
TEST_F(KeyboardMatchTest, TypingInTheSaveBoxIsUnaffected) {
  Start(kStartFen);
  Keys("UU");
  game->Click(413, 575); // the box
  Frame();
  ASSERT_EQ(screen->saveNameBox->focused, 1);
  for (int i = 0; i < 4; ++i) {
    game->PressKey(harness::kBackspace);
    game->Advance(kPastHoldOffMs);
  }
  game->TypeText("Ab1");
  EXPECT_STREQ(screen->saveNameBox->text, "Ab1");
  Keys("UESE");
  EXPECT_EQ(CursorSquare(), "");
  EXPECT_EQ(Mover().picked, 0);
  EXPECT_EQ(screen->turn, 0);
  EXPECT_STREQ(screen->saveNameBox->text, "Ab1");
}

// Tab visits Resign, Draw, Take Back, Hint, the save-name box, Save and Leave (wrapping round,
// Shift+Tab back), and Enter on each does what a click does (Resign and Draw have a test of their
// own). The cursor and the focus never show together.
TEST_F(KeyboardMatchTest, TabAndEnterWorkEveryButtonOfAMatchWithHelps) {
  Start(kStartFen, kDungeonArena);
  Keys("UUEUUE"); // e2-e4 by keys
  ASSERT_EQ(screen->turn, 1);
  ASSERT_EQ(CursorSquare(), "e4");
  CMatchHelps &helps = const_cast<CMatchHelps &>(screen->Helps());

  Tap('T');
  EXPECT_EQ(screen->ButtonFocus().Focused(), 0);
  EXPECT_EQ(CursorSquare(), ""); // Tab hides the cursor
  EXPECT_TRUE(FramedAt(*screen->Endings().resignButton));
  Tap('T');
  EXPECT_TRUE(FramedAt(*screen->Endings().drawButton));
  Tap('T');
  EXPECT_EQ(screen->ButtonFocus().Focused(), 2);
  EXPECT_TRUE(FramedAt(*helps.takeBackButton));
  game->SaveFrame("keyboard-match-take-back-focus.png");
  Tap('E'); // Take Back: e2-e4 is undone
  Settle();
  Frame(); // the press is carried out in the next frame
  EXPECT_EQ(screen->turn, 0);
  EXPECT_EQ(Placement(*screen->board), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");
  EXPECT_EQ(screen->ButtonFocus().Focused(), 2);

  Tap('T');
  EXPECT_EQ(screen->ButtonFocus().Focused(), 3);
  EXPECT_TRUE(FramedAt(*helps.hintButton));
  SGmLimits shallow;
  shallow.depth = 2; // so that the hint's thinking ends on any machine
  helps.SetHintLimits(shallow);
  Tap('E'); // Hint, thought of on its worker while the frames go on
  Frame();
  for (int i = 0; i < 20000 && !screen->Helps().Hint().IsSet(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Frame();
  }
  EXPECT_TRUE(screen->Helps().Hint().IsSet());

  Tap('T');
  EXPECT_EQ(screen->ButtonFocus().Focused(), 4);
  EXPECT_EQ(screen->saveNameBox->focused, 1);
  EXPECT_TRUE(FramedAt(*screen->saveNameBox));
  game->TypeText("Key1");
  EXPECT_STREQ(screen->saveNameBox->text, "SaveKey1");
  Tap('E'); // Enter moves on from the name, to Save
  EXPECT_EQ(screen->ButtonFocus().Focused(), 5);
  EXPECT_EQ(screen->saveNameBox->focused, 0);
  Tap('E');
  Frame();
  EXPECT_TRUE(std::filesystem::exists("Saves/SaveKey1"));
  EXPECT_EQ(screen->ShownMessage(), "Saved as SaveKey1.");

  ShiftTab();
  EXPECT_EQ(screen->ButtonFocus().Focused(), 4);
  Keys("TT");
  EXPECT_EQ(screen->ButtonFocus().Focused(), 6);
  EXPECT_TRUE(FramedAt(*screen->leaveButton));
  Tap('T'); // round to Resign
  EXPECT_EQ(screen->ButtonFocus().Focused(), 0);
  ShiftTab();
  EXPECT_EQ(screen->ButtonFocus().Focused(), 6);

  // An arrow hides the focus and brings the cursor back; Enter is the board's again.
  Tap('U');
  EXPECT_EQ(screen->ButtonFocus().Focused(), -1);
  EXPECT_FALSE(FramedAt(*screen->leaveButton));
  EXPECT_NE(CursorSquare(), "");
  Tap('T');
  Keys("TTTTTT"); // Leave
  EXPECT_EQ(screen->leaveRequested, 0);
  Tap('E');
  EXPECT_EQ(screen->leaveRequested, 1);
}

// A tournament offers no helps and no draw: Tab goes round Resign, the box, Save and Leave. A pawn waiting
// for its promotion choice hides the helps and Tab passes them by.
TEST_F(KeyboardMatchTest, TabSkipsButtonsThatAreNotThere) {
  Start(kStartFen, kRiverOfLifeArena, 1);
  Tap('T');
  EXPECT_EQ(screen->ButtonFocus().Focused(), 0);
  EXPECT_TRUE(FramedAt(*screen->Endings().resignButton));
  Tap('T');
  EXPECT_TRUE(FramedAt(*screen->saveNameBox));
  Keys("TT");
  EXPECT_TRUE(FramedAt(*screen->leaveButton));
  Tap('T');
  EXPECT_TRUE(FramedAt(*screen->Endings().resignButton));
  screen->EndMatch();
  screen = std::make_unique<CGameScreen>(game->Engine());

  CGameScreen::ResetProgramWideTurnBannerForTests();
  Start("4k3/1P6/8/8/8/8/8/4K3 w - - 0 1");
  Keys("TTTT");
  ASSERT_EQ(screen->ButtonFocus().Focused(), 3); // on Hint
  Keys("UUUUUUURRREUE");                         // b8: the pawn waits
  ASSERT_TRUE(screen->PromptShown());
  Tap('T');
  EXPECT_EQ(screen->ButtonFocus().Focused(), 4); // the box, not Take Back
  Tap('T');
  Tap('T');
  Tap('T');
  EXPECT_EQ(screen->ButtonFocus().Focused(), 4); // round past Resign, Draw and both helps
}

// Resign and Draw are stops of their own, pressed by Enter as by a click: the first press asks, the
// second within the time ends the match. Once it has ended only the save-name box, Save and Leave
// take the focus, and the board's cursor rests. With a clock the buttons stand lower, and the
// frame follows them, in a resumed match too.
TEST_F(KeyboardMatchTest, ResignAndDrawFromTheFocusAndAnEndedMatchKeepsOnlySaveAndLeave) {
  Start(kStartFen);
  Keys("TE");
  Frame(); // the press is carried out in the next frame
  EXPECT_EQ(screen->ShownMessage(), CResignation::kAsk);
  Tap('E');
  Frame();
  ASSERT_TRUE(screen->Endings().Over());
  EXPECT_EQ(screen->Endings().WinnerSide(), 1);   // Ann, to move, resigned
  EXPECT_EQ(screen->ButtonFocus().Focused(), -1); // the frame went with its button
  Tap('T'); // past Resign, Draw, Take Back and Hint, gone with the match
  EXPECT_EQ(screen->ButtonFocus().Focused(), 4);
  EXPECT_TRUE(FramedAt(*screen->saveNameBox));
  Keys("TT");
  EXPECT_TRUE(FramedAt(*screen->leaveButton));
  Tap('T');
  EXPECT_EQ(screen->ButtonFocus().Focused(), 4);
  Tap('T');   // on Save, so that the box no longer takes the keys
  Keys("UE"); // the arrow puts the frame away, but the cursor has nothing to do
  EXPECT_EQ(CursorSquare(), "");
  EXPECT_EQ(Mover().picked, 0);

  screen->EndMatch();
  screen = std::make_unique<CGameScreen>(game->Engine());
  CGameScreen::ResetProgramWideTurnBannerForTests();
  STimeControl clock;
  clock.baseMs = 300000;
  clock.incrementMs = 3000;
  Start(kStartFen, kDungeonArena, 0, nullptr, clock);
  Tap('T');
  EXPECT_TRUE(FramedAt(*screen->Endings().resignButton));
  Tap('T');
  EXPECT_TRUE(FramedAt(*screen->Endings().drawButton));
  Tap('E'); // Ann offers, and Oro takes it with the same button
  Frame();
  EXPECT_FALSE(screen->Endings().Over());
  Tap('E');
  Frame();
  ASSERT_TRUE(screen->Endings().Over());
  EXPECT_EQ(screen->Endings().Result(), "1/2-1/2");
  game->SaveFrame("keyboard-match-draw-agreed.png");

  // A resumed match with a clock: the stops stand where its buttons do.
  screen->EndMatch();
  screen = std::make_unique<CGameScreen>(game->Engine());
  CGameScreen::ResetProgramWideTurnBannerForTests();
  Start(kStartFen, kRiverOfLifeArena, 0, nullptr, clock);
  Keys("UUEUUE"); // e2-e4 by keys
  ASSERT_EQ(screen->turn, 1);
  ASSERT_TRUE(screen->SaveGame());
  screen->EndMatch();
  screen = std::make_unique<CGameScreen>(game->Engine());
  CGameScreen::ResetProgramWideTurnBannerForTests();
  ASSERT_TRUE(screen->LoadSavedGame(screen->kInitialSaveName));
  Settle();
  ASSERT_TRUE(screen->Endings().Clocks().HasClock());
  Tap('T');
  EXPECT_TRUE(FramedAt(*screen->Endings().resignButton));
  Tap('T');
  EXPECT_TRUE(FramedAt(*screen->Endings().drawButton));
}

// While an earlier position is on show the cursor is put away and takes no keys; back in the game
// it is where it was. Alt with an arrow is the review's, never a step of the cursor.
TEST_F(KeyboardMatchTest, TheCursorRestsWhileAnEarlierPositionIsShown) {
  Start(kStartFen);
  Keys("UUEUUE");
  ASSERT_EQ(CursorSquare(), "e4");
  const auto altKey = [&](int code) {
    game->HoldKey(CMatchReview::kLeftAlt);
    game->HoldKey(code);
    Frame();
    game->ReleaseKey(code);
    game->ReleaseKey(CMatchReview::kLeftAlt);
    Frame();
    Frame();
  };
  altKey(CMatchReview::kLeftArrow);
  ASSERT_TRUE(screen->Recorder().Reviewing());
  EXPECT_EQ(CursorSquare(), "");
  Keys("DLE");
  EXPECT_EQ(Mover().picked, 0);
  altKey(CMatchReview::kEnd);
  ASSERT_FALSE(screen->Recorder().Reviewing());
  EXPECT_EQ(CursorSquare(), "e4");
  altKey(CMatchReview::kRightArrow);
  EXPECT_EQ(CursorSquare(), "e4");
  Keys("UUUE"); // e7, and Enter picks Black's pawn there
  EXPECT_EQ(Mover().picked, 1);
}

// Against the computer the cursor is put away while the computer moves and back for the player;
// a won match takes no more keys on the board, but Tab reaches Leave.
TEST_F(KeyboardMatchTest, TheCursorRestsWhileTheComputerMovesAndAfterTheWin) {
  Start("7k/8/6K1/8/8/8/8/1R6 w - - 0 1", kMistMountainArena, 0,
        std::make_unique<CComputerPlayer>(Black, kTowardRow7, "Tal", Initiate));
  Keys("U");
  EXPECT_EQ(CursorSquare(), "g6");
  // The rook from b1 to b8 mates.
  Keys("DDDDDRRRRRE"); // b1
  Keys("UUUUUUUE");    // b8
  Settle();
  for (int i = 0; i < 20; ++i)
    Frame();
  ASSERT_NE(screen->GetWinnerName(), nullptr);
  EXPECT_EQ(CursorSquare(), "");
  Keys("UE");
  EXPECT_EQ(CursorSquare(), "");
  Keys("TTTTT");
  EXPECT_TRUE(FramedAt(*screen->leaveButton));
  Tap('E');
  EXPECT_EQ(screen->leaveRequested, 1);
}

// Each kind of match, set up from the menu and left again with keys alone: Tab reaches Leave past
// the buttons the match has (Resign; Draw, Take Back and Hint but in a tournament) and Enter
// presses it; a
// tournament left so is lost and shows its ending first.
TEST(KeyboardWholeMatchTest, EveryKindOfMatchIsLeftWithTabAndEnter) {
  const struct {
    const char *name;
    std::vector<int> setUp;
    int32_t stops;
  } kinds[] = {
      {"free play",
       {harness::kRight, harness::kRight, harness::kEnter, harness::kTab, harness::kTab, harness::kTab,
        harness::kRight, harness::kTab, harness::kEnter},
       7},
      {"two player",
       {harness::kDown, harness::kRight, harness::kRight, harness::kEnter, harness::kTab, harness::kTab,
        harness::kTab, harness::kLeft, harness::kTab, harness::kTab, harness::kSpace},
       7},
      {"tournament", {harness::kUp, harness::kEnter, harness::kTab, harness::kTab, harness::kEnter}, 4},
  };
  for (const auto &kind : kinds) {
    SCOPED_TRACE(kind.name);
    CMatchDriver run;
    for (int key : kind.setUp) {
      run.Game().PressKey(key);
      run.Game().Advance(kPastHoldOffMs);
    }
    for (int i = 0; i < 200 && !run.GameScreen(); ++i)
      run.Frame();
    CGameScreen *screen = run.GameScreen();
    ASSERT_NE(screen, nullptr);
    run.Frames(3);
    EXPECT_EQ(screen->ButtonFocus().StopCount(), kind.stops);
    for (int32_t i = 0; i < kind.stops; ++i) {
      run.Game().PressKey(harness::kTab);
      run.Game().Advance(kPastHoldOffMs);
      EXPECT_EQ(screen->ButtonFocus().Focused(), i);
    }
    const CButton &leave = *screen->leaveButton;
    EXPECT_EQ(run.Game().Pixel(leave.left - 5, (leave.top + leave.bottom) / 2), kWhite);
    run.Game().SaveFrame(std::string("keyboard-leave-") + kind.name + ".png");
    run.Game().PressKey(harness::kEnter);
    run.Game().Advance(kPastHoldOffMs);
    EXPECT_TRUE(run.ReturnToMenu(1000)); // a tournament shows its ending picture first
  }
}

} // namespace
