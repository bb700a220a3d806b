/*
 * Checks CChessBoard's set-up, screen layout, half turn and square helpers, then CMovePath's
 * walking and copying and CPiece::Locate. The screen values in these tests fit screenX = 45 + 45 *
 * row + 47 * column and screenY = 292 + 22 * row - 23 * column before any shift, and a piece is
 * drawn 12 px right of and 54 px above its square's point. Rows and columns count from h8, so e1
 * is (7, 3).
 */
#include "TestPositions.h"
#include "rules/CChessBoard.h"
#include "rules/CMovePath.h"
#include "rules/CPiece.h"

#include <gtest/gtest.h>

// A default board has no pieces, all screen points at zero and no marks, and -1 in both
// passed-pawn fields stands for no record.
TEST(Board, FreshBoardIsEmptyUnmarkedAtOriginWithNoPassedPawn) {
  CChessBoard board;
  for (const CBoardSquare &square : board.squares) {
    EXPECT_EQ(square.piece, nullptr);
    EXPECT_EQ(square.screenX, 0);
    EXPECT_EQ(square.screenY, 0);
    EXPECT_EQ(square.marked, 0);
  }
  EXPECT_EQ(board.passedPawnRow, -1);
  EXPECT_EQ(board.passedPawnCol, -1);
  // The board's tables hold (column change, row change): code 0 is (-1, +1) in (row, column).
  EXPECT_EQ(board.stepTable[0].column, 1);
  EXPECT_EQ(board.stepTable[0].row, -1);
  // Entry 2 of the knight table, in the same (column, row) order, is one column and two rows.
  EXPECT_EQ(board.knightTable[2].column, 1);
  EXPECT_EQ(board.knightTable[2].row, 2);
}

TEST(Board, StartingPositionPlacesBothSidesAndScreenPositions) {
  CChessBoard board;
  // With true, White fills rows 6 and 7 and Black rows 0 and 1.
  board.SetUpStartingPosition(true);
  struct Expect {
    int row, column;
    PieceKind kind;
    Side side;
  };
  for (const Expect &e : {Expect{7, 3, King, White}, Expect{7, 4, Queen, White}, Expect{0, 3, King, Black},
                          Expect{0, 4, Queen, Black}, Expect{7, 0, Rook, White}, Expect{0, 6, Knight, Black},
                          Expect{6, 5, Pawn, White}, Expect{1, 2, Pawn, Black}}) {
    const CPiece *piece = board.PieceAt(e.row, e.column);
    ASSERT_NE(piece, nullptr) << e.row << "," << e.column;
    EXPECT_EQ(piece->kind, e.kind);
    EXPECT_EQ(piece->side, e.side);
    // Here direction follows the side only because White starts on the near rows; the next test
    // shows it really follows the rows.
    EXPECT_EQ(piece->direction, e.side == White ? 0 : 1);
    EXPECT_EQ(piece->neverMoved, 1);
  }
  int pieces = 0;
  for (const CBoardSquare &square : board.squares)
    pieces += square.piece != nullptr;
  // Sixteen pieces a side and nothing else.
  EXPECT_EQ(pieces, 32);

  EXPECT_EQ(board.Square(7, 0).screenX, 360);
  EXPECT_EQ(board.Square(7, 0).screenY, 446);
  // 372 = 360 + 12 and 392 = 446 - 54, the fixed offset of a piece from its square.
  EXPECT_EQ(board.PieceAt(7, 0)->screenX, 372);
  EXPECT_EQ(board.PieceAt(7, 0)->screenY, 392);
  EXPECT_EQ(board.Square(0, 0).screenX, 45);
  EXPECT_EQ(board.Square(0, 0).screenY, 292);
}

TEST(Board, FarWhiteExchangesSidesButDirectionsStayWithTheRows) {
  CChessBoard board;
  board.SetUpStartingPosition(false);
  // With false the sides swap rows, but direction stays 0 on rows 6 and 7 and 1 on rows 0 and 1.
  EXPECT_EQ(board.PieceAt(7, 3)->side, Black);
  EXPECT_EQ(board.PieceAt(7, 3)->direction, 0);
  EXPECT_EQ(board.PieceAt(0, 3)->side, White);
  EXPECT_EQ(board.PieceAt(0, 3)->direction, 1);
}

