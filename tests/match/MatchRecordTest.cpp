// The match's record on the game screen, headless: the move list beside the board on every scene,
// review of earlier positions, play from a reviewed position, and the record saved beside a game and
// read back with it.
#include "CGameHarness.h"
#include "GameScreenFixture.h"
#include "TestFiles.h"
#include "TestScreens.h"
#include "app/CEngine.h"
#include "app/CScreenManager.h"
#include "match/CGameScreen.h"
#include "match/CMatchRecorder.h"
#include "match/CMoveListPanel.h"
#include "platform/CDirectGraphics8.h"
#include "platform/CKeyboard.h"
#include "players/CComputerPlayer.h"
#include "players/CHumanPlayer.h"
#include "record/CMoveRecord.h"
#include "record/CPgnReader.h"
#include "rules/CChessBoard.h"
#include "rules/CPiece.h"
#include "rules/CStepAnimator.h"
#include "rules/Fen.h"
#include "saves/CRecordFile.h"
#include "saves/CSavedGame.h"
#include "scene/CArena.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each Frame moves the test clock on by this many milliseconds, so 60 frames come to 960 ms of
// game time.
constexpr uint32_t kFrameMs = 16;
// The screen point Save clicks to press the save button.
constexpr int kSaveX = 563, kWidgetY = 575;

// On a name ParseSquareName rejects, the test is marked failed and the square comes back with
// kNoSquare as both row and column.
FenSquare At(const std::string &name) {
  FenSquare square{kNoSquare, kNoSquare};
  EXPECT_TRUE(ParseSquareName(name, square)) << name;
  return square;
}

// Gives names for traces and saved frame files; any kind but the first two, kRiverOfLifeArena
// among them, falls to "river-of-life".
std::string SceneName(int32_t kind) {
  switch (kind) {
  case kMistMountainArena:
    return "mist-mountain";
  case kDungeonArena:
    return "dungeon";
  default:
    return "river-of-life";
  }
}

