// What a match of this game can produce, and so what a saved game or a position given to the
// engine command may hold: each side has exactly one king and at most 16 pieces, no pawn stands on
// its own side's back row (White's row 7, Black's row 0; a pawn on the row it is heading for, waiting
// for its promotion choice, is fine), and the two kings do not stand side by side. Anything a real
// match can reach passes, a king in check included: the test is deliberately no stricter than that.
#pragma once

#include "rules/ChessTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class CChessBoard;

struct SPlacedPiece {
  int32_t row;
  int32_t column;
  Side side;
  PieceKind kind;
};

// False, with a short reason ("White has no king"), for a position no match can produce. The pieces
// stand on distinct squares of the board.
bool IsPlayablePosition(const std::vector<SPlacedPiece> &pieces, std::string *why = nullptr);
bool IsPlayablePosition(const CChessBoard &board, std::string *why = nullptr);
