#include "CTestClock.h"
#include "RandomGames.h"
#include "TestPositions.h"
#include "players/CHumanPlayer.h"
#include "rules/CPiece.h"
#include "rules/CStepAnimator.h"
#include "rules/Fen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

FenSquare At(const std::string &name) {
  FenSquare square{kNoSquare, kNoSquare};
  EXPECT_TRUE(ParseSquareName(name, square)) << name;
  return square;
}

// The middle of a square's hit box, which no other box covers.
void Centre(const CChessBoard &board, const std::string &name, int32_t &x, int32_t &y) {
  const FenSquare s = At(name);
  x = board.Square(s.row, s.column).screenX + 48;
  y = board.Square(s.row, s.column).screenY + 22;
}

std::string MarkedSquares(const CChessBoard &board) {
  std::string text;
  for (int32_t r = 0; r < kBoardSize; ++r) {
    for (int32_t c = 0; c < kBoardSize; ++c) {
      if (board.Square(r, c).marked) text += (text.empty() ? "" : " ") + SquareName(r, c);
    }
  }
  return text;
}

// The squares of a set of bits (bit row * 8 + column), in row-major order.
std::string SquaresOf(uint64_t bits) {
  std::string text;
  for (int32_t index = 0; index < kSquareCount; ++index) {
    if (bits >> index & 1u) text += (text.empty() ? "" : " ") + SquareName(index / 8, index % 8);
  }
  return text;
}

class HumanPlayer : public ::testing::Test {
protected:
  void SetUp() override { CStepAnimator::ResetAll(); }
  void TearDown() override { CStepAnimator::ResetAll(); }

  void Use(const std::string &fen, Side side) {
    board = BoardFromFen(fen);
    player = std::make_unique<CHumanPlayer>(side, side == White ? kTowardRow0 : kTowardRow7, "Ann");
  }
  // One frame with the button held over a square.
  bool Click(const std::string &square) {
    int32_t x, y;
    Centre(*board, square, x, y);
    clock.Advance(10);
    return player->HandlePointer(*board, true, x, y);
  }
  // One frame with the button up.
  bool Idle() {
    clock.Advance(10);
    return player->HandlePointer(*board, false, 0, 0);
  }
  // Frames with the button up until the move completes; the number of frames, or -1.
  int RunMove() {
    for (int frames = 1; frames < 1000; ++frames) {
      if (Idle()) return frames;
    }
    return -1;
  }
  std::string PieceOn(const std::string &square) const {
    const FenSquare s = At(square);
    const CPiece *piece = board->PieceAt(s.row, s.column);
    if (!piece) return "-";
    return std::string(piece->side == White ? "W" : "B") + "KQRBNP"[piece->kind];
  }

  CTestClock clock{1000};
  std::unique_ptr<CChessBoard> board;
  std::unique_ptr<CHumanPlayer> player;
};

TEST_F(HumanPlayer, StartsWithSquareZeroSelectedAndNothingPending) {
  const CHumanPlayer p(Black, kTowardRow7, "A name that is much longer than thirty-one characters");
  EXPECT_STREQ(p.name, "A name that is much longer than");
  EXPECT_EQ(p.side, Black);
  EXPECT_EQ(p.pawnDirection, kTowardRow7);
  EXPECT_EQ(p.playerType, Human);
  EXPECT_EQ(p.selectedRow, 0);
  EXPECT_EQ(p.selectedCol, 0);
  EXPECT_EQ(p.movePending, 0);
  EXPECT_EQ(p.openingPending, 1);
  EXPECT_EQ(p.currentRow, kNoSquare);
  EXPECT_EQ(p.currentCol, kNoSquare);
  EXPECT_EQ(p.pendingMove.stepCount, 0);
  EXPECT_EQ(p.pendingMove.destRow, 0);
}