// Read in binary so line ends stay as written, which the saves list check relies on ("\r\n"); a
// file that cannot be opened gives an empty string.
std::string ReadAll(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Drives the game screen from the fixture's screen and game through clicks, keys and frames, as a
// player would, and reads the match's recorder back.
class MatchRecordTest : public CGameScreenFixture {
protected:
  // The arena's graphics and sound are loaded with the engine's devices before StartMatch takes
  // the arena over.
  std::unique_ptr<CArena> Scene(int32_t kind) {
    std::unique_ptr<CArena> arena = CreateArena(kind);
    arena->Load(Engine().graphics, Engine().audio);
    return arena;
  }

  // White plays toward row 0 and Black toward row 7, the same mapping Computer uses.
  std::unique_ptr<CPlayer> Human(Side side, const char *name) {
    return std::make_unique<CHumanPlayer>(side, side == White ? kTowardRow0 : kTowardRow7, name);
  }
  std::unique_ptr<CPlayer> Computer(Side side, const char *name, int32_t level = Initiate) {
    return std::make_unique<CComputerPlayer>(side, side == White ? kTowardRow0 : kTowardRow7, name, level);
  }

  // The match starts with White's player first and Black's second; a nonzero tournament makes it a
  // tournament match, in which take back is refused (see the tournament test).
  void Start(std::unique_ptr<CPlayer> white, std::unique_ptr<CPlayer> black,
             int32_t kind = kMistMountainArena, uint8_t tournament = 0) {
    screen->StartMatch(std::move(white), std::move(black), Scene(kind), tournament, kind, true);
  }

  // The frame runs first, then the clock moves on, so the next frame sees kFrameMs passed.
  void Frame() {
    game->Frame();
    game->Advance(kFrameMs);
  }

  // The player whose turn it is: player1 while turn is 0, player2 otherwise.
  CPlayer &Mover() { return screen->turn == 0 ? *screen->player1 : *screen->player2; }
  CMatchRecorder &Recorder() { return screen->Recorder(); }
  const CMoveRecord &Record() { return screen->Recorder().Record(); }

  // Clicks 48 and 22 pixels in from the square's drawn corner, inside its 128 by 64 tile (the list
  // test checks that size), then moves the clock on one frame without running one.
  void ClickSquare(const std::string &name) {
    const FenSquare at = At(name);
    const CBoardSquare &square = screen->board->Square(at.row, at.column);
    game->Click(square.screenX + 48, square.screenY + 22);
    game->Advance(kFrameMs);
  }

  // Runs frames until the turn changes, at most limit of them (400 frames is 6.4 s of game time);
  // false means nobody moved in that span, for example a computer that did not answer.
  bool PlayUntilTurnPasses(int limit = 400) {
    const uint8_t before = screen->turn;
    for (int i = 0; i < limit; ++i) {
      Frame();
      if (screen->turn != before) return true;
    }
    return false;
  }

  // Waits out any pending turn banner before clicking. After the two clicks the mover must hold
  // exactly one pending move, and the turn must pass within 400 frames; SCOPED_TRACE labels a
  // failure with the move, such as "e2e4".
  void Move(const std::string &from, const std::string &to) {
    SCOPED_TRACE(from + to);
    while (CGameScreen::turnBannerPending)
      Frame();
    ClickSquare(from);
    ClickSquare(to);
    ASSERT_EQ(Mover().movePending, 1) << "the move was not accepted";
    ASSERT_TRUE(PlayUntilTurnPasses());
  }

  // Alt with a key, for one frame, then both let go.
  // A chord as a player taps it: held for a frame, then let go (a key let go during a frame still
  // counts as down in that frame, so one more frame passes with it up).
  void AltKey(int code) {
    game->HoldKey(CMatchReview::kLeftAlt);
    game->HoldKey(code);
    Frame();
    game->ReleaseKey(code);
    game->ReleaseKey(CMatchReview::kLeftAlt);
    Frame();
    Frame();
  }

  // Ctrl with the list's letter shows a hidden list and hides a shown one; the clock moves on
  // before the frame that reads it.
  void ToggleList() {
    game->PressControl(CMoveListPanel::kToggleLetter);
    game->Advance(kFrameMs);
    Frame();
  }

  // The whole FEN of the match's own board, used to prove that review and refused clicks leave it
  // unchanged.
  std::string PiecesOfBoard() { return ToFen(*screen->board, White); }

  // snprintf cuts a name longer than the box's buffer and always ends it. After 500 ms the save
  // button is clicked, then up to 20 frames run while it shows pressed. The game file itself has
  // no extension; its record is the ".pgn" beside it.
  void Save(const std::string &name) {
    std::snprintf(screen->saveNameBox->text, sizeof screen->saveNameBox->text, "%s", name.c_str());
    game->Advance(500);
    game->Click(kSaveX, kWidgetY);
    game->Advance(kFrameMs);
    for (int i = 0; i < 20 && screen->saveButton->pressed; ++i)
      Frame();
    ASSERT_TRUE(fs::exists("Saves/" + name)) << name;
  }

  // Ends the match and resumes the save in a new one.
  bool Resume(const std::string &name) {
    // The screen leaves the engine before its match ends; a fresh screen then loads the save, and
    // the result is whatever LoadSavedGame returns.
    Engine().Unregister(screen.get());
    screen->EndMatch();
    screen = std::make_unique<CGameScreen>(game->Engine());
    return screen->LoadSavedGame(name);
  }

  // The graphics log, read whole; tests look in it for the lines the record loader and saver
  // write.
  std::string Log() { return ReadAll("CDirectGraphics8 Log.txt"); }

};

} // namespace

namespace {

// Right and bottom edges are outside, so rectangles that only touch do not count: with a.right 100
// and left 100, 100 < 100 fails and there is no overlap.
bool Intersects(const RECT &a, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return a.left < right && left < a.right && a.top < bottom && top < a.bottom;
}

// Joins the written moves with single spaces, as "e4 d5 exd5"; an empty record gives "".
std::string Moves(const CMoveRecord &record) {
  std::string joined;
  for (std::size_t i = 0; i < record.Size(); ++i)
    joined += (i ? " " : "") + record.Written(i);
  return joined;
}

// The pieces (kind and side) square by square.
std::string Placement(const CChessBoard &board) {
  // Keeps only the FEN's first field, up to the first space, so positions compare by pieces alone,
  // whatever the side to move or counters.
  return ToFen(board, White).substr(0, ToFen(board, White).find(' '));
}

} // namespace

