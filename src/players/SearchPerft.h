// Counting of legal move sequences with the search's own move generator and legality test
// (CSearchPosition): the check that the computer sees exactly the moves the rules give, and the
// measure of how fast its generator runs. The search's rules differ from the game's by design in
// two ways: a king never castles, and a moved piece keeps its never-moved mark (so a pawn moved one
// square may still advance two later in the same line). Neither counts captures in passing.
#pragma once

#include "rules/ChessTypes.h"

#include "rules/Perft.h"

#include <cstdint>

class CChessBoard;
class CSearchPosition;

// The number of legal move sequences of `depth` moves from the position, `sideToMove` first. The
// position is the same when it returns. Within `budget` when one is given (see rules/Perft.h).
uint64_t SearchPerft(CSearchPosition &position, Side sideToMove, int depth, PerftBudget *budget = nullptr);
// The same for a board of the game.
uint64_t SearchPerft(const CChessBoard &board, Side sideToMove, int depth, PerftBudget *budget = nullptr);