TEST_F(HumanPlayer, HitTestIsStrictAndTheLastOverlappingSquareWins) {
  Use(kStartFen, White);
  const CBoardSquare &e2 = board->Square(6, 3);
  struct Case {
    int32_t dx, dy;
    const char *expected; // "" for no square
  };
  // The edges of a box are outside it; where the boxes of e2 and of d2 (next column) or e1 (next
  // row) overlap, the later square wins.
  const Case cases[] = {
      {48, 22, "e2"}, {7, 22, "e2"}, {6, 22, ""},   {48, 6, ""},    {89, 22, "e2"}, {90, 22, ""},
      {48, 38, "e2"}, {48, 39, ""},  {48, 7, "e2"}, {60, 10, "d2"}, {60, 30, "e1"},
  };
  for (const Case &c : cases) {
    int32_t row = kNoSquare, column = kNoSquare;
    const bool hit = CHumanPlayer::HitTest(*board, e2.screenX + c.dx, e2.screenY + c.dy, row, column);
    EXPECT_EQ(hit ? SquareName(row, column) : "", c.expected) << c.dx << ", " << c.dy;
  }
  int32_t row, column;
  EXPECT_FALSE(CHumanPlayer::HitTest(*board, 0, 0, row, column));
  EXPECT_FALSE(CHumanPlayer::HitTest(*board, 799, 599, row, column));
}

// Points on the display and the square they pick, on the plain board and on the board turned half
// round, with each scene's shift. A point picks the same screen place either way; the turned board
// holds the mirror square there. Where two hit boxes overlap, the later place in row-major order
// wins on both boards.
TEST_F(HumanPlayer, APointPicksTheSameScreenPlaceOnAPlainAndATurnedBoard) {
  struct Case {
    int32_t placeRow, placeColumn; // the place whose tile corner the offset is from
    int32_t dx, dy;
    const char *plain, *turned;
  };
  const Case cases[] = {
      {0, 0, 48, 22, "h8", "a1"}, // the left corner
      {0, 7, 48, 22, "a8", "h1"}, // the far corner
      {7, 0, 48, 22, "h1", "a8"}, // the near corner
      {7, 7, 48, 22, "a1", "h8"}, // the right corner
      {1, 3, 48, 22, "e7", "d2"}, // a far row and a near row
      {6, 4, 48, 22, "d2", "e7"},
      {6, 3, 60, 10, "d2", "e7"}, // over the next column's box too: the later place
      {6, 3, 60, 30, "e1", "d8"}, // over the next row's box too
      {7, 0, 6, 22, "", ""},      // the edge of a box is outside it
  };
  for (int32_t shift : {0, 60, -60}) {
    for (bool turned : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "shift " << shift << (turned ? " turned" : " plain"));
      Use(kStartFen, White);
      board->ShiftOnScreen(0, shift);
      board->SetTurned(turned);
      for (const Case &c : cases) {
        // The place's tile corner, from the layout of a plain board.
        const int32_t x = 45 + 45 * c.placeRow + 47 * c.placeColumn + c.dx;
        const int32_t y = 292 + 22 * c.placeRow - 23 * c.placeColumn + shift + c.dy;
        int32_t row = kNoSquare, column = kNoSquare;
        const bool hit = CHumanPlayer::HitTest(*board, x, y, row, column);
        EXPECT_EQ(hit ? SquareName(row, column) : "", turned ? c.turned : c.plain)
            << c.placeRow << "," << c.placeColumn << " +" << c.dx << "," << c.dy;
      }
    }
  }

  // Every point of the board's area, overlaps included: the turned board picks the mirror square.
  Use(kStartFen, White);
  auto turnedBoard = BoardFromFen(kStartFen);
  turnedBoard->SetTurned(true);
  for (int32_t y = 120; y < 500; y += 3) {
    for (int32_t x = 40; x < 790; x += 3) {
      int32_t row = kNoSquare, column = kNoSquare, turnedRow = kNoSquare, turnedColumn = kNoSquare;
      const bool hit = CHumanPlayer::HitTest(*board, x, y, row, column);
      ASSERT_EQ(CHumanPlayer::HitTest(*turnedBoard, x, y, turnedRow, turnedColumn), hit) << x << "," << y;
      if (!hit) continue;
      ASSERT_EQ(turnedRow, 7 - row) << x << "," << y;
      ASSERT_EQ(turnedColumn, 7 - column) << x << "," << y;
    }
  }
}

