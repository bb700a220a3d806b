// A recorded move replayed by the rules must leave exactly the board that playing it leaves: the
// record is replayed to show earlier positions and to check a saved record against its game.
#include "CTestClock.h"
#include "TestPositions.h"
#include "players/CPlayer.h"
#include "rules/CPiece.h"
#include "rules/CRecordedMove.h"
#include "rules/CStepAnimator.h"
#include "rules/Fen.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Carries out moves the way a match does: step by step through the player's own move execution.
class CPlayedMoves : public CPlayer {
public:
  CPlayedMoves() : CPlayer(White, kTowardRow0, "Runner", Human) {}
  bool GetMove(CChessBoard &, CMouse &) override { return false; }

  bool Play(CChessBoard &board, CMovePath path, CTestClock &clock) {
    movePending = 1;
    for (int frame = 0; frame < 10000; ++frame) {
      if (ExecuteMoveStep(path, board)) return true;
      clock.Advance(10);
    }
    return false;
  }
};

// Every piece's kind, side, pawn direction and never-moved mark, and the passed-pawn record.
std::string Everything(const CChessBoard &board) {
  std::string text;
  for (const CBoardSquare &square : board.squares) {
    const CPiece *p = square.piece;
    text += p ? std::to_string(p->kind) + std::to_string(p->side) + std::to_string(p->direction) +
                    std::to_string(p->neverMoved) + " "
              : ". ";
  }
  return text + std::to_string(board.passedPawnRow) + "," + std::to_string(board.passedPawnCol);
}

// The promotion choice as the game screen makes it: a new piece of the pawn's side and direction.
void Promote(CChessBoard &board, int32_t row, int32_t column, PieceKind kind) {
  const CPiece *pawn = board.PieceAt(row, column);
  std::unique_ptr<CPiece> piece = CreatePiece(kind);
  piece->side = pawn->side;
  piece->direction = pawn->direction;
  board.ClearSquare(row, column);
  board.PlacePiece(row, column, piece.release());
}

} // namespace

TEST(RecordedMove, PlayLeavesTheBoardThatPlayingTheMoveInAMatchLeaves) {
  CStepAnimator::ResetAll();
  CTestClock clock{1000};
  CPlayedMoves runner;
  std::mt19937 rng(7);
  constexpr PieceKind kPromotions[] = {Queen, Rook, Bishop, Knight};
  int plies = 0;
  for (int game = 0; game < 40; ++game) {
    auto played = BoardFromFen(kStartFen);
    auto replayed = BoardFromFen(kStartFen);
    Side side = White;
    for (int ply = 0; ply < 80; ++ply) {
      const std::vector<CRecordedMove> legal = CRecordedMove::LegalMoves(*replayed, side);
      if (legal.empty()) break;
      CRecordedMove move = legal[rng() % legal.size()];
      if (move.ReachesLastRow(*replayed)) move.promotion = kPromotions[rng() % 4];
      CMovePath path;
      ASSERT_TRUE(move.FindPath(*played, side, path));
      ASSERT_TRUE(runner.Play(*played, path, clock));
      if (move.promotion != CRecordedMove::kNoPromotion)
        Promote(*played, move.toRow, move.toCol, static_cast<PieceKind>(move.promotion));
      ASSERT_TRUE(move.Play(*replayed, side));
      ASSERT_EQ(Everything(*replayed), Everything(*played))
          << "game " << game << " ply " << ply << " " << SquareName(move.fromRow, move.fromCol)
          << SquareName(move.toRow, move.toCol);
      side = Opponent(side);
      ++plies;
    }
  }
  EXPECT_GT(plies, 2000);
  CStepAnimator::ResetAll();
}

TEST(RecordedMove, RefusesMovesThatAreNotLegalAndLeavesTheBoardAlone) {
  auto board = BoardFromFen("4k3/8/8/8/8/8/8/1N2KN1q w - - 0 1");
  const std::string before = ToFen(*board, White);
  const CRecordedMove refused[] = {
      CRecordedMove(7, 2, 6, 4),        // the pinned knight on f1 to d2
      CRecordedMove(7, 6, 5, 6),        // b1 to b3, no knight's move
      CRecordedMove(0, 3, 1, 3),        // Black's king
      CRecordedMove(5, 5, 4, 5),        // an empty square
      CRecordedMove(7, 6, 6, 4, Queen), // a promotion where none is
      CRecordedMove(9, 9, 6, 4),        // off the board
      CRecordedMove(7, 6, -1, 4),
  };
  for (const CRecordedMove &move : refused) {
    EXPECT_FALSE(move.Play(*board, White)) << int(move.fromRow) << int(move.fromCol);
    EXPECT_EQ(ToFen(*board, White), before);
  }
  auto promotion = BoardFromFen("8/4P3/8/8/8/8/k7/4K3 w - - 0 1");
  EXPECT_FALSE(CRecordedMove(1, 3, 0, 3, King).Play(*promotion, White));
  EXPECT_FALSE(CRecordedMove(1, 3, 0, 3, Pawn).Play(*promotion, White));
  EXPECT_TRUE(CRecordedMove(1, 3, 0, 3, Rook).Play(*promotion, White));
  EXPECT_EQ(ToFen(*promotion, Black), "4R3/8/8/8/8/8/k7/4K3 b - - 0 1");
}
