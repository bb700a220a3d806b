/*
 * Keeps the board's squares and the pieces they own, and maps each square to a place on the
 * diamond drawn on screen. ComputeScreenPositions derives the positions from the origin and the
 * turned flag, and ShiftOnScreen and SetTurned then keep them in step. Each placement anchors the
 * piece to its square's current position, so squares must be positioned before pieces go on them.
 * Pieces enter through PlacePiece, leave ownership through TakePiece and are deleted by
 * ClearSquare, PlacePiece or DeleteAllPieces.
 */
#include "rules/CChessBoard.h"

#include "rules/CPiece.h"

#include <memory>
#include <utility>

namespace {

// Back-row kinds from column 0 to 7; both sides have the king on column 3.
constexpr PieceKind kBackRow[kBoardSize] = {Rook, Knight, Bishop, King, Queen, Bishop, Knight, Rook};

// Tile corner of a square: the board is a diamond with (0, 0) at the left, (0, 7) at the top,
// (7, 0) at the bottom and (7, 7) at the right.
constexpr int32_t kSquareX0 = 45, kSquareXPerRow = 45, kSquareXPerColumn = 47;
constexpr int32_t kSquareY0 = 292, kSquareYPerRow = 22, kSquareYPerColumn = -23;

} // namespace

CChessBoard::CChessBoard() {
  // Each board holds its own copy of the offset tables, which move generation reads from the
  // board.
  for (int i = 0; i < kStepCodeCount; ++i) {
    stepTable[i] = kStepOffsets[i];
    knightTable[i] = kKnightOffsets[i];
  }
}

CChessBoard::~CChessBoard() { DeleteAllPieces(); }

// Each square is nulled after its delete, so a later PlacePiece never deletes a freed piece.
void CChessBoard::DeleteAllPieces() {
  for (CBoardSquare &square : squares) {
    delete square.piece;
    square.piece = nullptr;
  }
}

// Recomputes from originX and originY, dropping any earlier shift, and does not move pieces;
// RemoveAllPieces runs it after deleting them all. Example: on a turned board, place (0, 0) holds
// square (7, 7), so that square takes the left corner.
void CChessBoard::ComputeScreenPositions() {
  for (int32_t placeRow = 0; placeRow < kBoardSize; ++placeRow) {
    for (int32_t placeColumn = 0; placeColumn < kBoardSize; ++placeColumn) {
      int32_t row = 0, column = 0;
      SquareAtPlace(placeRow, placeColumn, row, column);
      CBoardSquare &square = Square(row, column);
      square.screenX = originX + kSquareX0 + kSquareXPerRow * placeRow + kSquareXPerColumn * placeColumn;
      square.screenY = originY + kSquareY0 + kSquareYPerRow * placeRow + kSquareYPerColumn * placeColumn;
    }
  }
}

void CChessBoard::SquareAtPlace(int32_t placeRow, int32_t placeColumn, int32_t &row, int32_t &column) const {
  // The mapping is its own inverse: applied twice it gives the same place back, which is why it
  // serves both directions.
  row = turned ? kBoardSize - 1 - placeRow : placeRow;
  column = turned ? kBoardSize - 1 - placeColumn : placeColumn;
}

void CChessBoard::SetTurned(bool turnedOnScreen) {
  if (turned == turnedOnScreen) return;
  turned = turnedOnScreen;
  // The diamond is symmetric under the half turn: each square trades places with its mirror
  // square, which keeps whatever shift a scene has given the board.
  for (int32_t index = 0; index < kSquareCount / 2; ++index) {
    CBoardSquare &square = squares[index];
    CBoardSquare &mirror = squares[kSquareCount - 1 - index];
    std::swap(square.screenX, mirror.screenX);
    std::swap(square.screenY, mirror.screenY);
  }
  // Pieces are re-anchored to the new square positions, which drops any in-between screen position
  // a piece had.
  for (int32_t row = 0; row < kBoardSize; ++row) {
    for (int32_t column = 0; column < kBoardSize; ++column) {
      if (CPiece *piece = Square(row, column).piece) SetAnchor(*piece, row, column);
    }
  }
}

