#include "rules/Perft.h"

#include "rules/CChessBoard.h"
#include "rules/CPiece.h"
#include "rules/CheckRules.h"

#include <array>
#include <memory>

namespace {

// What a made move changed, so that it can be taken back exactly.
struct Undo {
  CPiece *moved = nullptr;
  CPiece *captured = nullptr;
  uint8_t neverMoved = 0;
  bool rookMoved = false;
  int32_t rookFromCol = 0;
  int32_t rookToCol = 0;
  // The passed-pawn record before the move, and the piece taken in passing with its square.
  int32_t passedPawnRow = kNoSquare;
  int32_t passedPawnCol = kNoSquare;
  CPiece *takenInPassing = nullptr;
  int32_t takenRow = kNoSquare;
  int32_t takenCol = kNoSquare;
};

// The game's capture in passing, as a move that lands on (destRow, destCol) makes it: the piece on
// the recorded square is taken when the move lands on the square behind it (behind as seen from its
// own advance) and it belongs to the other side.
void TakeInPassing(CChessBoard &board, const CPiece &mover, int32_t destRow, int32_t destCol, Undo &undo) {
  const int32_t row = board.passedPawnRow, column = board.passedPawnCol;
  if (column != destCol || !IsOnBoardSquare(row, column)) return;
  CPiece *victim = board.PieceAt(row, column);
  if (!victim || victim->side == mover.side) return;
  const bool behind = (victim->direction == kTowardRow7 && row - 1 == destRow) ||
                      (victim->direction == kTowardRow0 && row + 1 == destRow);
  if (!behind) return;
  undo.takenInPassing = victim;
  undo.takenRow = row;
  undo.takenCol = column;
  board.Square(row, column).piece = nullptr;
  board.passedPawnRow = kNoSquare;
  board.passedPawnCol = kNoSquare;
}

// The record after a completed move, as play keeps it: a pawn's two-square advance sets it, any
// other pawn move, a knight move and castling leave it, every other move clears it.
void UpdatePassedPawnRecord(CChessBoard &board, const CPiece &mover, const CMovePath &path, int32_t fromRow) {
  if (mover.kind == Pawn) {
    const int32_t rows = path.destRow > fromRow ? path.destRow - fromRow : fromRow - path.destRow;
    if (rows == 2) {
      board.passedPawnRow = path.destRow;
      board.passedPawnCol = path.destCol;
    }
    return;
  }
  if (mover.kind == Knight || path.castling == 1) return;
  board.passedPawnRow = kNoSquare;
  board.passedPawnCol = kNoSquare;
}

// Makes a move on the board by moving piece pointers only (nothing is deleted, screen positions
// stay): the moving piece loses its never-moved mark, and castling moves the rook as well.
Undo MakeMove(CChessBoard &board, const CMovePath &path, int32_t fromRow, int32_t fromCol,
              const PerftRules &rules) {
  Undo undo;
  CBoardSquare &from = board.Square(fromRow, fromCol);
  CBoardSquare &to = board.Square(path.destRow, path.destCol);
  undo.moved = from.piece;
  undo.passedPawnRow = board.passedPawnRow;
  undo.passedPawnCol = board.passedPawnCol;
  if (rules.capturesInPassing) TakeInPassing(board, *undo.moved, path.destRow, path.destCol, undo);
  undo.captured = to.piece;
  undo.neverMoved = undo.moved->neverMoved;
  if (rules.movesClearNeverMoved) undo.moved->neverMoved = 0;
  to.piece = undo.moved;
  from.piece = nullptr;
  if (path.castling == 1 && undo.moved->kind == King) {
    const bool towardColumn7 = fromCol < path.destCol;
    undo.rookFromCol = towardColumn7 ? 7 : 0;
    undo.rookToCol = towardColumn7 ? path.destCol - 1 : path.destCol + 1;
    CBoardSquare &rookFrom = board.Square(fromRow, undo.rookFromCol);
    CBoardSquare &rookTo = board.Square(fromRow, undo.rookToCol);
    if (rookFrom.piece && !rookTo.piece) {
      rookTo.piece = rookFrom.piece;
      rookFrom.piece = nullptr;
      undo.rookMoved = true;
    }
  }
  if (rules.capturesInPassing) UpdatePassedPawnRecord(board, *undo.moved, path, fromRow);
  return undo;
}

void UnmakeMove(CChessBoard &board, const CMovePath &path, int32_t fromRow, int32_t fromCol,
                const Undo &undo) {
  if (undo.rookMoved) {
    board.Square(fromRow, undo.rookFromCol).piece = board.Square(fromRow, undo.rookToCol).piece;
    board.Square(fromRow, undo.rookToCol).piece = nullptr;
  }
  board.Square(fromRow, fromCol).piece = undo.moved;
  board.Square(path.destRow, path.destCol).piece = undo.captured;
  undo.moved->neverMoved = undo.neverMoved;
  if (undo.takenInPassing) board.Square(undo.takenRow, undo.takenCol).piece = undo.takenInPassing;
  board.passedPawnRow = undo.passedPawnRow;
  board.passedPawnCol = undo.passedPawnCol;
}

constexpr std::array<PieceKind, 4> kPromotionKinds = {Queen, Rook, Bishop, Knight};

} // namespace

// The counts below a pawn's arrival on its last row, the pawn replaced by each kind in turn and put
// back afterwards.
static uint64_t PerftPromotions(CChessBoard &board, CPiece &pawn, const CMovePath &path, Side sideToMove,
                                int depth, const PerftRules &rules,
                                PerftBudget *budget) {
  uint64_t nodes = 0;
  CBoardSquare &square = board.Square(path.destRow, path.destCol);
  for (const PieceKind kind : kPromotionKinds) {
    std::unique_ptr<CPiece> promoted = CreatePiece(kind);
    promoted->side = pawn.side;
    promoted->direction = pawn.direction;
    square.piece = promoted.get();
    nodes += Perft(board, Opponent(sideToMove), depth - 1, rules, budget);
    square.piece = &pawn;
  }
  return nodes;
}

uint64_t Perft(CChessBoard &board, Side sideToMove, int depth, const PerftRules &rules,
                                PerftBudget *budget) {
  if (depth <= 0) return 1;
  uint64_t nodes = 0;
  for (int32_t r = 0; r < kBoardSize; ++r) {
    for (int32_t c = 0; c < kBoardSize; ++c) {
      CPiece *piece = board.PieceAt(r, c);
      if (!piece || piece->side != sideToMove) continue;
      CMoveList moves;
      piece->GenerateMoves(board, moves);
      for (const CMovePath &path : moves) {
        if (path.castling == 1 && !rules.castling) continue;
        if (!LeavesKingSafe(board, r, c, path.destRow, path.destCol, sideToMove)) continue;
        if (budget && !budget->Take()) return nodes;
        const bool promotes = rules.promotions && piece->kind == Pawn &&
                              path.destRow == (piece->direction == kTowardRow0 ? 0 : kBoardSize - 1);
        if (depth == 1) {
          nodes += promotes ? kPromotionKinds.size() : 1;
          continue;
        }
        const Undo undo = MakeMove(board, path, r, c, rules);
        if (promotes) {
          nodes += PerftPromotions(board, *piece, path, sideToMove, depth, rules, budget);
        } else {
          nodes += Perft(board, Opponent(sideToMove), depth - 1, rules, budget);
        }
        UnmakeMove(board, path, r, c, undo);
        if (budget && budget->exhausted) return nodes;
      }
    }
  }
  return nodes;
}