TEST_F(HumanPlayer, ClicksOnATurnedBoardPickAndMoveThePieceUnderTheCursor) {
  // Black to move, the board turned toward it and shifted as the Dungeon shifts it.
  Use("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1", Black);
  board->ShiftOnScreen(0, 60);
  board->SetTurned(true);
  // Black's queen's pawn (d7) is drawn on the near rows, where e2 is drawn on a plain board: tile
  // corner (456, 415). d5 is drawn where e4 is on a plain board: (366, 371).
  clock.Advance(10);
  EXPECT_FALSE(player->HandlePointer(*board, true, 456 + 48, 415 + 22));
  EXPECT_EQ(SquareName(player->selectedRow, player->selectedCol), "d7");
  clock.Advance(10);
  EXPECT_FALSE(player->HandlePointer(*board, true, 366 + 48, 371 + 22));
  ASSERT_EQ(player->movePending, 1);
  EXPECT_EQ(Describe(player->pendingMove), "d7d5 [3 3]");
  EXPECT_GT(RunMove(), 0);
  EXPECT_EQ(PieceOn("d5"), "BP");
  EXPECT_EQ(board->PieceAt(3, 4)->screenX, 366 + 12);
  EXPECT_EQ(board->PieceAt(3, 4)->screenY, 371 - 54);
}

// Where the selected piece may go is exactly where a click starts a move.
TEST_F(HumanPlayer, AcceptedDestinationsFollowTheRulesTheClicksKeep) {
  const struct {
    const char *fen;
    const char *from;
    const char *destinations;
  } cases[] = {
      // Pinned on the e-file: a bishop has nowhere to go, a rook only along the pin.
      {"4k3/4r3/8/8/8/8/4B3/4K3 w - - 0 1", "e2", ""},
      {"4k3/4r3/8/8/8/8/4R3/4K3 w - - 0 1", "e2", "e7 e6 e5 e4 e3"},
      // The king beside a rook's lines: it may take the rook or step away from them.
      {"4k3/8/8/8/8/8/3r4/4K3 w - - 0 1", "e1", "d2 f1"},
      // Castling both ways, the king's own steps besides.
      {"4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", "e1", "f2 e2 d2 g1 f1 d1 c1"},
      // A pawn beside one that has just advanced two squares: a pawn never goes sideways onto an
      // empty square; a piece that lands behind the advanced pawn (the knight on d6) takes it.
      {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5", "e6"},
      {"4k3/8/8/3p4/4N3/8/8/4K3 w - d6 0 1", "e4", "f6 d6 g5 c5 g3 c3 f2 d2"},
      // Not this side's piece, and an empty square.
      {kStartFen, "e7", ""},
      {kStartFen, "e4", ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.fen) + " " + c.from);
    Side side = White;
    board = BoardFromFen(c.fen, &side);
    const FenSquare from = At(c.from);
    EXPECT_EQ(SquaresOf(CHumanPlayer::AcceptedDestinations(*board, from.row, from.column, side)),
              c.destinations);
  }
}

TEST_F(HumanPlayer, AcceptedDestinationsAreTheClicksThatStartAMoveInRandomPositions) {
  int compared = 0;
  for (const RandomPosition &position : RandomGamePositions(2026, 250, 60)) {
    SCOPED_TRACE(position.fen);
    Use(position.fen, position.sideToMove);
    const std::string before = ToFen(*board, position.sideToMove);
    for (int32_t r = 0; r < kBoardSize; ++r) {
      for (int32_t c = 0; c < kBoardSize; ++c) {
        if (!board->HoldsPieceOfSide(r, c, player->side)) continue;
        const uint64_t shown = CHumanPlayer::AcceptedDestinations(*board, r, c, player->side);
        uint64_t clicked = 0;
        for (int32_t index = 0; index < kSquareCount; ++index) {
          player->selectedRow = r;
          player->selectedCol = c;
          player->movePending = 0;
          Click(SquareName(index / 8, index % 8));
          if (player->movePending == 1) clicked |= uint64_t{1} << index;
        }
        ASSERT_EQ(SquaresOf(shown), SquaresOf(clicked)) << SquareName(r, c);
        ++compared;
      }
    }
    player->movePending = 0;
    ASSERT_EQ(ToFen(*board, position.sideToMove), before) << "nothing was moved";
  }
  EXPECT_GT(compared, 2000);
}

