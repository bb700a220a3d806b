// Taking moves back and the hint, on the game screen through the whole game headless (the real
// engine on the test clock, the generated art), with the screen hosted here as a match screen hosts
// it. Every restored position is compared with the board as it stood before, field by field.
#include "CGameHarness.h"
#include "GameScreenFixture.h"
#include "TestPositions.h"
#include "TestScreens.h"
#include "app/CEngine.h"
#include "app/CScreenManager.h"
#include "match/CGameScreen.h"
#include "match/CMatchHelps.h"
#include "match/CMatchHost.h"
#include "platform/CInputSource.h"
#include "platform/CKeyboard.h"
#include "players/CComputerPlayer.h"
#include "players/CGrandmasterHint.h"
#include "players/CHumanPlayer.h"
#include "players/CMoveHint.h"
#include "rules/CChessBoard.h"
#include "rules/CPiece.h"
#include "rules/CStepAnimator.h"
#include "rules/CheckRules.h"
#include "rules/Fen.h"
#include "scene/CArena.h"
#include "widgets/CButton.h"
#include "widgets/CInputBox.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kFrameMs = 16;
// Middles of the save-name box and of the take-back and hint buttons above Save and Leave.
constexpr int kSaveNameX = 413, kWidgetY = 575;
constexpr int kTakeBackX = 563, kHintX = 715, kHelpsY = 542;
constexpr int kSaveX = 563, kLeaveX = 715;

// The hint's search bounded by depth rather than by time, so that its move is the same on any machine.
SGmLimits HintDepth() {
  SGmLimits limits;
  limits.depth = 4;
  return limits;
}

