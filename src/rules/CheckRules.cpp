/*
 * Answers check and legality questions by generating each piece's moves and looking only at where
 * they land. IsInCheck scans for the king, then asks whether any opposing generated path ends on
 * its square. LeavesKingSafe wraps that test in a CTentativeMove, which swaps piece pointers and
 * swaps them back when it goes out of scope, so the board is unchanged afterwards. HasLegalMove,
 * HasNoEscape and FindFirstMove are built on these two.
 */
#include "rules/CheckRules.h"

#include "rules/CChessBoard.h"
#include "rules/CPiece.h"

#include <initializer_list>

namespace {

void FindKing(const CChessBoard &board, Side side, int32_t &kingRow, int32_t &kingCol) {
  kingRow = 0;
  kingCol = 0;
  // The scan never stops early, so when there are two kings of a side the later one in row-major
  // order is the one tested.
  for (int32_t r = 0; r < kBoardSize; ++r) {
    for (int32_t c = 0; c < kBoardSize; ++c) {
      const CPiece *piece = board.PieceAt(r, c);
      if (piece && piece->kind == King && piece->side == side) {
        kingRow = r;
        kingCol = c;
      }
    }
  }
}

bool HasPieceBesidesKing(const CChessBoard &board, Side side) {
  for (const CBoardSquare &square : board.squares) {
    if (square.piece && square.piece->side == side && square.piece->kind != King) return true;
  }
  return false;
}

} // namespace

bool IsInCheck(const CChessBoard &board, Side side) {
  int32_t kingRow, kingCol;
  FindKing(board, side, kingRow, kingCol);
  CMoveList moves;
  for (const CBoardSquare &square : board.squares) {
    CPiece *piece = square.piece;
    if (!piece || piece->side == side) continue;
    piece->GenerateMoves(board, moves);
    for (const CMovePath &path : moves) {
      if (path.destRow == kingRow && path.destCol == kingCol) return true;
    }
  }
  return false;
}

bool HasNoEscape(CChessBoard &board, Side side) {
  // The short-circuit skips the whole move search for a side that keeps another piece and is not
  // in check. For example, king and rook not in check returns false at once, while a bare king
  // goes on to the legality search.
  if (HasPieceBesidesKing(board, side) && !IsInCheck(board, side)) return false;
  return !HasLegalMove(board, side);
}

bool HasLegalMove(CChessBoard &board, Side side) {
  CMoveList moves;
  for (int32_t r = 0; r < kBoardSize; ++r) {
    for (int32_t c = 0; c < kBoardSize; ++c) {
      CPiece *piece = board.PieceAt(r, c);
      if (!piece || piece->side != side) continue;
      piece->GenerateMoves(board, moves);
      for (const CMovePath &path : moves) {
        // Returns at the first path that keeps the king safe, so only a side with no legal move
        // pays for testing every path.
        if (LeavesKingSafe(board, r, c, path.destRow, path.destCol, side)) return true;
      }
    }
  }
  return false;
}

CTentativeMove::CTentativeMove(CChessBoard &board, int32_t fromRow, int32_t fromCol, int32_t toRow,
                               int32_t toCol)
    : board_(board), fromRow_(fromRow), fromCol_(fromCol), toRow_(toRow), toCol_(toCol) {
  // An off-board square or a null move leaves made_ false, so the destructor touches nothing.
  if (!board.IsOnBoard(fromRow, fromCol) || !board.IsOnBoard(toRow, toCol)) return;
  if (fromRow == toRow && fromCol == toCol) return;
  CBoardSquare &from = board.Square(fromRow, fromCol);
  CBoardSquare &to = board.Square(toRow, toCol);
  // When `from` is empty, moved_ is null and the destination is emptied for the object's lifetime.
  moved_ = from.piece;
  displaced_ = to.piece;
  from.piece = nullptr;
  to.piece = moved_;
  made_ = true;
}

CTentativeMove::~CTentativeMove() {
  if (!made_) return;
  board_.Square(toRow_, toCol_).piece = displaced_;
  board_.Square(fromRow_, fromCol_).piece = moved_;
}

bool LeavesKingSafe(CChessBoard &board, int32_t fromRow, int32_t fromCol, int32_t toRow, int32_t toCol,
                    Side side) {
  // The result is computed while the swap is in place; the destructor restores the board before
  // the caller sees it.
  CTentativeMove tentative(board, fromRow, fromCol, toRow, toCol);
  return !IsInCheck(board, side);
}

bool FindFirstMove(CChessBoard &board, Side side, const MoveTest &accepts, int32_t &row, int32_t &column,
                   CMovePath &path) {
  CMoveList moves;
  // Every piece's moves are generated twice: the first pass skips paths whose castling is exactly
  // 1, and the second takes only those.
  for (const bool castling : {false, true}) {
    for (int32_t r = 0; r < kBoardSize; ++r) {
      for (int32_t c = 0; c < kBoardSize; ++c) {
        CPiece *piece = board.PieceAt(r, c);
        if (!piece || piece->side != side) continue;
        piece->GenerateMoves(board, moves);
        for (const CMovePath &candidate : moves) {
          if ((candidate.castling == 1) != castling || !accepts(r, c, candidate)) continue;
          row = r;
          column = c;
          // The path is copied because `moves` is local and does not outlive the call.
          path.CopyFrom(candidate);
          return true;
        }
      }
    }
  }
  return false;
}