// RemoveAllPieces goes first so the screen positions are fresh before PlacePiece anchors each new
// piece to them.
void CChessBoard::SetUpStartingPosition(bool whiteNear) {
  RemoveAllPieces();
  const Side nearSide = whiteNear ? White : Black;
  const Side farSide = Opponent(nearSide);
  struct RowSetUp {
    int32_t row;
    Side side;
    uint8_t direction;
    bool pawns;
  };
  // The far side stands on rows 0 and 1 and advances toward row 7; the near side fills rows 6 and
  // 7 and advances toward row 0. Both back rows follow kBackRow by column, so both kings stand on
  // column 3.
  const RowSetUp rows[] = {
      {0, farSide, kTowardRow7, false},
      {1, farSide, kTowardRow7, true},
      {6, nearSide, kTowardRow0, true},
      {7, nearSide, kTowardRow0, false},
  };
  for (const RowSetUp &r : rows) {
    for (int32_t column = 0; column < kBoardSize; ++column) {
      std::unique_ptr<CPiece> piece = CreatePiece(r.pawns ? Pawn : kBackRow[column]);
      piece->side = r.side;
      piece->direction = r.direction;
      // release hands ownership to the board, which deletes the piece itself if the square is off
      // the board.
      PlacePiece(r.row, column, piece.release());
    }
  }
}

void CChessBoard::RemoveAllPieces() {
  DeleteAllPieces();
  ComputeScreenPositions();
}

void CChessBoard::ClearSquare(int32_t row, int32_t column) {
  if (!IsOnBoard(row, column)) return;
  CBoardSquare &square = Square(row, column);
  delete square.piece;
  square.piece = nullptr;
}

bool CChessBoard::ShiftOnScreen(int32_t dx, int32_t dy) {
  for (CBoardSquare &square : squares) {
    square.screenX += dx;
    square.screenY += dy;
    if (square.piece) {
      square.piece->screenX += dx;
      square.piece->screenY += dy;
    }
  }
  return true;
}

bool CChessBoard::HoldsPieceOfSide(int32_t row, int32_t column, Side side) const {
  const CPiece *piece = PieceAt(row, column);
  return piece && piece->side == side;
}

CPiece *CChessBoard::PieceAt(int32_t row, int32_t column) const {
  return IsOnBoard(row, column) ? Square(row, column).piece : nullptr;
}

bool CChessBoard::IsEmpty(int32_t row, int32_t column) const {
  return IsOnBoard(row, column) && !Square(row, column).piece;
}

bool CChessBoard::CanEnter(int32_t row, int32_t column, Side side) const {
  if (!IsOnBoard(row, column)) return false;
  const CPiece *piece = Square(row, column).piece;
  return !piece || piece->side != side;
}

void CChessBoard::PlacePiece(int32_t row, int32_t column, CPiece *piece) {
  // An off-board square still takes ownership: the piece is deleted, so the caller is never left
  // holding it.
  if (!IsOnBoard(row, column)) {
    delete piece;
    return;
  }
  CBoardSquare &square = Square(row, column);
  // Placing the piece already on the square must not delete it.
  if (square.piece != piece) delete square.piece;
  square.piece = piece;
  if (piece) SetAnchor(*piece, row, column);
}

CPiece *CChessBoard::TakePiece(int32_t row, int32_t column) {
  if (!IsOnBoard(row, column)) return nullptr;
  CBoardSquare &square = Square(row, column);
  CPiece *piece = square.piece;
  square.piece = nullptr;
  return piece;
}

void CChessBoard::MovePiece(int32_t fromRow, int32_t fromCol, int32_t toRow, int32_t toCol) {
  // Checking the destination before TakePiece keeps a lifted piece from being deleted by
  // PlacePiece's off-board branch. An off-board or empty start gives null, and nothing moves.
  if (!IsOnBoard(toRow, toCol) || (fromRow == toRow && fromCol == toCol)) return;
  CPiece *piece = TakePiece(fromRow, fromCol);
  if (piece) PlacePiece(toRow, toCol, piece);
}

// Uses the square's current position, shift and turn included, plus a fixed anchor offset.
void CChessBoard::SetAnchor(CPiece &piece, int32_t row, int32_t column) const {
  const CBoardSquare &square = Square(row, column);
  piece.screenX = square.screenX + kPieceAnchorDx;
  piece.screenY = square.screenY + kPieceAnchorDy;
}