TEST_F(HumanPlayer, SelectsOnTheFirstFrameAndMarksFromTheSecond) {
  Use(kStartFen, White);
  EXPECT_FALSE(Click("e2"));
  EXPECT_EQ(SquareName(player->selectedRow, player->selectedCol), "e2");
  EXPECT_EQ(MarkedSquares(*board), "");
  EXPECT_FALSE(Click("e2"));
  EXPECT_EQ(MarkedSquares(*board), "e2");
  // A click on another own piece moves the selection; the button up changes nothing.
  EXPECT_FALSE(Click("g1"));
  EXPECT_FALSE(Idle());
  EXPECT_EQ(MarkedSquares(*board), "e2");
  EXPECT_FALSE(Click("a8")); // not a destination of g1: nothing happens, the selection stays
  EXPECT_EQ(MarkedSquares(*board), "g1");
  EXPECT_EQ(player->movePending, 0);
}

TEST_F(HumanPlayer, CarriesOutAnAcceptedMoveAndClearsTheMarks) {
  Use(kStartFen, White);
  Click("e2");
  Click("e2");
  EXPECT_FALSE(Click("e4"));
  EXPECT_EQ(player->movePending, 1);
  EXPECT_EQ(Describe(player->pendingMove), "e2e4 [7 7]");
  // While the move runs, clicks are ignored.
  EXPECT_FALSE(Click("d2"));
  EXPECT_EQ(SquareName(player->selectedRow, player->selectedCol), "e2");
  EXPECT_GT(RunMove(), 0);
  EXPECT_EQ(PieceOn("e4"), "WP");
  EXPECT_EQ(PieceOn("e2"), "-");
  EXPECT_EQ(MarkedSquares(*board), "");
  EXPECT_EQ(player->movePending, 0);
  EXPECT_FALSE(Idle()); // completion is reported once
}

TEST_F(HumanPlayer, RefusesAMoveThatLeavesTheKingAttacked) {
  // The bishop on e2 is pinned by the rook on e7.
  Use("4k3/4r3/8/8/8/8/4B3/4K3 w - - 0 1", White);
  Click("e2");
  EXPECT_FALSE(Click("d3"));
  EXPECT_EQ(player->movePending, 0);
  EXPECT_EQ(SquareName(player->selectedRow, player->selectedCol), "e2");
  // The king itself may step aside.
  Click("e1");
  Click("d1");
  EXPECT_EQ(player->movePending, 1);
}

TEST_F(HumanPlayer, SquareZeroCountsAsSelectedBeforeAnyPick) {
  // Square (0, 0) is h8: Black's rook there moves without being picked first.
  Use("7r/8/8/8/8/8/8/K6k b - - 0 1", Black);
  EXPECT_FALSE(Click("h5"));
  EXPECT_EQ(player->movePending, 1);
  EXPECT_GT(RunMove(), 0);
  EXPECT_EQ(PieceOn("h5"), "BR");
}

TEST_F(HumanPlayer, CastlesByClickingTheKingsDestination) {
  Use("4k3/8/8/8/8/8/8/4K2R w K - 0 1", White);
  Click("e1");
  Click("g1");
  ASSERT_EQ(player->movePending, 1);
  EXPECT_EQ(Describe(player->pendingMove), "e1g1 castling");
  EXPECT_EQ(RunMove(), 1);
  EXPECT_EQ(PieceOn("g1"), "WK");
  EXPECT_EQ(PieceOn("f1"), "WR");
}