// The list is drawn beside the board on every scene, turned and not, and never over a square, a
// piece or the message line. The frames are saved for looking.
TEST_F(MatchRecordTest, TheListCoversNoSquareNoPieceAndNoMessageLineOnAnyScene) {
  // Three scenes, each unturned and turned: six matches, each started here and ended at the bottom
  // of the loop.
  for (const int32_t kind : {kMistMountainArena, kDungeonArena, kRiverOfLifeArena}) {
    for (const bool turned : {false, true}) {
      SCOPED_TRACE(SceneName(kind) + (turned ? " turned" : ""));
      Start(Human(White, "Ann"), Human(Black, "Bob"), kind);
      Frame();
      Move("e2", "e4");
      Move("e7", "e5");
      Move("g1", "f3");
      // Ctrl+F turns the board, which the next check confirms.
      if (turned) {
        game->PressControl('f');
        game->Advance(kFrameMs);
        Frame();
      }
      ASSERT_EQ(screen->board->turned, turned);
      ToggleList();
      ASSERT_TRUE(Recorder().List().Shown());
      Frame();
      // The rectangle the list took in the last frame drawn; a bottom above its top means it was
      // drawn at all.
      const RECT place = Recorder().List().DrawnPlace();
      ASSERT_GT(place.bottom, place.top);
      // Every square is checked as a 128 by 64 tile, and as a 64 by 128 piece image from the piece
      // anchor whether or not a piece stands there, so the list clears any place a piece could
      // stand.
      for (const CBoardSquare &square : screen->board->squares) {
        EXPECT_FALSE(
            Intersects(place, square.screenX, square.screenY, square.screenX + 127, square.screenY + 63));
        const int32_t x = square.screenX + kPieceAnchorDx, y = square.screenY + kPieceAnchorDy;
        EXPECT_FALSE(Intersects(place, x, y, x + 63, y + 127));
      }
      // The message line (and the line above it) and the prompt's lines.
      EXPECT_FALSE(Intersects(place, 25, 498, 775, 600));
      // The first line holds the first two moves, each where a click finds it.
      bool found[2] = {false, false};
      // Scans across the list 10 pixels below its top; MoveAt gives the index of the move under
      // the point, and 0 and 1 are e4 and e5.
      for (int32_t x = place.left; x < place.right; ++x) {
        const int index = Recorder().List().MoveAt(x, place.top + 10);
        if (index == 0 || index == 1) found[index] = true;
      }
      EXPECT_TRUE(found[0] && found[1]);
      game->SaveFrame("record-list-" + SceneName(kind) + (turned ? "-turned" : "") + ".png");
      // Ctrl+L hides it again.
      ToggleList();
      Frame();
      EXPECT_FALSE(Recorder().List().Shown());
      EXPECT_EQ(Recorder().List().DrawnPlace().bottom, 0);
      // Ends this match and clears the turn banner, which belongs to CGameScreen as a whole rather
      // than to one screen, so the next round starts without it.
      Engine().Unregister(screen.get());
      screen->EndMatch();
      screen = std::make_unique<CGameScreen>(game->Engine());
      CGameScreen::ResetProgramWideTurnBannerForTests();
    }
  }
}