TEST(Board, SetUpAndRemoveLeaveMarksAndPassedPawnAlone) {
  CChessBoard board;
  board.Square(2, 5).marked = 1;
  board.passedPawnRow = 4;
  board.passedPawnCol = 4;
  // Set-up and removal touch only the pieces and the screen points, so a mark or passed-pawn
  // record made earlier survives both.
  board.SetUpStartingPosition(true);
  board.RemoveAllPieces();
  EXPECT_EQ(board.Square(2, 5).marked, 1);
  EXPECT_EQ(board.passedPawnRow, 4);
  EXPECT_EQ(board.passedPawnCol, 4);
  for (const CBoardSquare &square : board.squares)
    EXPECT_EQ(square.piece, nullptr);
  EXPECT_EQ(board.Square(0, 0).screenX, 45); // positions recomputed
}

TEST(Board, ShiftMovesSquaresAndPiecesButNotTheOrigin) {
  CChessBoard board;
  board.SetUpStartingPosition(true);
  // The shift is added to every square and piece point: 360 + 10 = 370, 446 - 5 = 441, and the
  // piece's 372 and 392 become 382 and 387.
  EXPECT_TRUE(board.ShiftOnScreen(10, -5));
  EXPECT_EQ(board.Square(7, 0).screenX, 370);
  EXPECT_EQ(board.Square(7, 0).screenY, 441);
  EXPECT_EQ(board.PieceAt(7, 0)->screenX, 382);
  EXPECT_EQ(board.PieceAt(7, 0)->screenY, 387);
  EXPECT_EQ(board.Square(3, 4).screenX, 45 + 45 * 3 + 47 * 4 + 10); // an empty square moves too
  // The shift is stored in the points themselves; originX and originY stay at zero.
  EXPECT_EQ(board.originX, 0);
  EXPECT_EQ(board.originY, 0);
}

// Turned half round, square (row, column) is drawn where (7 - row, 7 - column) is drawn unturned:
// Black's back row comes to the near edge of the diamond. A scene's shift, given before or after
// the turn, moves the turned board just as the plain one.
TEST(Board, TurnedBoardDrawsEachSquareAtItsMirrorsPlaceWithTheScenesShift) {
  struct Place {
    int row, column;
    int plainX, plainY;   // not turned
    int turnedX, turnedY; // turned
  };
  // Each turned pair is the plain pair of the mirror square: (0, 0) turned takes (7, 7)'s plain
  // 689, 285.
  const Place places[] = {
      {0, 0, 45, 292, 689, 285},  // the left corner goes to the right
      {0, 7, 374, 131, 360, 446}, // the far corner to the near one
      {7, 0, 360, 446, 374, 131}, {7, 7, 689, 285, 45, 292},
      {6, 3, 456, 355, 278, 222}, // White's king's pawn (e2) to the far rows
      {1, 4, 278, 222, 456, 355}, // Black's queen's pawn (d7) to the near rows
  };
  for (int shift : {0, 60, -60}) { // Mist Mountain, the Dungeon, River Of Life
    for (bool shiftFirst : {true, false}) {
      SCOPED_TRACE(::testing::Message() << "shift " << shift << (shiftFirst ? " before" : " after"));
      CChessBoard board;
      board.SetUpStartingPosition(true);
      // Shifting before or after the turn must give the same points, so the two orders are both
      // tried.
      if (shiftFirst) board.ShiftOnScreen(0, shift);
      board.SetTurned(true);
      if (!shiftFirst) board.ShiftOnScreen(0, shift);
      EXPECT_TRUE(board.turned);
      for (const Place &p : places) {
        EXPECT_EQ(board.Square(p.row, p.column).screenX, p.turnedX) << p.row << "," << p.column;
        EXPECT_EQ(board.Square(p.row, p.column).screenY, p.turnedY + shift) << p.row << "," << p.column;
        // The pieces stand on their squares' new places.
        const CPiece *piece = board.PieceAt(p.row, p.column);
        if (piece) {
          EXPECT_EQ(piece->screenX, p.turnedX + 12);
          // The +12 and -54 piece offsets still hold on a turned board.
          EXPECT_EQ(piece->screenY, p.turnedY + shift - 54);
        }
      }
      // Turning back restores the plain places and keeps the shift.
      board.SetTurned(false);
      for (const Place &p : places) {
        EXPECT_EQ(board.Square(p.row, p.column).screenX, p.plainX);
        EXPECT_EQ(board.Square(p.row, p.column).screenY, p.plainY + shift);
      }
    }
  }
  // A board turned before it is set up keeps the turn: new positions are computed turned.
  CChessBoard board;
  board.SetTurned(true);
  // A turn set beforehand is kept by the set-up, so Black's rook on (0, 7) is drawn at plain (7,
  // 0)'s 360, 446.
  board.SetUpStartingPosition(true);
  EXPECT_EQ(board.Square(0, 7).screenX, 360);
  EXPECT_EQ(board.Square(0, 7).screenY, 446);
  EXPECT_EQ(board.PieceAt(0, 7)->kind, Rook);
  EXPECT_EQ(board.PieceAt(0, 7)->side, Black);
  int32_t row = 0, column = 0;
  // SquareAtPlace undoes the turn: asked for (7, 0) it answers (0, 7).
  board.SquareAtPlace(7, 0, row, column);
  EXPECT_EQ(row, 0);
  EXPECT_EQ(column, 7);
}

