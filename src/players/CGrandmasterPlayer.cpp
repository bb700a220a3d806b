/*
 * Plays the Grandmaster's moves through the frame-by-frame GetMove calls. Each call either steps a
 * pending move, starts a search of the current position on the worker, or collects a finished
 * search and turns its square pair into the board's own move path. played_ keeps the keys of the
 * positions the match passed through and hands them to every search. stuck_ and stuckKey_ keep it
 * from searching again a position in which no move matched.
 */
#include "players/CGrandmasterPlayer.h"

#include "rules/CChessBoard.h"
#include "rules/CPiece.h"

CGrandmasterPlayer::CGrandmasterPlayer(Side side, uint8_t pawnDirection, const char *name)
    : CPlayer(side, pawnDirection, name, Grandmaster), worker_(kTableMegabytes) {
  limits_.milliseconds = kThinkMs;
  openingPending = 0; // it needs no fixed opening move
}

CGrandmasterPlayer::~CGrandmasterPlayer() { worker_.Stop(); }

void CGrandmasterPlayer::ForgetMove() {
  worker_.Stop();
  CPlayer::ForgetMove();
  pendingMove = CMovePath();
  stuck_ = false;
}

bool CGrandmasterPlayer::GetMove(CChessBoard &board, CMouse &) {
  if (ExecuteMoveStep(pendingMove, board)) return true;
  if (movePending == 1) return false;

  CGrandmasterBoard position;
  position.FillFrom(board, side);
  position.SetPromotionKinds(side, 1 << Queen);
  if (stuck_ && position.Key() == stuckKey_) return false; // nothing has changed since
  stuck_ = false;

  // A search of another position (the board was put back meanwhile) is of no use.
  if ((worker_.Busy() || worker_.Done()) && searchedKey_ != position.Key()) worker_.Stop();
  if (!worker_.Done()) {
    if (!worker_.Busy()) {
      // The key is recorded before the search, so the position on the board counts among those
      // met; it stays in played_ even if that search is dropped later.
      played_.push_back(position.Key());
      searchedKey_ = position.Key();
      worker_.Start(position, limits_, played_);
    }
    return false;
  }
  lastSearch_ = worker_.Result();
  worker_.Stop();
  const SGmMove move = lastSearch_.move;
  // A move that the board's own pieces cannot make here leaves the player stuck until the position
  // changes.
  if (!move.IsNone() && MatchPath(board, move.From(), move.To())) {
    // The position it leaves the opponent is part of the match too.
    CGrandmasterBoard::Undo undo;
    position.MakeMove(move, undo);
    played_.push_back(position.Key());
    movePending = 1;
    return false;
  }
  stuck_ = true;
  stuckKey_ = position.Key();
  return false;
}

bool CGrandmasterPlayer::MatchPath(CChessBoard &board, int from, int to) {
  CPiece *piece = board.PieceAt(from / kBoardSize, from % kBoardSize);
  if (!piece) return false;
  CMoveList moves;
  piece->GenerateMoves(board, moves);
  bool matched = false;
  // When several paths end on the same square, the last one generated is the one kept.
  for (const CMovePath &path : moves) {
    if (path.destRow == to / kBoardSize && path.destCol == to % kBoardSize) {
      pendingMove.CopyFrom(path);
      matched = true;
    }
  }
  return matched;
}
