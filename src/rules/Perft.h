// Counting of legal move sequences under this game's rules, the standard check of a move generator:
// legality by the tentative-move check test, castling brings its rook, no capture in passing, and a
// pawn on its last row stays a pawn.
#pragma once

#include "rules/ChessTypes.h"

#include <cstdint>

class CChessBoard;

// Which rules a count follows. By default castling brings its rook and a moved piece loses its
// never-moved mark, and nothing is taken in passing. Turning castling off and keeping the marks gives
// the rules the computer's search plays by; turning capturesInPassing on adds the game's own capture
// of a pawn that has just advanced two squares: any piece landing on the square behind it removes
// it, with the passed-pawn record kept as moves are carried out in play (starting from the board's).
// Turning promotions on replaces a pawn that reaches its last row, as the game screen does, by a new
// never-moved queen, rook, bishop or knight in turn: four sequences where the pawn alone gives one.
struct PerftRules {
  bool castling = true;
  bool movesClearNeverMoved = true;
  bool capturesInPassing = false;
  bool promotions = false;
};

// How many positions a count may visit (every legal move it makes or counts is one), so that a deep
// count of a crowded position ends in bounded time. A count that would visit more stops there, with
// `exhausted` set and a result short of the true count.
struct PerftBudget {
  uint64_t positionsLeft = 0;
  bool exhausted = false;
  // Takes one position; false (and exhausted) when none is left.
  bool Take() {
    if (positionsLeft == 0) return !(exhausted = true);
    --positionsLeft;
    return true;
  }
};

// The number of legal move sequences of `depth` moves from the position, `sideToMove` first, within
// `budget` when one is given. The board is the same when it returns.
uint64_t Perft(CChessBoard &board, Side sideToMove, int depth, const PerftRules &rules = PerftRules(),
               PerftBudget *budget = nullptr);