TEST_F(MatchRecordTest, ReviewStepsThroughTheMatchAndNoMoveCanBeMadeMeanwhile) {
  Start(Human(White, "Ann"), Human(Black, "Bob"), kDungeonArena);
  Frame();
  Move("e2", "e4");
  Move("d7", "d5");
  Move("e4", "d5");
  ASSERT_EQ(Moves(Record()), "e4 d5 exd5");
  // The full FEN of the present, compared after the review and after the refused clicks.
  const std::string present = PiecesOfBoard();

  // One step back from three moves shows two made, the position after Black's d5.
  AltKey(CMatchReview::kLeftArrow);
  ASSERT_TRUE(Recorder().Reviewing());
  EXPECT_EQ(Recorder().Review().ShownCount(), 2u);
  EXPECT_EQ(Placement(Recorder().Review().Board()), "rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR");
  EXPECT_EQ(screen->ShownMessage(), "After 1... d5. Alt+End: back to the game.");
  EXPECT_EQ(PiecesOfBoard(), present) << "the match's own board stays as it is";
  // Black's move d5 is marked on the board shown.
  const FenSquare d7 = At("d7"), d5 = At("d5");
  // MarksToDraw starts from empty marks; the shown move's last-move mark covers both its from and
  // to squares.
  EXPECT_TRUE(Recorder().MarksToDraw(SBoardMarks()).lastMove.Marks(d7.row, d7.column));
  EXPECT_TRUE(Recorder().MarksToDraw(SBoardMarks()).lastMove.Marks(d5.row, d5.column));
  game->SaveFrame("record-review-dungeon.png");

  // No move while reviewing: Black's pieces cannot be picked.
  ClickSquare("e7");
  ClickSquare("e5");
  Frame();
  EXPECT_EQ(screen->player2->movePending, 0);
  EXPECT_EQ(PiecesOfBoard(), present);

  // Home shows no moves made, Right shows one, and End leaves review; White made the last move, so
  // the message is Bob's turn again.
  AltKey(CMatchReview::kHome);
  EXPECT_EQ(Recorder().Review().ShownCount(), 0u);
  EXPECT_EQ(screen->ShownMessage(), "The first position. Alt+End: back to the game.");
  AltKey(CMatchReview::kRightArrow);
  EXPECT_EQ(Recorder().Review().ShownCount(), 1u);
  AltKey(CMatchReview::kEnd);
  EXPECT_FALSE(Recorder().Reviewing());
  EXPECT_EQ(screen->ShownMessage(), "Bob's Turn");
  // Stepping forward onto the present ends the review too.
  AltKey(CMatchReview::kLeftArrow);
  AltKey(CMatchReview::kRightArrow);
  EXPECT_FALSE(Recorder().Reviewing());
  // A left-arrow without Alt is no step back.
  game->PressKey(CMatchReview::kLeftArrow);
  Frame();
  EXPECT_FALSE(Recorder().Reviewing());

  // A click on a move in the list shows the position after it.
  ToggleList();
  Frame();
  const RECT place = Recorder().List().DrawnPlace();
  int clicked = -1;
  // Stops at the first x where move 0 lies under the point and clicks there; showing the position
  // after move 0 means one move made.
  for (int32_t x = place.left; x < place.right && clicked != 0; ++x) {
    if (Recorder().List().MoveAt(x, place.top + 10) == 0) {
      game->Click(x, place.top + 10);
      clicked = 0;
    }
  }
  ASSERT_EQ(clicked, 0);
  Frame();
  ASSERT_TRUE(Recorder().Reviewing());
  EXPECT_EQ(Recorder().Review().ShownCount(), 1u);
  EXPECT_EQ(Placement(Recorder().Review().Board()), "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR");
  game->SaveFrame("record-review-list-dungeon.png");
}

// The computer's search runs on the match's position while an earlier one is on show, and its move
// brings the view back to the present.
TEST_F(MatchRecordTest, TheComputerNeverMovesFromAReviewedPositionAndItsMoveEndsTheReview) {
  Start(Human(White, "Ann"), Computer(Black, "Initiate"), kRiverOfLifeArena);
  screen->player2->openingPending = 0;
  Frame();
  Move("e2", "e4");
  ASSERT_EQ(Record().Size(), 1u);
  // The computer is asked from the next frame on; meanwhile Alt+Home shows the first position.
  if (screen->turn == 1) {
    game->HoldKey(CMatchReview::kLeftAlt);
    game->HoldKey(CMatchReview::kHome);
    Frame();
    game->ReleaseKey(CMatchReview::kHome);
    game->ReleaseKey(CMatchReview::kLeftAlt);
  }
  // The position on show as the computer starts; every frame spent reviewing must still show it.
  const std::string shownBefore = Placement(Recorder().Review().Board());
  bool sawReview = Recorder().Reviewing();
  for (int i = 0; i < 600 && screen->turn == 1; ++i) {
    sawReview = sawReview || Recorder().Reviewing();
    if (Recorder().Reviewing()) {
      EXPECT_EQ(Placement(Recorder().Review().Board()), shownBefore);
    }
    Frame();
  }
  ASSERT_EQ(screen->turn, 0) << "the computer answered";
  EXPECT_TRUE(sawReview);
  EXPECT_FALSE(Recorder().Reviewing()) << "its move brought the view back";
  ASSERT_EQ(Record().Size(), 2u);
  // Black answered White's e4 on the match's board, not from the first position.
  EXPECT_EQ(Record().Written(0), "e4");
  // The record's latest position is the match board's, and White's pawn still stands on e4, which
  // it would not if Black had answered from the first position.
  EXPECT_EQ(Placement(Record().Latest()), Placement(*screen->board));
  const FenSquare e4 = At("e4");
  ASSERT_NE(screen->board->PieceAt(e4.row, e4.column), nullptr);
}