TEST(Board, ClearSquareDeletesOnlyThatPieceAndHoldsPieceOfSideAnswers) {
  CChessBoard board;
  board.SetUpStartingPosition(true);
  EXPECT_TRUE(board.HoldsPieceOfSide(6, 0, White));
  EXPECT_FALSE(board.HoldsPieceOfSide(6, 0, Black));
  board.ClearSquare(6, 0);
  EXPECT_FALSE(board.HoldsPieceOfSide(6, 0, White));
  EXPECT_FALSE(board.HoldsPieceOfSide(4, 4, White));  // empty
  // Off-board coordinates answer false rather than reading outside the squares.
  EXPECT_FALSE(board.HoldsPieceOfSide(-1, 9, White)); // off the board
  // ClearSquare on an off-board square does nothing.
  board.ClearSquare(8, 8);                            // harmless
  EXPECT_TRUE(CChessBoard::IsOnBoard(0, 7));
  EXPECT_FALSE(CChessBoard::IsOnBoard(0, 8));
  EXPECT_FALSE(CChessBoard::IsOnBoard(-1, 0));
}

TEST(MovePath, WalkAppliesStepsFromTheStart) {
  struct Case {
    std::vector<int> steps;
    int destRow, destCol;
  };
  // From (6, 4): no steps stay put; code 7 is one row up, so two give (4, 4); code 0 gives (5, 5);
  // code 2 is one row down and one column right, and Walk does not stop at the edge, so three
  // reach (9, 7).
  for (const Case &c : {Case{{}, 6, 4}, Case{{7, 7}, 4, 4}, Case{{0}, 5, 5}, Case{{2, 2, 2}, 9, 7}}) {
    CMovePath path;
    path.startRow = 6;
    path.startCol = 4;
    for (int step : c.steps)
      path.AppendStep(step);
    path.Walk();
    EXPECT_EQ(path.destRow, c.destRow);
    EXPECT_EQ(path.destCol, c.destCol);
  }
}

TEST(MovePath, CopyFromCopiesCastlingAndDestinationAndAFullPathStopsGrowing) {
  CMovePath castle;
  castle.castling = 1;
  castle.startRow = 7;
  castle.startCol = 3;
  castle.destRow = 7;
  castle.destCol = 5;
  CMovePath copy;
  copy.AppendStep(3);
  // CopyFrom also replaces the step list, so the step 3 appended before is gone.
  copy.CopyFrom(castle);
  EXPECT_EQ(copy.castling, 1);
  EXPECT_EQ(copy.stepCount, 0);
  EXPECT_EQ(copy.destRow, 7);
  EXPECT_EQ(copy.destCol, 5);

  CMovePath full;
  // Twenty appends leave stepCount at kMaxSteps: steps beyond the capacity are not counted.
  for (int i = 0; i < 20; ++i)
    full.AppendStep(1);
  EXPECT_EQ(full.stepCount, CMovePath::kMaxSteps);
}

TEST(Piece, LocateFindsItsSquareAndKeepsOldValuesOffTheBoard) {
  // The lone king on e1 stands on (7, 3).
  auto board = BoardFromFen("8/8/8/8/8/8/8/4K3 w - - 0 1");
  CPiece *king = board->PieceAt(7, 3);
  king->row = 0;
  king->column = 0;
  // Locate searches the board for this piece and overwrites the stale (0, 0).
  king->Locate(*board);
  EXPECT_EQ(king->row, 7);
  EXPECT_EQ(king->column, 3);

  CKnight loose;
  loose.row = 2;
  loose.column = 5;
  // A piece on no square is not found, so its old row and column stay.
  loose.Locate(*board);
  EXPECT_EQ(loose.row, 2);
  EXPECT_EQ(loose.column, 5);
}
