// One move as a match's record keeps it: the square it starts from, the square it lands on and, for
// a pawn reaching its last row, the piece it became. The rest (which path, whether it castles, what
// it captures, in passing or not) follows from the position it is played in, under the game's rules:
// a move is legal when the piece generates it and it leaves its own king unattacked (castling is
// tested by the king's destination alone, so a king may castle through attacked squares); any piece
// that lands on the square behind the other side's pawn that has just advanced two squares takes it.
#pragma once

#include "rules/ChessTypes.h"

#include <cstdint>
#include <vector>

class CChessBoard;
class CMovePath;

class CRecordedMove {
public:
  // `promotion` of a move that promotes nothing, or of a pawn left waiting on its last row.
  static constexpr int8_t kNoPromotion = -1;

  CRecordedMove() = default;
  CRecordedMove(int32_t fromRow, int32_t fromCol, int32_t toRow, int32_t toCol,
                int8_t promoteTo = kNoPromotion);

  // Every legal move of `side`, pieces in board order, each piece's paths as generated; moves that
  // reach a pawn's last row appear once, without a promotion.
  static std::vector<CRecordedMove> LegalMoves(CChessBoard &board, Side side);

  // The generated path of this move for the piece on its start square, which must belong to `side`
  // and leave `side`'s king unattacked; false otherwise.
  bool FindPath(CChessBoard &board, Side side, CMovePath &path) const;
  bool IsLegal(CChessBoard &board, Side side) const;
  // Whether the move takes a piece: one on its landing square, or one taken in passing.
  bool Captures(const CChessBoard &board) const;
  // Whether the piece moving is a pawn that lands on its last row.
  bool ReachesLastRow(const CChessBoard &board) const;
  // Carries the move out as play does when it is legal for `side` (a promotion is taken only by a
  // pawn reaching its last row, and only as a queen, rook, bishop or knight): the piece loses its
  // never-moved mark, takes in passing, castles with its rook and leaves the passed-pawn record as a
  // completed move in play leaves it; the new piece of a promotion is made as the promotion choice
  // makes it. False, with the board unchanged, for a move that is not legal.
  bool Play(CChessBoard &board, Side side) const;

  bool operator==(const CRecordedMove &other) const;
  bool operator!=(const CRecordedMove &other) const { return !(*this == other); }

  int8_t fromRow = 0;
  int8_t fromCol = 0;
  int8_t toRow = 0;
  int8_t toCol = 0;
  int8_t promotion = kNoPromotion;
};

// Whether two boards hold the same pieces (kind and side) on the same squares.
bool SamePlacement(const CChessBoard &a, const CChessBoard &b);
// Makes `to` hold the position of `from`: every piece (kind, side, pawn direction, never-moved mark)
// at rest on its square, and the passed-pawn record. Screen positions are `to`'s own.
void CopyPosition(const CChessBoard &from, CChessBoard &to);