// Four moves, then two steps back show two made; Ctrl+Z while reviewing cuts the record there with
// White to move, play continues, and a later Ctrl+Z takes back only d4, since with two humans each
// side decides.
TEST_F(MatchRecordTest, PlayFromHereTakesTheMatchBackToTheShownPositionAndPlayGoesOn) {
  Start(Human(White, "Ann"), Human(Black, "Bob"));
  Frame();
  Move("e2", "e4");
  Move("e7", "e5");
  Move("g1", "f3");
  Move("b8", "c6");
  AltKey(CMatchReview::kLeftArrow);
  AltKey(CMatchReview::kLeftArrow);
  ASSERT_EQ(Recorder().Review().ShownCount(), 2u);
  game->PressControl('z');
  game->Advance(kFrameMs);
  Frame();
  EXPECT_FALSE(Recorder().Reviewing());
  EXPECT_EQ(Moves(Record()), "e4 e5");
  EXPECT_EQ(screen->turn, 0);
  EXPECT_EQ(Placement(*screen->board), "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR");
  Move("d2", "d4");
  EXPECT_EQ(Moves(Record()), "e4 e5 d4");
  // Take back goes on from there, one move at a time.
  game->PressControl('z');
  game->Advance(kFrameMs);
  Frame();
  EXPECT_EQ(Moves(Record()), "e4 e5");
}

// The record holds e4, an answer, d4 and an answer. One step back shows three moves made, Black
// (the computer) to move, so play goes back one more, to two moves and White to move.
TEST_F(MatchRecordTest, PlayFromHereAgainstTheComputerGoesBackToAPositionWithTheHumanToMove) {
  Start(Human(White, "Ann"), Computer(Black, "Initiate"));
  screen->player2->openingPending = 0;
  Frame();
  Move("e2", "e4");
  ASSERT_TRUE(PlayUntilTurnPasses(600));
  Move("d2", "d4");
  ASSERT_TRUE(PlayUntilTurnPasses(600));
  ASSERT_EQ(Record().Size(), 4u);
  // The position after White's d4 has the computer to move: play goes on from the one before it.
  AltKey(CMatchReview::kLeftArrow);
  ASSERT_EQ(Recorder().Review().ShownCount(), 3u);
  game->PressControl('z');
  game->Advance(kFrameMs);
  Frame();
  EXPECT_FALSE(Recorder().Reviewing());
  EXPECT_EQ(Record().Size(), 2u);
  EXPECT_EQ(screen->turn, 0);
  EXPECT_EQ(Placement(*screen->board), Placement(Record().Latest()));
}

// The last argument 1 makes this a tournament match: Ctrl+Z leaves the review on and both record
// and board as they were.
TEST_F(MatchRecordTest, ATournamentIsReviewedButNeverPlayedFromAnEarlierPosition) {
  Start(Human(White, "Ann"), Human(Black, "Bob"), kMistMountainArena, 1);
  Frame();
  Move("e2", "e4");
  Move("e7", "e5");
  AltKey(CMatchReview::kLeftArrow);
  ASSERT_TRUE(Recorder().Reviewing());
  game->PressControl('z');
  game->Advance(kFrameMs);
  Frame();
  EXPECT_TRUE(Recorder().Reviewing());
  EXPECT_EQ(Moves(Record()), "e4 e5");
  EXPECT_EQ(Placement(*screen->board), "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR");
}

