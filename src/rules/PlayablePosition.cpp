/*
 * Judges a position in two stages. HasPlayablePlacement checks the piece list alone. A board is
 * then needed so that LeavesMoverSafe can ask IsInCheck about the side that has just moved. The
 * list overload builds that board from the pieces. The board overload turns its board into a list
 * with PlacedPieces so that the same placement checks apply. Refuse fills the reason only when a
 * string is given.
 */
#include "rules/PlayablePosition.h"

#include "rules/CChessBoard.h"
#include "rules/CPiece.h"
#include "rules/CheckRules.h"

#include <cstdlib>

namespace {

constexpr int kMostPiecesOfASide = 16;

const char *SideName(Side side) { return side == White ? "White" : "Black"; }

// The row a side's pieces start on behind its pawns, which its pawns can never stand on.
constexpr int32_t OwnBackRow(Side side) { return side == White ? kBoardSize - 1 : 0; }

bool Refuse(std::string *why, const std::string &text) {
  if (why) *why = text;
  return false;
}

// The placement checks that need no board: kings, counts, pawns on their own back row, kings side by
// side.
bool HasPlayablePlacement(const std::vector<SPlacedPiece> &pieces, std::string *why) {
  // Both arrays are indexed by Side, one slot per side.
  int kings[2] = {0, 0}, count[2] = {0, 0};
  const SPlacedPiece *king[2] = {nullptr, nullptr};
  bool pawnOnOwnBackRow = false;
  for (const SPlacedPiece &piece : pieces) {
    ++count[piece.side];
    if (piece.kind == King) {
      ++kings[piece.side];
      king[piece.side] = &piece;
    }
    if (piece.kind == Pawn && piece.row == OwnBackRow(piece.side)) pawnOnOwnBackRow = true;
  }
  for (const Side side : {White, Black}) {
    // Checks run in a fixed order, and the reason names the first failure. With no kings at all,
    // the reason is "White has no king".
    if (kings[side] == 0) return Refuse(why, std::string(SideName(side)) + " has no king");
    if (kings[side] > 1) return Refuse(why, std::string(SideName(side)) + " has more than one king");
  }
  for (const Side side : {White, Black})
    if (count[side] > kMostPiecesOfASide)
      return Refuse(why, std::string(SideName(side)) + " has more than 16 pieces");
  if (pawnOnOwnBackRow) return Refuse(why, "a pawn stands on its own side's back row");
  // Both king pointers are set here, because every side has exactly one king by this point. Kings
  // at (0,4) and (1,5) differ by 1 and 1 and are refused; kings at (0,4) and (2,4) pass.
  if (std::abs(king[White]->row - king[Black]->row) <= 1 &&
      std::abs(king[White]->column - king[Black]->column) <= 1)
    return Refuse(why, "the two kings stand side by side");
  return true;
}

// The side that has just moved never leaves its own king attacked.
bool LeavesMoverSafe(const CChessBoard &board, Side sideToMove, std::string *why) {
  // If the side that just moved is in check, the side to move could take its king.
  const Side mover = sideToMove == White ? Black : White;
  if (IsInCheck(board, mover))
    return Refuse(why, std::string(SideName(mover)) + "'s king is in check with " + SideName(sideToMove) +
                           " to move");
  return true;
}

std::vector<SPlacedPiece> PlacedPieces(const CChessBoard &board) {
  std::vector<SPlacedPiece> pieces;
  for (int32_t row = 0; row < kBoardSize; ++row)
    for (int32_t column = 0; column < kBoardSize; ++column)
      if (const CPiece *piece = board.PieceAt(row, column))
        pieces.push_back({row, column, piece->side, piece->kind});
  return pieces;
}

} // namespace

bool IsPlayablePosition(const std::vector<SPlacedPiece> &pieces, Side sideToMove, std::string *why) {
  if (!HasPlayablePlacement(pieces, why)) return false;
  CChessBoard board;
  for (const SPlacedPiece &placed : pieces) {
    // A piece that is off the board, or on a square already filled by an earlier entry, is skipped
    // without a reason.
    if (!IsOnBoardSquare(placed.row, placed.column) || board.PieceAt(placed.row, placed.column)) continue;
    CPiece *piece = CreatePiece(placed.kind).release();
    piece->side = placed.side;
    // Directions match OwnBackRow: White heads for row 0, so its back row is 7.
    piece->direction = placed.side == White ? kTowardRow0 : kTowardRow7;
    piece->neverMoved = 0;
    board.PlacePiece(placed.row, placed.column, piece);
  }
  return LeavesMoverSafe(board, sideToMove, why);
}

bool IsPlayablePosition(const CChessBoard &board, Side sideToMove, std::string *why) {
  // When placement fails, the check test never runs, so `why` keeps the placement reason.
  return HasPlayablePlacement(PlacedPieces(board), why) && LeavesMoverSafe(board, sideToMove, why);
}