// The hint the match's hint gives for `side` on `board`, thought of to the same depth by a hint of
// its own, waited for here.
SHintMove ReferenceHint(CChessBoard &board, Side side) {
  CGrandmasterHint reference;
  reference.SetLimits(HintDepth());
  reference.Start(board, side);
  SHintMove hint;
  for (int i = 0; i < 100000 && !reference.Poll(hint); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return hint;
}

FenSquare At(const std::string &name) {
  FenSquare square{kNoSquare, kNoSquare};
  EXPECT_TRUE(ParseSquareName(name, square)) << name;
  return square;
}

std::string SceneName(int32_t kind) {
  return kind == kMistMountainArena ? "mist-mountain" : kind == kDungeonArena ? "dungeon" : "river-of-life";
}

// Everything the board and the screen hold about the position, every field of every square and
// piece, as text: the squares' screen positions and marks, each piece's kind, side, direction,
// never-moved mark, screen position and square (its row and column are a cache that move generation
// refreshes, so they are refreshed here first), the passed-pawn record, the offset tables, the side
// to move and the last move's marks.
std::string WholeState(const CGameScreen &screen, bool withMarks = true) {
  const CChessBoard &board = *screen.board;
  std::ostringstream out;
  const CMoveMarks &last = screen.LastMove();
  out << "turn " << int(screen.turn) << " passed " << board.passedPawnRow << ',' << board.passedPawnCol
      << " origin " << board.originX << ',' << board.originY << " last " << last.FromRow() << ','
      << last.FromCol() << '-' << last.ToRow() << ',' << last.ToCol() << '\n';
  for (int i = 0; i < kStepCodeCount; ++i)
    out << board.stepTable[i].column << board.stepTable[i].row << board.knightTable[i].column
        << board.knightTable[i].row << ' ';
  out << '\n';
  for (int32_t row = 0; row < kBoardSize; ++row) {
    for (int32_t column = 0; column < kBoardSize; ++column) {
      const CBoardSquare &square = board.Square(row, column);
      out << SquareName(row, column) << '@' << square.screenX << ',' << square.screenY;
      if (withMarks) out << 'm' << int(square.marked);
      if (CPiece *piece = square.piece) {
        piece->Locate(board);
        out << " k" << piece->kind << " s" << int(piece->side) << " d" << int(piece->direction) << " n"
            << int(piece->neverMoved) << " at" << piece->screenX << ',' << piece->screenY << " rc"
            << piece->row << piece->column;
      }
      out << '\n';
    }
  }
  return out.str();
}

class MatchHelpsTest : public CGameScreenFixture {
protected:
  // A new match (a tournament's when `tournament`), from `fen` when given; then its first frame.
  void Start(std::unique_ptr<CPlayer> white, std::unique_ptr<CPlayer> black, const std::string &fen = "",
             int32_t kind = kMistMountainArena, uint8_t tournament = 0) {
    std::unique_ptr<CArena> arena = CreateArena(kind);
    arena->Load(Engine().graphics, Engine().audio);
    screen->StartMatch(std::move(white), std::move(black), std::move(arena), tournament, kind, true);
    screen->Helps().SetHintLimits(HintDepth());
    if (!fen.empty()) {
      Side toMove = White;
      ASSERT_TRUE(ParseFen(fen, *screen->board, toMove)) << fen;
      screen->turn = toMove == White ? 0 : 1;
    }
    Frame();
  }
  void StartTwoPlayer(const std::string &fen = "", int32_t kind = kMistMountainArena) {
    Start(std::make_unique<CHumanPlayer>(White, kTowardRow0, "Sir Perrin"),
          std::make_unique<CHumanPlayer>(Black, kTowardRow7, "Talvine"), fen, kind);
  }

  void EndHostedMatch() {
    Engine().Unregister(screen.get());
    screen->EndMatch();
    screen = std::make_unique<CGameScreen>(game->Engine());
  }

  void Frame() {
    game->Frame();
    game->Advance(kFrameMs);
  }
  // One frame with Ctrl and the letter held, then one with both let go (a shortcut is pressed again
  // only after it has been let go).
  void PressControl(char letter) {
    game->PressControl(letter);
    game->Advance(kFrameMs);
    Frame();
  }
  void Click(int x, int y) {
    game->Click(x, y);
    game->Advance(kFrameMs);
  }
  // Frames, the board drawing in each, until the hint asked for has been thought of on its worker;
  // false if it never is. The hint's search is bounded by depth, so the wait ends on any machine.
  bool WaitForHint() {
    for (int i = 0; i < 20000; ++i) {
      if (!screen->Helps().HintThinking()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      Frame();
    }
    return false;
  }
  // Ctrl+H, and the frames until the hint is there.
  void AskForHint() {
    PressControl('h');
    ASSERT_TRUE(WaitForHint());
  }

  CPlayer &Mover() { return screen->turn == 0 ? *screen->player1 : *screen->player2; }
  bool Still() const { return screen->player1->movePending == 0 && screen->player2->movePending == 0; }

  void ClickSquare(const std::string &name) {
    const FenSquare at = At(name);
    const CBoardSquare &square = screen->board->Square(at.row, at.column);
    Click(square.screenX + 48, square.screenY + 22);
  }

  bool PlayUntilTurnPasses(int limit = 200) {
    const uint8_t before = screen->turn;
    for (int i = 0; i < limit; ++i) {
      Frame();
      if (screen->turn != before) return true;
    }
    return false;
  }
  // Frames until the next turn's banner frame has been shown: the board is still and the player
  // to move is asked from the next frame on.
  void SettleTurn() {
    for (int i = 0; i < 5 && CGameScreen::turnBannerPending; ++i)
      Frame();
  }

  // The human to move sends the piece on `from` to `to`; the move is carried out, and a pawn on its
  // last row becomes what `promotion` ('1' to '4', a queen when not given) names.
  void Move(const std::string &from, const std::string &to, char promotion = 0) {
    SCOPED_TRACE(from + to);
    SettleTurn();
    ClickSquare(from);
    ClickSquare(to);
    ASSERT_EQ(Mover().movePending, 1) << "the move was not accepted";
    ASSERT_TRUE(PlayUntilTurnPasses());
    EXPECT_EQ(screen->PromotionPending(), promotion != 0 || PawnOnLastRow());
    if (screen->PromotionPending()) {
      game->PressKey(harness::KeyCode(promotion ? promotion : '1'));
      game->Advance(kFrameMs);
      ASSERT_FALSE(screen->PromotionPending());
    }
  }
  bool PawnOnLastRow() const {
    for (const int32_t row : {0, kBoardSize - 1}) {
      for (int32_t column = 0; column < kBoardSize; ++column) {
        const CPiece *piece = screen->board->PieceAt(row, column);
        if (piece && piece->kind == Pawn && piece->direction == (row == 0 ? kTowardRow0 : kTowardRow7))
          return true;
      }
    }
    return false;
  }

  // The pixels of the face of a square's tile as last drawn (the face's middle band, where the
  // marks lie), and how many of two such lists differ.
  std::vector<uint32_t> TilePixels(const CBoardSquare &square) {
    std::vector<uint32_t> pixels;
    for (int y = 8; y < 38; ++y)
      for (int x = 12; x < 84; ++x)
        pixels.push_back(game->Pixel(square.screenX + x, square.screenY + y));
    return pixels;
  }
  static int Changed(const std::vector<uint32_t> &a, const std::vector<uint32_t> &b) {
    int count = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
      count += a[i] != b[i];
    return count;
  }

  std::string Shown() const { return screen->ShownMessage(); }
  const SHintMove &ShownHint() const { return screen->arena->ShownHint(); }

};

// --- Taking back restores the position exactly -------------------------------------------------------

// Every kind of move, between two people (one move a press): played, taken back, the board as it
// was; played again, answered, and both taken back in a row.
TEST_F(MatchHelpsTest, EveryKindOfMoveIsTakenBackToTheExactPositionBeforeIt) {
  const char *castlingBoth = "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w KQkq - 0 1";
  const struct {
    const char *name;
    const char *fen; // empty: the starting position
    const char *from;
    const char *to;
    char promotion;
  } cases[] = {
      {"knight", "", "g1", "f3", 0},
      {"pawn-two-squares", "", "e2", "e4", 0},
      {"capture", "4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "e4", "d5", 0},
      {"castling-short", castlingBoth, "e1", "g1", 0},
      {"castling-long", castlingBoth, "e1", "c1", 0},
      {"black-castling-long", "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R b KQkq - 0 1", "e8", "c8", 0},
      // A piece landing behind a pawn that has just advanced two squares takes it.
      {"capture-in-passing", "4k3/8/8/3p4/4N3/8/8/4K3 w - d6 0 1", "e4", "d6", 0},
      {"promotion-queen", "7k/P7/8/8/8/8/8/K7 w - - 0 1", "a7", "a8", '1'},
      {"promotion-rook", "7k/P7/8/8/8/8/8/K7 w - - 0 1", "a7", "a8", '2'},
      {"promotion-bishop", "7k/P7/8/8/8/8/8/K7 w - - 0 1", "a7", "a8", '3'},
      {"promotion-horseman", "7k/P7/8/8/8/8/8/K7 w - - 0 1", "a7", "a8", '4'},
      {"black-promotion", "k7/8/8/8/8/8/7p/K7 b - - 0 1", "h2", "h1", '1'},
  };
  int32_t kind = kMistMountainArena;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    CGameScreen::ResetProgramWideTurnBannerForTests();
    CStepAnimator::ResetAll();
    // The scenes take turns: the Dungeon and River Of Life move the board on the display.
    StartTwoPlayer(c.fen, kind);
    kind = kind % 3 + 1;
    SettleTurn();
    const std::string before = WholeState(*screen);

    Move(c.from, c.to, c.promotion);
    SettleTurn();
    const std::string after = WholeState(*screen);
    ASSERT_NE(after, before);
    PressControl('z');
    EXPECT_EQ(WholeState(*screen), before);
    Frame();
    EXPECT_EQ(Shown(), std::string(Mover().name) + CGameScreen::kTurnSuffix);

    // Again, answered by the other side, then both taken back one press each.
    Move(c.from, c.to, c.promotion);
    SettleTurn();
    EXPECT_EQ(WholeState(*screen), after);
    AskForHint(); // a hint for the other side first: taking back removes it
    ASSERT_TRUE(ShownHint().IsSet());
    const SHintMove answer = ShownHint();
    Move(SquareName(answer.fromRow, answer.fromCol), SquareName(answer.toRow, answer.toCol));
    SettleTurn();
    PressControl('z');
    EXPECT_EQ(WholeState(*screen), after);
    PressControl('z');
    EXPECT_EQ(WholeState(*screen), before);
    EXPECT_FALSE(ShownHint().IsSet());

    // The match's first position: nothing further back.
    PressControl('z');
    EXPECT_EQ(WholeState(*screen), before);
    EXPECT_EQ(Shown(), CMatchHelps::kNothingToTakeBack);
    EndHostedMatch();
  }
}

// The computer's random opening move against a person: the person's move and the opening are taken
// back together, to the starting position, whichever opening was drawn.
TEST_F(MatchHelpsTest, TheComputersOpeningIsTakenBackWithThePlayersMove) {
  std::set<std::string> openings;
  for (int match = 0; match < 8; ++match) {
    SCOPED_TRACE(match);
    CGameScreen::ResetProgramWideTurnBannerForTests();
    game->Advance(1 + 997 * match); // the opening is drawn from the tick count
    auto *computer = new CComputerPlayer(Black, kTowardRow7, "Talvine", Initiate);
    Start(std::make_unique<CHumanPlayer>(White, kTowardRow0, "Sir Perrin"),
          std::unique_ptr<CPlayer>(computer));
    SettleTurn();
    const std::string before = WholeState(*screen);
    Move("e2", "e4");
    SettleTurn();
    Frame();
    ASSERT_EQ(computer->openingPending, 0);
    ASSERT_EQ(computer->movePending, 1);
    openings.insert(SquareName(computer->pendingMove.startRow, computer->pendingMove.startCol) +
                    SquareName(computer->pendingMove.destRow, computer->pendingMove.destCol));
    ASSERT_TRUE(PlayUntilTurnPasses()); // the opening
    SettleTurn();
    PressControl('z');
    EXPECT_EQ(WholeState(*screen), before);
    EndHostedMatch();
  }
  std::string seen;
  for (const std::string &opening : openings)
    seen += opening + " ";
  EXPECT_EQ(openings.size(), 3u) << "every opening came up: " << seen;
}

// --- Free Play -----------------------------------------------------------------------------------------

// After a pair is taken back the computer answers the new move from the new position: its search is
// the one a fresh computer makes on that board.
TEST_F(MatchHelpsTest, AfterATakeBackTheComputerSearchesTheRestoredPosition) {
  auto *computer = new CComputerPlayer(Black, kTowardRow7, "Talvine", Disciple);
  Start(std::make_unique<CHumanPlayer>(White, kTowardRow0, "Sir Perrin"), std::unique_ptr<CPlayer>(computer));
  Move("e2", "e4");
  ASSERT_TRUE(PlayUntilTurnPasses()); // the opening
  Move("g1", "f3");
  ASSERT_TRUE(PlayUntilTurnPasses()); // a search
  SettleTurn();
  const std::string beforeF3 = WholeState(*screen);
  Move("d2", "d4");
  ASSERT_TRUE(PlayUntilTurnPasses());
  SettleTurn();
  PressControl('z');
  EXPECT_EQ(WholeState(*screen), beforeF3);
  EXPECT_EQ(screen->turn, 0);
  Frame();
  EXPECT_EQ(Shown(), "Sir Perrin's Turn");

  // Another move; the computer's banner frame, then its search.
  Move("b1", "c3");
  const std::string fen = ToFen(*screen->board, Black);
  SettleTurn();
  Frame();
  ASSERT_EQ(computer->movePending, 1);
  CComputerPlayer fresh(Black, kTowardRow7, "Fresh", Disciple);
  fresh.openingPending = 0;
  Side side;
  CChessBoard copy;
  ASSERT_TRUE(ParseFen(fen, copy, side));
  fresh.ChooseMove(copy);
  ASSERT_EQ(fresh.movePending, 1);
  EXPECT_EQ(SquareName(computer->pendingMove.startRow, computer->pendingMove.startCol) +
                SquareName(computer->pendingMove.destRow, computer->pendingMove.destCol),
            SquareName(fresh.pendingMove.startRow, fresh.pendingMove.startCol) +
                SquareName(fresh.pendingMove.destRow, fresh.pendingMove.destCol));
  ASSERT_TRUE(PlayUntilTurnPasses());
}

// Pressed while the player's own piece slides, taking back waits for the board to stop; the
// computer has not answered yet, so only the player's move goes. A piece picked and a square half
// clicked are forgotten.
TEST_F(MatchHelpsTest, APressWhileAPieceSlidesWaitsAndTakesBackThePlayersMoveAlone) {
  auto *computer = new CComputerPlayer(Black, kTowardRow7, "Talvine", Initiate);
  Start(std::make_unique<CHumanPlayer>(White, kTowardRow0, "Sir Perrin"), std::unique_ptr<CPlayer>(computer));
  SettleTurn();
  const std::string before = WholeState(*screen);
  ClickSquare("e2");
  ClickSquare("e4");
  ASSERT_EQ(screen->player1->movePending, 1);
  Frame();
  PressControl('z');
  EXPECT_EQ(screen->player1->movePending, 1) << "the pawn still slides";
  ASSERT_TRUE(PlayUntilTurnPasses());
  Frame(); // the computer's banner frame: the board is still, and the move is taken back
  EXPECT_EQ(WholeState(*screen), before);
  EXPECT_EQ(computer->openingPending, 1) << "the computer was never asked";
  EXPECT_EQ(computer->movePending, 0);

  // A piece picked, then taken back: nothing is selected or marked, and a click on a square the
  // picked pawn could reach starts nothing.
  Move("d2", "d4");
  ASSERT_TRUE(PlayUntilTurnPasses());
  SettleTurn();
  ClickSquare("c2");
  ClickSquare("c2"); // the pick is marked while the button is held
  auto &human = static_cast<CHumanPlayer &>(*screen->player1);
  ASSERT_EQ(screen->board->Square(At("c2").row, At("c2").column).marked, 1);
  PressControl('z');
  EXPECT_EQ(WholeState(*screen), before);
  EXPECT_EQ(human.selectedRow, kNoSquare);
  EXPECT_EQ(human.movePending, 0);
  SettleTurn();
  ClickSquare("c4");
  EXPECT_EQ(human.movePending, 0);
  for (const CBoardSquare &square : screen->board->squares)
    EXPECT_EQ(square.marked, 0);
}

// Against a computer that moves first, its opening stands: there is no move of the player's to take
// back until the player has moved, and then the pair goes back to the player's first turn.
TEST_F(MatchHelpsTest, AComputerMovingFirstKeepsItsOpening) {
  auto *computer = new CComputerPlayer(White, kTowardRow0, "Talvine", Initiate);
  Start(std::unique_ptr<CPlayer>(computer), std::make_unique<CHumanPlayer>(Black, kTowardRow7, "Sir Perrin"));
  ASSERT_TRUE(PlayUntilTurnPasses());
  SettleTurn();
  const std::string firstTurn = WholeState(*screen);
  PressControl('z');
  EXPECT_EQ(WholeState(*screen), firstTurn);
  EXPECT_EQ(Shown(), CMatchHelps::kNothingToTakeBack);
  Move("g8", "f6");
  ASSERT_TRUE(PlayUntilTurnPasses());
  SettleTurn();
  PressControl('z');
  EXPECT_EQ(WholeState(*screen), firstTurn);
  EXPECT_EQ(screen->turn, 1);
}

// After the computer has won, the losing move goes back with the mate and the match goes on.
TEST_F(MatchHelpsTest, ALostMatchGoesOnAfterTheLosingMoveIsTakenBack) {
  auto *computer = new CComputerPlayer(Black, kTowardRow7, "Talvine", Initiate);
  computer->openingPending = 0;
  Start(std::make_unique<CHumanPlayer>(White, kTowardRow0, "Sir Perrin"), std::unique_ptr<CPlayer>(computer),
        "3r2k1/5ppp/8/8/8/8/P4PPP/6K1 w - - 0 1");
  SettleTurn();
  const std::string before = WholeState(*screen);
  Move("a2", "a3");
  ASSERT_TRUE(PlayUntilTurnPasses()); // d8d1, mate
  Frame();
  ASSERT_EQ(Shown(), "Talvine WINS!");
  PressControl('z');
  EXPECT_EQ(WholeState(*screen), before);
  Move("h2", "h3");
  ASSERT_TRUE(PlayUntilTurnPasses());
  SettleTurn();
  EXPECT_EQ(Shown(), "Sir Perrin's Turn");
}

// --- Two Player ----------------------------------------------------------------------------------------

TEST_F(MatchHelpsTest, TwoPlayersTakeBackOneMoveAPressAndTheTurnAlternates) {
  StartTwoPlayer();
  std::vector<std::string> states;
  const char *moves[][2] = {{"f2", "f3"}, {"e7", "e5"}, {"g2", "g4"}, {"d8", "h4"}};
  for (const auto &move : moves) {
    SettleTurn();
    states.push_back(WholeState(*screen));
    Move(move[0], move[1]);
  }
  SettleTurn();
  EXPECT_EQ(Shown(), "Talvine WINS!");
  // The mate goes first, by the button this time; the match goes on from there.
  Click(kTakeBackX, kHelpsY);
  for (int i = 3; i >= 0; --i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(WholeState(*screen), states[i]);
    Frame();
    EXPECT_EQ(Shown(), std::string(i % 2 == 0 ? "Sir Perrin" : "Talvine") + CGameScreen::kTurnSuffix);
    if (i > 0) PressControl('z');
  }
  Move("e2", "e4");
  EXPECT_EQ(screen->turn, 1);
}

// A save made after taking back holds the position on the board; loaded, that is where the match
// resumes, and taking back stops at it.
TEST_F(MatchHelpsTest, ASaveAfterATakeBackHoldsTheRestoredPositionAndTakingBackStopsThere) {
  // Knights only: a save keeps no pawn open to capture in passing.
  StartTwoPlayer("", kDungeonArena);
  Move("g1", "f3");
  Move("g8", "f6");
  SettleTurn();
  const std::string restored = WholeState(*screen);
  Move("b1", "c3");
  PressControl('z');
  ASSERT_EQ(WholeState(*screen), restored);
  Frame();
  Click(kSaveX, kWidgetY);
  Click(kLeaveX, kWidgetY);
  ASSERT_EQ(screen->leaveRequested, 1);
  EndHostedMatch();

  std::string reason;
  // Without its record, taking back stops at the loaded position (MatchRecordTest loads one with it).
  std::filesystem::remove("Saves/Save.pgn");
  ASSERT_TRUE(screen->LoadSavedGame("Save", &reason)) << reason;
  Frame();
  SettleTurn();
  // The same position; a resumed game shows no last move.
  std::string resumed = restored;
  const size_t last = resumed.find(" last ");
  resumed.replace(last, resumed.find('\n') - last, " last -1,-1--1,-1");
  EXPECT_EQ(WholeState(*screen), resumed);
  Move("d2", "d4");
  PressControl('z');
  EXPECT_EQ(WholeState(*screen), resumed);
  PressControl('z');
  EXPECT_EQ(WholeState(*screen), resumed);
  EXPECT_EQ(Shown(), CMatchHelps::kNothingToTakeBack);
}

// --- Not in a tournament; not over the promotion prompt; not into the save box ------------------------

TEST_F(MatchHelpsTest, ATournamentOffersNeitherHelpByKeyOrPicture) {
  Start(std::make_unique<CHumanPlayer>(White, kTowardRow0, "Sir Perrin"),
        std::make_unique<CHumanPlayer>(Black, kTowardRow7, "Talvine"), "", kRiverOfLifeArena, 1);
  EXPECT_FALSE(screen->Helps().Offered());
  EXPECT_EQ(screen->Helps().takeBackButton, nullptr);
  EXPECT_EQ(screen->Helps().hintButton, nullptr);
  Move("e2", "e4");
  SettleTurn();
  // Black's pick starts on its corner square, marked while the button is held anywhere.
  const std::string after = WholeState(*screen, false);
  game->SaveFrame("game-tournament-no-helps.png");
  PressControl('z');
  Click(kTakeBackX, kHelpsY);
  PressControl('h');
  Click(kHintX, kHelpsY);
  Frame();
  EXPECT_EQ(WholeState(*screen, false), after);
  EXPECT_FALSE(ShownHint().IsSet());
  EXPECT_EQ(Shown(), "Talvine's Turn");
  EXPECT_EQ(screen->Helps().History().Size(), 0u);
}

TEST_F(MatchHelpsTest, ThePromotionPromptHidesBothHelpsAndTheirKeysDoNothing) {
  StartTwoPlayer("7k/P7/8/8/8/8/8/K7 w - - 0 1", kDungeonArena);
  SettleTurn();
  const std::string before = WholeState(*screen);
  ClickSquare("a7");
  ClickSquare("a8");
  ASSERT_EQ(screen->player1->movePending, 1);
  Frame();
  // Asked for while the pawn still slides, a take back would wait for the move's end; the prompt
  // that comes then drops it, so it never follows the choice.
  PressControl('z');
  ASSERT_EQ(screen->player1->movePending, 1) << "the pawn still slides";
  ASSERT_TRUE(PlayUntilTurnPasses());
  Frame();
  ASSERT_TRUE(screen->PromptShown());
  const std::string waiting = WholeState(*screen);
  game->SaveFrame("game-dungeon-prompt-no-helps.png");
  PressControl('z');
  PressControl('h');
  Click(kTakeBackX, kHelpsY);
  Click(kHintX, kHelpsY);
  EXPECT_TRUE(screen->PromptShown());
  EXPECT_EQ(WholeState(*screen), waiting);
  EXPECT_FALSE(ShownHint().IsSet());
  game->PressKey(harness::KeyCode('2'));
  game->Advance(kFrameMs);
  SettleTurn();
  const CPiece *promoted = screen->board->PieceAt(At("a8").row, At("a8").column);
  ASSERT_NE(promoted, nullptr) << "the pawn never reached a8";
  EXPECT_EQ(promoted->kind, Rook) << "nothing was waiting";
  EXPECT_FALSE(ShownHint().IsSet());
  PressControl('z');
  EXPECT_EQ(WholeState(*screen), before);
}

TEST_F(MatchHelpsTest, TheirKeysTypeNothingIntoTheSaveBox) {
  StartTwoPlayer();
  Click(kSaveNameX, kWidgetY);
  ASSERT_EQ(screen->saveNameBox->focused, 1);
  game->Advance(300);
  Move("e2", "e4");
  SettleTurn();
  PressControl('h');
  game->Advance(300);
  PressControl('z');
  EXPECT_STREQ(screen->saveNameBox->text, CGameScreen::kInitialSaveName);
  EXPECT_EQ(screen->turn, 0) << "taken back";
}

// --- The hint ------------------------------------------------------------------------------------------

// Asked by key or button, the hint is thought of on its worker while the board goes on drawing and
// the message line says so; then it marks the Grandmaster's move for the side to move, with
// pictures of its own on the two squares, until that side moves. Frames of every scene to look at.
TEST_F(MatchHelpsTest, TheHintMarksTheGrandmastersMoveUntilTheSideMoves) {
  for (int32_t kind : {kMistMountainArena, kDungeonArena, kRiverOfLifeArena}) {
    SCOPED_TRACE(SceneName(kind));
    CGameScreen::ResetProgramWideTurnBannerForTests();
    StartTwoPlayer("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3", kind);
    SettleTurn();
    CChessBoard &board = *screen->board;
    const SHintMove expected = ReferenceHint(board, White);
    ASSERT_TRUE(expected.IsSet());
    const CBoardSquare &from = board.Square(expected.fromRow, expected.fromCol);
    const CBoardSquare &to = board.Square(expected.toRow, expected.toCol);
    const std::vector<uint32_t> toBefore = TilePixels(to), fromBefore = TilePixels(from);

    if (kind == kDungeonArena)
      Click(kHintX, kHelpsY);
    else
      PressControl('h');
    ASSERT_TRUE(WaitForHint());
    EXPECT_TRUE(ShownHint() == expected);
    Frame();
    EXPECT_GT(Changed(toBefore, TilePixels(to)), 150);
    EXPECT_GT(Changed(fromBefore, TilePixels(from)), 150);
    EXPECT_EQ(Shown(), "Sir Perrin's Turn");
    game->SaveFrame("game-" + SceneName(kind) + "-hint.png");

    // The marks stay while the player picks a piece, and go when the move starts.
    ClickSquare(SquareName(expected.fromRow, expected.fromCol));
    EXPECT_TRUE(ShownHint() == expected);
    ClickSquare(SquareName(expected.toRow, expected.toCol));
    ASSERT_EQ(screen->player1->movePending, 1);
    for (int i = 0; i < 10 && ShownHint().IsSet(); ++i)
      Frame();
    EXPECT_FALSE(ShownHint().IsSet());
    for (int i = 0; i < 200 && screen->turn == 0; ++i)
      Frame();
    EXPECT_EQ(screen->turn, 1);
    EndHostedMatch();
  }
}

// While the hint is thought of (here without end, so that only a stop ends it) the frames go on: the
// board draws, the message line says the hint is being thought of, a second press changes nothing,
// and a move made meanwhile, taking back or the match's end stops the thinking, with no marks left.
TEST_F(MatchHelpsTest, TheHintThinksWhileTheBoardDrawsAndAMoveTakeBackOrEndStopsIt) {
  SGmLimits endless;
  endless.depth = CGrandmasterSearch::kMaxDepth;
  for (const char *stop : {"move", "take back", "end"}) {
    SCOPED_TRACE(stop);
    CGameScreen::ResetProgramWideTurnBannerForTests();
    StartTwoPlayer();
    screen->Helps().SetHintLimits(endless);
    Move("e2", "e4");
    SettleTurn();
    const std::string before = WholeState(*screen);
    PressControl('h');
    ASSERT_TRUE(screen->Helps().HintThinking());
    for (int i = 0; i < 5; ++i) {
      const uint32_t framesBefore = game->Engine()->FrameCount();
      Frame();
      EXPECT_EQ(game->Engine()->FrameCount(), framesBefore + 1) << "a frame runs while it thinks";
      EXPECT_EQ(Shown(), CMatchHelps::kThinkingOfAHint);
      EXPECT_TRUE(screen->Helps().HintThinking());
    }
    if (std::string(stop) == "move") game->SaveFrame("game-mist-mountain-hint-thinking.png");
    PressControl('h'); // asked again while it thinks: the same thinking goes on
    EXPECT_TRUE(screen->Helps().HintThinking());
    EXPECT_EQ(WholeState(*screen), before);

    if (std::string(stop) == "move") {
      Move("e7", "e5");
      EXPECT_FALSE(screen->Helps().HintThinking());
      SettleTurn();
      EXPECT_EQ(Shown(), "Sir Perrin's Turn");
    } else if (std::string(stop) == "take back") {
      PressControl('z');
      EXPECT_FALSE(screen->Helps().HintThinking());
      EXPECT_EQ(screen->turn, 0);
      Frame();
      EXPECT_EQ(Shown(), "Sir Perrin's Turn");
    }
    EXPECT_FALSE(ShownHint().IsSet());
    EndHostedMatch(); // stops a hint still being thought of
    EXPECT_FALSE(screen->Helps().HintThinking());
  }
}

// A hint asked while a piece slides waits for the board to stop: against the computer it is for the
// player's next turn, after the computer's answer. Taking back takes it away.
TEST_F(MatchHelpsTest, AHintAskedWhileAPieceSlidesComesAtThePlayersNextTurn) {
  auto *computer = new CComputerPlayer(Black, kTowardRow7, "Talvine", Initiate);
  Start(std::make_unique<CHumanPlayer>(White, kTowardRow0, "Sir Perrin"), std::unique_ptr<CPlayer>(computer));
  SettleTurn();
  ClickSquare("e2");
  ClickSquare("e4");
  Frame();
  PressControl('h');
  EXPECT_FALSE(ShownHint().IsSet());
  ASSERT_TRUE(PlayUntilTurnPasses());
  EXPECT_FALSE(ShownHint().IsSet()) << "not for the computer";
  EXPECT_FALSE(screen->Helps().HintThinking()) << "not for the computer";
  ASSERT_TRUE(PlayUntilTurnPasses());
  Frame();
  ASSERT_TRUE(WaitForHint());
  ASSERT_TRUE(ShownHint().IsSet());
  EXPECT_TRUE(ShownHint() == ReferenceHint(*screen->board, White));
  game->SaveFrame("game-mist-mountain-hint-after-answer.png");
  PressControl('z');
  EXPECT_FALSE(ShownHint().IsSet());
  EXPECT_EQ(screen->board->PieceAt(At("e2").row, At("e2").column)->kind, Pawn);
}

// A side without a move gets no hint, only a word saying so.
TEST_F(MatchHelpsTest, NoHintWithoutAMove) {
  StartTwoPlayer("7k/8/8/8/7p/7P/5q2/7K w - - 0 1");
  SettleTurn();
  PressControl('h');
  EXPECT_FALSE(screen->Helps().HintThinking()) << "nothing to think of";
  EXPECT_FALSE(ShownHint().IsSet());
  EXPECT_EQ(Shown(), CMatchHelps::kNoHint);
}

} // namespace

namespace {

// --- Without a screen ---------------------------------------------------------------------------
// The helps see a match only through its host: a made-up host (a board from FEN, two people, a
// keyboard read from a scripted source) takes a move back with Ctrl+Z and says when there is
// nothing to take back, with no game screen anywhere.
class CMadeUpHost : public CMatchHost {
public:
  CMadeUpHost() : keys(&source), white(White, kTowardRow0, "Ann"), black(Black, kTowardRow7, "Bo") {
    board = BoardFromFen("4k3/8/8/8/8/8/4P3/4K3 w");
  }
  CChessBoard *MatchBoard() override { return board.get(); }
  CPlayer *MatchPlayer(uint8_t side) override { return side == 0 ? &white : &black; }
  uint8_t MatchTurn() const override { return turn; }
  CArena *MatchScene() override { return nullptr; }
  const CKeyboard *MatchKeyboard() const override { return &keys; }
  const CMouse *MatchMouse() const override { return nullptr; }
  CDirectGraphics8 *MatchGraphics() override { return nullptr; }
  CDirectAudio8 *MatchAudio() override { return nullptr; }
  bool PromotionPending() override { return false; }
  CPositionSnapshot CapturePosition() const override { return CPositionSnapshot::Capture(*board, turn); }
  void RestorePosition(const CPositionSnapshot &position) override {
    position.PlaceOnto(*board);
    turn = position.turn;
    ++restores;
  }
  void ShowNotice(const std::string &text) override { notices.push_back(text); }

  // One frame with Ctrl+Z held or not.
  void Frame(CMatchHelps &helps, bool ctrlZ) {
    for (int code : {CKeyboard::kLeftControl, CKeyboard::LetterKey('z')})
      ctrlZ ? source.KeyDown(code) : source.KeyUp(code);
    source.Commit();
    keys.Read();
    helps.Update(*this);
  }

  CInputSource source;
  CKeyboard keys;
  CHumanPlayer white;
  CHumanPlayer black;
  std::unique_ptr<CChessBoard> board;
  uint8_t turn = 0;
  int restores = 0;
  std::vector<std::string> notices;
};

TEST(MatchHelpsWithoutScreenTest, TakesAMoveBackThroughItsHost) {
  CMadeUpHost host;
  CMatchHelps helps;
  helps.Start(true);
  host.Frame(helps, false); // a chord held as the match starts is no press
  host.Frame(helps, true);
  EXPECT_EQ(host.notices, std::vector<std::string>{CMatchHelps::kNothingToTakeBack});
  host.Frame(helps, false);

  const CPositionSnapshot before = host.CapturePosition();
  host.board = BoardFromFen("4k3/8/8/8/4P3/8/8/4K3 b"); // White played e4
  host.turn = 1;
  host.Frame(helps, false);
  host.Frame(helps, true);
  EXPECT_EQ(host.restores, 1);
  EXPECT_EQ(host.turn, 0);
  EXPECT_TRUE(host.CapturePosition() == before);
  helps.End();
}

} // namespace