// The computer plays at Disciple, which the BlackLevel tag carries.
TEST_F(MatchRecordTest, SaveWritesTheRecordBesideTheGameAndLoadingBringsTheMovesBack) {
  Start(Human(White, "Ann"), Computer(Black, "Talvine", Disciple), kDungeonArena);
  screen->player2->openingPending = 0;
  Frame();
  Move("e2", "e4");
  ASSERT_TRUE(PlayUntilTurnPasses(600));
  Move("g1", "f3");
  ASSERT_TRUE(PlayUntilTurnPasses(600));
  const std::string moves = Moves(Record());
  Save("Evening");
  Frame();
  EXPECT_EQ(screen->ShownMessage(), "Saved as Evening.");
  ASSERT_TRUE(fs::is_regular_file("Saves/Evening.pgn"));
  const std::string pgn = ReadAll("Saves/Evening.pgn");
  // rfind from position 0 can only match at the start, so the file must begin with these tags; the
  // date's value is not checked.
  EXPECT_EQ(pgn.rfind("[Event \"Free Play\"]\n[Site \"Dungeon\"]\n[Date \"", 0), 0u) << pgn;
  EXPECT_NE(pgn.find("[Round \"-\"]\n[White \"Ann\"]\n[Black \"Talvine\"]\n[Result \"*\"]\n"),
            std::string::npos)
      << pgn;
  EXPECT_NE(pgn.find("[Variant \"Ravelmark\"]\n"), std::string::npos);
  EXPECT_NE(pgn.find("[BlackLevel \"Disciple\"]\n"), std::string::npos);
  // No FEN tag, because the match began from the standard starting position.
  EXPECT_EQ(pgn.find("[FEN"), std::string::npos) << "a new match starts from the starting position";
  // The move text begins on its own line with the first move.
  EXPECT_NE(pgn.find("\n1. e4 "), std::string::npos) << pgn;
  // The saves list names the game only.
  EXPECT_EQ(ReadAll(CSavedGame::kSavesListPath), "Evening\r\n");

  // After the load the record is the saved one and ends on the loaded board.
  ASSERT_TRUE(Resume("Evening"));
  EXPECT_EQ(Moves(Record()), moves);
  EXPECT_EQ(Placement(Record().Latest()), Placement(*screen->board));
  // The last move is marked as before, and review and take back reach back across the load.
  EXPECT_TRUE(screen->LastMove().Has());
  Frame();
  Frame();
  // Home reaches the standard start across the load.
  AltKey(CMatchReview::kHome);
  EXPECT_EQ(Placement(Recorder().Review().Board()), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");
  AltKey(CMatchReview::kEnd);
  // Against the computer, take back returns to the human's move: four moves become two.
  game->PressControl('z');
  game->Advance(kFrameMs);
  Frame();
  EXPECT_EQ(Record().Size(), 2u) << "Ann's move and the computer's answer were taken back";
  EXPECT_EQ(Placement(*screen->board), Placement(Record().Latest()));
}

TEST_F(MatchRecordTest, AMissingDamagedOversizedOrStrangeRecordIsLeftAsideAndTheSaveLoads) {
  Start(Human(White, "Ann"), Human(Black, "Bob"), kMistMountainArena);
  Frame();
  Move("e2", "e4");
  Move("e7", "e5");
  Save("Game");
  Move("g1", "f3");
  Save("Later");
  ASSERT_TRUE(fs::is_regular_file("Saves/Game.pgn"));
  const std::string good = ReadAll("Saves/Game.pgn");
  // Each case names a way to spoil Game.pgn, the damage itself, and the reason the log must give.
  const struct {
    const char *what;
    std::function<void()> damage;
    const char *logged;
  } cases[] = {
      {"missing", [] { fs::remove("Saves/Game.pgn"); }, "there is none"},
      {"damaged",
       [] {
         // A tag whose quote is never closed.
         WriteBytes("Saves/Game.pgn", {'[', 'E', 'v', 'e', 'n', 't', ' ', '"', 'x', '\n'});
       },
       "a tag is broken"},
      {"another game's record",
       [] { fs::copy_file("Saves/Later.pgn", "Saves/Game.pgn", fs::copy_options::overwrite_existing); },
       "it was saved with another game"},
      {"a record that ends elsewhere",
       [&good] {
         // Puts a move before the final " *", so the file reads well but ends one move past the
         // saved position.
         std::string text = good;
         text.replace(text.rfind(" *"), 2, " 2. Nf3 *");
         WriteBytes("Saves/Game.pgn", std::vector<uint8_t>(text.begin(), text.end()));
       },
       "its last position is not the saved one"},
      {"oversized",
       [&good] {
         // A comment of kMaxBytes characters alone takes the file past the limit, whatever the
         // good text's length.
         std::string text = good + "{" + std::string(CRecordFile::kMaxBytes, 'x') + "}";
         WriteBytes("Saves/Game.pgn", std::vector<uint8_t>(text.begin(), text.end()));
       },
       "it is larger than 1 MB"},
      {"a link",
       [] {
         // A link to Later.pgn stands where the record was.
         fs::remove("Saves/Game.pgn");
         fs::create_symlink("Later.pgn", "Saves/Game.pgn");
       },
       "it is a link"},
  };
  // Each case first restores the good record and loads it, to show it is taken, then spoils it and
  // loads again.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes("Saves/Game.pgn", std::vector<uint8_t>(good.begin(), good.end()));
    ASSERT_TRUE(Resume("Game"));
    EXPECT_EQ(Moves(Record()), "e4 e5") << "the record itself is taken";
    fs::remove("Saves/Game.pgn");
    c.damage();
    ASSERT_TRUE(Resume("Game")) << "a save is never refused because of its record";
    // With the record left aside it is empty, and its only position is the loaded board.
    EXPECT_TRUE(Record().Empty());
    EXPECT_EQ(Placement(Record().Latest()), Placement(*screen->board));
    EXPECT_NE(Log().find(std::string("The move record of Game is not used: ") + c.logged + "."),
              std::string::npos)
        << Log();
    // Play goes on and is recorded from the loaded position.
    Frame();
    // White moves after e4 e5, and Nf3 becomes the fresh record's first move.
    Move("g1", "f3");
    EXPECT_EQ(Moves(Record()), "Nf3");
  }
}

