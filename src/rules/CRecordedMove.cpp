/*
 * Represents a move as a start square, a landing square and an optional promotion, and tests and
 * applies it against the board's pieces. FindPath is the shared gate behind IsLegal and Play: it
 * asks the moving piece for its paths and keeps the one that lands on the target with the king
 * left safe. Play then updates the board in order: pieces moved or removed, then the passed-pawn
 * record, then a promoted piece in the pawn's place. CopyPosition and SamePlacement copy and
 * compare boards by the parts the rules read.
 */
#include "rules/CRecordedMove.h"

#include "rules/CChessBoard.h"
#include "rules/CMoveList.h"
#include "rules/CPiece.h"
#include "rules/CheckRules.h"

#include <initializer_list>
#include <memory>

namespace {

// The piece the game's capture in passing takes when a piece of `moverSide` lands on (row, column),
// or null: the pawn named by the board's passed-pawn record, of the other side, when the landing
// square is the one behind it as seen from its own advance.
const CPiece *TakenInPassing(const CChessBoard &board, Side moverSide, int32_t row, int32_t column) {
  const int32_t passedRow = board.passedPawnRow, passedCol = board.passedPawnCol;
  if (passedCol != column || !IsOnBoardSquare(passedRow, passedCol)) return nullptr;
  const CPiece *victim = board.PieceAt(passedRow, passedCol);
  if (!victim || victim->side == moverSide) return nullptr;
  // Example: a pawn advancing toward row 0 from row 6 to row 4 is recorded at row 4, so a capturer
  // landing on row 5 of that column takes it.
  const bool behind = (victim->direction == kTowardRow7 && passedRow - 1 == row) ||
                      (victim->direction == kTowardRow0 && passedRow + 1 == row);
  return behind ? victim : nullptr;
}

bool IsPromotionKind(int8_t kind) {
  return kind == Queen || kind == Rook || kind == Bishop || kind == Knight;
}

} // namespace

CRecordedMove::CRecordedMove(int32_t fromR, int32_t fromC, int32_t toR, int32_t toC, int8_t promoteTo)
    : fromRow(static_cast<int8_t>(fromR)), fromCol(static_cast<int8_t>(fromC)),
      toRow(static_cast<int8_t>(toR)), toCol(static_cast<int8_t>(toC)), promotion(promoteTo) {}

std::vector<CRecordedMove> CRecordedMove::LegalMoves(CChessBoard &board, Side side) {
  std::vector<CRecordedMove> legal;
  CMoveList paths;
  for (int32_t r = 0; r < kBoardSize; ++r) {
    for (int32_t c = 0; c < kBoardSize; ++c) {
      CPiece *piece = board.PieceAt(r, c);
      if (!piece || piece->side != side) continue;
      piece->GenerateMoves(board, paths);
      for (const CMovePath &path : paths) {
        // Destinations off the board are skipped before the king-safety test.
        if (!IsOnBoardSquare(path.destRow, path.destCol)) continue;
        if (LeavesKingSafe(board, r, c, path.destRow, path.destCol, side))
          legal.emplace_back(r, c, path.destRow, path.destCol);
      }
    }
  }
  return legal;
}

bool CRecordedMove::FindPath(CChessBoard &board, Side side, CMovePath &path) const {
  if (!IsOnBoardSquare(fromRow, fromCol) || !IsOnBoardSquare(toRow, toCol)) return false;
  CPiece *piece = board.PieceAt(fromRow, fromCol);
  if (!piece || piece->side != side) return false;
  CMoveList paths;
  piece->GenerateMoves(board, paths);
  // Only the first path to the landing square decides: if it leaves the king exposed, the result
  // is false and no other path is tried.
  for (const CMovePath &candidate : paths) {
    if (candidate.destRow != toRow || candidate.destCol != toCol) continue;
    if (!LeavesKingSafe(board, fromRow, fromCol, toRow, toCol, side)) return false;
    path.CopyFrom(candidate);
    return true;
  }
  return false;
}

bool CRecordedMove::IsLegal(CChessBoard &board, Side side) const {
  CMovePath path;
  return FindPath(board, side, path);
}

bool CRecordedMove::Captures(const CChessBoard &board) const {
  const CPiece *mover = board.PieceAt(fromRow, fromCol);
  if (!mover) return false;
  const CPiece *target = board.PieceAt(toRow, toCol);
  // Landing on an own piece is not a capture.
  if (target && target->side != mover->side) return true;
  return TakenInPassing(board, mover->side, toRow, toCol) != nullptr;
}

