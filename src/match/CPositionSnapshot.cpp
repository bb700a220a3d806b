/*
 * Turns a board into a plain value of pieces by square, the passed-pawn record and the side to
 * move, rebuilds a board from such a value, and compares two values; clocks are ignored in the
 * comparison.
 */
#include "match/CPositionSnapshot.h"

#include "rules/CChessBoard.h"
#include "rules/CPiece.h"

#include <memory>

CPositionSnapshot CPositionSnapshot::Capture(const CChessBoard &board, uint8_t turn) {
  CPositionSnapshot snapshot;
  for (int i = 0; i < kSquareCount; ++i) {
    const CPiece *piece = board.squares[i].piece;
    // An empty square keeps its default kind, kEmpty.
    if (!piece) continue;
    SSquare &square = snapshot.squares[i];
    square.kind = static_cast<uint8_t>(piece->kind);
    square.side = piece->side;
    square.neverMoved = piece->neverMoved;
    square.direction = piece->direction;
  }
  snapshot.passedPawnRow = board.passedPawnRow;
  snapshot.passedPawnCol = board.passedPawnCol;
  snapshot.turn = turn;
  return snapshot;
}

void CPositionSnapshot::PlaceOnto(CChessBoard &board) const {
  for (int32_t row = 0; row < kBoardSize; ++row) {
    for (int32_t column = 0; column < kBoardSize; ++column) {
      // Each square is cleared first, so a square that is empty in the snapshot loses whatever
      // piece stood there.
      board.ClearSquare(row, column);
      board.Square(row, column).marked = 0;
      const SSquare &square = squares[SquareIndex(row, column)];
      // kEmpty, or any kind above Pawn, leaves the square empty.
      if (square.kind > Pawn) continue;
      std::unique_ptr<CPiece> piece = CreatePiece(static_cast<PieceKind>(square.kind));
      piece->side = static_cast<Side>(square.side);
      piece->neverMoved = square.neverMoved;
      piece->direction = square.direction;
      piece->row = row;
      piece->column = column;
      // release() hands the piece over to the board.
      board.PlacePiece(row, column, piece.release()); // at rest on its square
    }
  }
  board.passedPawnRow = passedPawnRow;
  board.passedPawnCol = passedPawnCol;
}

bool CPositionSnapshot::operator==(const CPositionSnapshot &other) const {
  for (int i = 0; i < kSquareCount; ++i) {
    const SSquare &a = squares[i];
    const SSquare &b = other.squares[i];
    if (a.kind != b.kind || a.side != b.side || a.neverMoved != b.neverMoved || a.direction != b.direction)
      return false;
  }
  // lastMove and recordLength count toward equality; clocks and clocksKnown do not.
  return passedPawnRow == other.passedPawnRow && passedPawnCol == other.passedPawnCol && turn == other.turn &&
         lastMove == other.lastMove && recordLength == other.recordLength;
}
