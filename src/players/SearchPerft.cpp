/*
 * Counts legal move sequences by trying each target square of each piece of the side to move,
 * keeping a move only when it leaves that side out of check, then recursing for the other side.
 * Every Make is matched by an Unmake before the next move or any return, so the position ends as
 * it began.
 */
#include "players/SearchPerft.h"

#include "players/CSearchBoard.h"
#include "players/CSearchPosition.h"

namespace {

uint64_t Count(CSearchPosition &position, int side, int depth, PerftBudget *budget) {
  uint64_t nodes = 0;
  for (uint64_t pieces = position.bySide[side]; pieces; pieces &= pieces - 1) {
    const int from = __builtin_ctzll(pieces);
    for (uint64_t targets = position.Targets(from); targets; targets &= targets - 1) {
      CSearchPosition::Undo undo;
      position.Make(from, __builtin_ctzll(targets), undo);
      if (!position.InCheck(side)) {
        // One unit of budget is taken per legal move at any depth; when it is refused, the move is
        // unmade first so the early return leaves the position whole.
        if (budget && !budget->Take()) {
          position.Unmake(undo);
          return nodes;
        }
        nodes += depth == 1 ? 1 : Count(position, side ^ 1, depth - 1, budget);
      }
      position.Unmake(undo);
      // Once the budget reports exhausted, each level returns right after its own Unmake, which
      // unwinds the whole count.
      if (budget && budget->exhausted) return nodes;
    }
  }
  return nodes;
}

} // namespace

uint64_t SearchPerft(CSearchPosition &position, Side sideToMove, int depth, PerftBudget *budget) {
  if (depth <= 0) return 1;
  return Count(position, sideToMove == White ? White : Black, depth, budget);
}

uint64_t SearchPerft(const CChessBoard &board, Side sideToMove, int depth, PerftBudget *budget) {
  CSearchBoard searchBoard;
  searchBoard.FillFrom(board);
  CSearchPosition position;
  position.Load(searchBoard);
  return SearchPerft(position, sideToMove, depth, budget);
}