TEST_F(HumanPlayer, AStalematedSideCannotStartAnyMove) {
  // White has a king and a blocked pawn and no legal move; the match goes on, standing still.
  Use("7k/8/8/8/7p/7P/5q2/7K w - - 0 1", White);
  for (const char *own : {"h1", "h3"}) {
    for (int32_t r = 0; r < kBoardSize; ++r) {
      for (int32_t c = 0; c < kBoardSize; ++c) {
        Click(own);
        Click(SquareName(r, c));
        ASSERT_EQ(player->movePending, 0) << own << " to " << SquareName(r, c);
      }
    }
  }
}

} // namespace

namespace {

// A square chosen by the keyboard (ClickSquare) does exactly what a click on it does: the same
// pick, the same move started or refused, the same marks. Each sequence runs twice on fresh
// boards, once clicked and once by square, and the two must agree after every step.
TEST_F(HumanPlayer, ASquareChosenByKeyIsTheSameAsAClickOnIt) {
  const struct {
    const char *name;
    const char *fen;
    Side side;
    std::vector<std::string> squares;
    const char *started; // the move started by the last square, "" for none
  } cases[] = {
      {"plain", kStartFen, White, {"e2", "e4"}, "e2e4 [7 7]"},
      {"picked again", kStartFen, White, {"e2", "d2", "d4"}, "d2d4 [7 7]"},
      {"castling", "4k3/8/8/8/8/8/8/4K2R w K - 0 1", White, {"e1", "g1"}, "e1g1 castling"},
      {"refused: pinned", "4k3/4r3/8/8/8/8/4B3/4K3 w - - 0 1", White, {"e2", "d3"}, ""},
      {"refused: the other side's piece", kStartFen, White, {"e7", "e5"}, ""},
      {"black", "4k3/4p3/8/8/8/8/8/4K3 b - - 0 1", Black, {"e7", "e5"}, "e7e5 [3 3]"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    Use(c.fen, c.side);
    std::vector<std::string> byClick;
    for (const std::string &square : c.squares) {
      Click(square);
      byClick.push_back(SquareName(player->selectedRow, player->selectedCol) + "/" + MarkedSquares(*board) +
                        "/" + std::to_string(player->picked) + std::to_string(player->movePending));
    }
    const std::string clickedMove = player->movePending ? Describe(player->pendingMove) : "";

    Use(c.fen, c.side);
    for (size_t i = 0; i < c.squares.size(); ++i) {
      const FenSquare s = At(c.squares[i]);
      const bool started = player->ClickSquare(*board, s.row, s.column);
      EXPECT_EQ(started, player->movePending == 1);
      EXPECT_EQ(SquareName(player->selectedRow, player->selectedCol) + "/" + MarkedSquares(*board) + "/" +
                    std::to_string(player->picked) + std::to_string(player->movePending),
                byClick[i])
          << c.squares[i];
    }
    EXPECT_EQ(player->movePending ? Describe(player->pendingMove) : "", clickedMove);
    EXPECT_EQ(clickedMove, c.started);
  }
}

// Escape lets the picked piece go: the next square picks anew instead of moving it; a square off
// the board picks nothing; nothing is let go or started while a move is under way.
TEST_F(HumanPlayer, LettingGoDropsThePickButNotAMoveUnderWay) {
  Use(kStartFen, White);
  const FenSquare e2 = At("e2"), e4 = At("e4");
  player->ClickSquare(*board, e2.row, e2.column);
  ASSERT_EQ(player->picked, 1);
  player->LetGo(*board);
  EXPECT_EQ(player->picked, 0);
  EXPECT_FALSE(player->ClickSquare(*board, e4.row, e4.column));
  EXPECT_EQ(player->movePending, 0);
  EXPECT_FALSE(player->ClickSquare(*board, kNoSquare, kNoSquare));
  EXPECT_FALSE(player->ClickSquare(*board, 8, 0));

  player->ClickSquare(*board, e2.row, e2.column);
  ASSERT_TRUE(player->ClickSquare(*board, e4.row, e4.column));
  player->LetGo(*board); // the move goes on
  EXPECT_EQ(player->movePending, 1);
  EXPECT_GT(RunMove(), 0);
  EXPECT_EQ(PieceOn("e4"), "WP");
}

} // namespace
