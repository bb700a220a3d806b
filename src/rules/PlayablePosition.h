// What a match of this game can produce, and so what a saved game or a position given to the
// engine command may hold: each side has exactly one king and at most 16 pieces, no pawn stands on
// its own side's back row (White's row 7, Black's row 0; a pawn on the row it is heading for, waiting
// for its promotion choice, is fine), the two kings do not stand side by side, and the side that has
// just moved has not left its king attacked (played on, the side to move would take that king and be
// declared the winner). Anything a real match can reach passes, the side to move in check included:
// the test is deliberately no stricter than that.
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

// False, with a short reason ("White has no king"), for a position with `sideToMove` to move that no
// match can produce. The pieces stand on distinct squares of the board; pawns move as a match's do
// (White's toward row 0).
bool IsPlayablePosition(const std::vector<SPlacedPiece> &pieces, Side sideToMove, std::string *why = nullptr);
bool IsPlayablePosition(const CChessBoard &board, Side sideToMove, std::string *why = nullptr);
