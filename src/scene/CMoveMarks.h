// The last move as the board shows it: the square it left and the square it reached. The game
// screen owns one, sets it when a move has finished sliding and clears it for a new or resumed
// match; it is a plain value, so whatever keeps positions (a take-back) can keep it too.
#pragma once

#include "rules/ChessTypes.h"

#include <cstdint>

class CMoveMarks {
public:
  // Marks the two squares (the king's two for castling); squares off the board mark nothing.
  void Set(int32_t fromRow, int32_t fromCol, int32_t toRow, int32_t toCol);
  void Clear();
  // Whether a move is marked.
  bool Has() const { return fromRow != kNoSquare; }
  // Whether the square is one of the two marked ones.
  bool Marks(int32_t row, int32_t column) const;

  int32_t FromRow() const { return fromRow; }
  int32_t FromCol() const { return fromCol; }
  int32_t ToRow() const { return toRow; }
  int32_t ToCol() const { return toCol; }

  bool operator==(const CMoveMarks &other) const {
    return fromRow == other.fromRow && fromCol == other.fromCol && toRow == other.toRow &&
           toCol == other.toCol;
  }
  bool operator!=(const CMoveMarks &other) const { return !(*this == other); }

private:
  int32_t fromRow = kNoSquare;
  int32_t fromCol = kNoSquare;
  int32_t toRow = kNoSquare;
  int32_t toCol = kNoSquare;
};