bool CRecordedMove::ReachesLastRow(const CChessBoard &board) const {
  const CPiece *mover = board.PieceAt(fromRow, fromCol);
  if (!mover || mover->kind != Pawn) return false;
  // The last row follows the pawn's direction, not its side, so it holds whichever side is near.
  return toRow == (mover->direction == kTowardRow0 ? 0 : kBoardSize - 1);
}

bool CRecordedMove::Play(CChessBoard &board, Side side) const {
  CMovePath path;
  // Everything that can refuse the move is checked before the board changes, so a false result
  // leaves the board untouched.
  if (!FindPath(board, side, path)) return false;
  // Read before MovePiece, while the pawn still stands on the start square.
  const bool promotes = ReachesLastRow(board);
  if (promotion != kNoPromotion && (!promotes || !IsPromotionKind(promotion))) return false;

  CPiece *piece = board.PieceAt(fromRow, fromCol);
  piece->neverMoved = 0;
  // Read before the passed-pawn record is overwritten below. The passing victim is removed from
  // its own square, since the landing square is empty.
  if (TakenInPassing(board, side, toRow, toCol)) {
    board.ClearSquare(board.passedPawnRow, board.passedPawnCol);
    board.passedPawnRow = kNoSquare;
    board.passedPawnCol = kNoSquare;
  }
  board.MovePiece(fromRow, fromCol, toRow, toCol);
  if (piece->kind == King && path.castling == 1) {
    const bool towardColumn7 = fromCol < toCol;
    // The rook comes from the corner on the king's side and lands beside the king on the inner
    // side; for example, a king moving from column 3 to 5 brings the rook from 7 to 4.
    board.MovePiece(fromRow, towardColumn7 ? 7 : 0, fromRow, towardColumn7 ? toCol - 1 : toCol + 1);
  } else if (piece->kind == Pawn) {
    // A two-square advance is open to capture in passing; a one-square advance leaves the record.
    if (path.stepCount > 1) {
      board.passedPawnRow = toRow;
      board.passedPawnCol = toCol;
    }
  } else if (piece->kind != Knight) {
    board.passedPawnRow = kNoSquare;
    board.passedPawnCol = kNoSquare;
  }

  // The pawn's side and direction are read before ClearSquare deletes it. A last-row pawn with no
  // promotion stays a pawn, waiting.
  if (promotion != kNoPromotion) {
    std::unique_ptr<CPiece> promoted = CreatePiece(static_cast<PieceKind>(promotion));
    promoted->side = piece->side;
    promoted->direction = piece->direction;
    board.ClearSquare(toRow, toCol);
    board.PlacePiece(toRow, toCol, promoted.release());
  }
  return true;
}

bool CRecordedMove::operator==(const CRecordedMove &other) const {
  return fromRow == other.fromRow && fromCol == other.fromCol && toRow == other.toRow &&
         toCol == other.toCol && promotion == other.promotion;
}

// Compares only kind and side on each square; neverMoved, the passed-pawn record and screen
// positions are ignored.
bool SamePlacement(const CChessBoard &a, const CChessBoard &b) {
  for (int32_t index = 0; index < kSquareCount; ++index) {
    const CPiece *p = a.squares[index].piece;
    const CPiece *q = b.squares[index].piece;
    if ((p == nullptr) != (q == nullptr)) return false;
    if (p && (p->kind != q->kind || p->side != q->side)) return false;
  }
  return true;
}

// Copies what the rules read, not the turned flag, the origin or screen positions. RemoveAllPieces
// first deletes the target's pieces, and each copy is anchored to the target's own squares.
void CopyPosition(const CChessBoard &from, CChessBoard &to) {
  to.RemoveAllPieces();
  for (int32_t r = 0; r < kBoardSize; ++r) {
    for (int32_t c = 0; c < kBoardSize; ++c) {
      const CPiece *piece = from.PieceAt(r, c);
      if (!piece) continue;
      std::unique_ptr<CPiece> copy = CreatePiece(piece->kind);
      copy->side = piece->side;
      copy->direction = piece->direction;
      copy->neverMoved = piece->neverMoved;
      copy->row = r;
      copy->column = c;
      to.PlacePiece(r, c, copy.release());
    }
  }
  to.passedPawnRow = from.passedPawnRow;
  to.passedPawnCol = from.passedPawnCol;
}
