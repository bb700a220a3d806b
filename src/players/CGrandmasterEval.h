// The Grandmaster level's evaluation of a position, in centipawns for the side to move: material
// and piece-square tables, each with a middle-game and an ending value blended by how much material
// is left; the mobility of knights, bishops, rooks and queens; the king's pawn shelter and the
// pieces bearing on the squares round it; doubled, isolated and passed pawns; the bishop pair and
// rooks on open files. With the pawns gone and one side clearly ahead, the ending is driven home:
// the lone king toward the edge and the winning king toward it, so a won ending makes progress.
#pragma once

#include "rules/ChessTypes.h"

#include <cstdint>

class CGrandmasterBoard;

class CGrandmasterEval {
public:
  // Piece values in the middle game and the ending (King .. Pawn), for ordering and pruning too.
  static constexpr int32_t kMiddleValue[6] = {0, 1000, 480, 330, 320, 90};
  static constexpr int32_t kEndValue[6] = {0, 1020, 540, 330, 300, 125};

  // The value of the position for the side to move.
  static int32_t Evaluate(const CGrandmasterBoard &board);

  // Game phase: 24 with every piece on the board, 0 with none but kings and pawns.
  static int Phase(const CGrandmasterBoard &board);
};