TEST_F(MatchRecordTest, AWonMatchCanBeSavedAndItsRecordCarriesTheResult) {
  Start(Human(White, "Ann"), Human(Black, "Bob"), kRiverOfLifeArena);
  Frame();
  // The shortest mate: f3, e5, g4, Qh4#.
  Move("f2", "f3");
  Move("e7", "e5");
  Move("g2", "g4");
  Move("d8", "h4");
  // Frames for the win message to come up.
  for (int i = 0; i < 5; ++i)
    Frame();
  ASSERT_EQ(screen->ShownMessage(), "Bob WINS!");
  Save("Won");
  Frame();
  EXPECT_EQ(screen->ShownMessage(), "Saved as Won.");
  const std::string pgn = ReadAll("Saves/Won.pgn");
  EXPECT_NE(pgn.find("[Result \"0-1\"]"), std::string::npos) << pgn;
  // The result follows the last move on the move text's line.
  EXPECT_NE(pgn.find("2. g4 Qh4# 0-1\n"), std::string::npos) << pgn;
  CMoveRecord read;
  CPgnReader::SResult result;
  // The saved file reads back with the program's own PGN reader; why names the reason when it does
  // not.
  EXPECT_TRUE(CPgnReader::ReadFile("Saves/Won.pgn", read, result)) << result.why;
  ASSERT_TRUE(Resume("Won"));
  EXPECT_EQ(Moves(Record()), "f3 e5 g4 Qh4#");
}

TEST_F(MatchRecordTest, ARecordThatCannotBeWrittenLeavesTheGameSavedAndSaysSo) {
  Start(Human(White, "Ann"), Human(Black, "Bob"));
  Frame();
  Move("e2", "e4");
  // A folder under the record's name leaves no room for the record file.
  fs::create_directories("Saves/Blocked.pgn");
  Save("Blocked");
  Frame();
  EXPECT_EQ(
      screen->ShownMessage(),
      "Saved as Blocked, but not its moves: something in the Saves folder is in the way of the move record.");
  // The game file is written anyway and the folder stays as it was.
  EXPECT_TRUE(fs::is_regular_file("Saves/Blocked"));
  EXPECT_TRUE(fs::is_directory("Saves/Blocked.pgn"));
  EXPECT_NE(Log().find("Saved as Blocked, but not its moves"), std::string::npos);
}
