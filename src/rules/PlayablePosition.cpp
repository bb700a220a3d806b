#include "rules/PlayablePosition.h"

#include "rules/CChessBoard.h"
#include "rules/CPiece.h"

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

} // namespace

bool IsPlayablePosition(const std::vector<SPlacedPiece> &pieces, std::string *why) {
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
    if (kings[side] == 0) return Refuse(why, std::string(SideName(side)) + " has no king");
    if (kings[side] > 1) return Refuse(why, std::string(SideName(side)) + " has more than one king");
  }
  for (const Side side : {White, Black})
    if (count[side] > kMostPiecesOfASide)
      return Refuse(why, std::string(SideName(side)) + " has more than 16 pieces");
  if (pawnOnOwnBackRow) return Refuse(why, "a pawn stands on its own side's back row");
  if (std::abs(king[White]->row - king[Black]->row) <= 1 &&
      std::abs(king[White]->column - king[Black]->column) <= 1)
    return Refuse(why, "the two kings stand side by side");
  return true;
}

bool IsPlayablePosition(const CChessBoard &board, std::string *why) {
  std::vector<SPlacedPiece> pieces;
  for (int32_t row = 0; row < kBoardSize; ++row)
    for (int32_t column = 0; column < kBoardSize; ++column)
      if (const CPiece *piece = board.PieceAt(row, column))
        pieces.push_back({row, column, piece->side, piece->kind});
  return IsPlayablePosition(pieces, why);
}
