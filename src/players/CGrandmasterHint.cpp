/*
 * Turns a board and a side into a one-shot hint. Start copies the board into a search position and
 * asks the player's test about each legal move here, on the calling thread. The worker then
 * searches with only those moves allowed at the top. Poll waits for the worker, turns its move
 * into rows and columns, and ends the request through Stop. Start calls Stop itself, so a new
 * request always replaces the old one.
 */
#include "players/CGrandmasterHint.h"

#include "rules/CChessBoard.h"

#include <algorithm>

CGrandmasterHint::CGrandmasterHint() : worker_(kTableMegabytes) { limits_.milliseconds = kThinkMs; }

void CGrandmasterHint::Stop() {
  worker_.Stop();
  asked_ = false;
  accepted_.clear();
}

void CGrandmasterHint::Start(CChessBoard &board, Side side, const CMoveHint::AcceptTest &accepts) {
  Stop();
  CGrandmasterBoard position;
  position.FillFrom(board, side);
  // Decided here, on the board's own thread: the player's test moves pieces for a moment.
  SGmMove moves[CGrandmasterBoard::kMaxMoves];
  const int count = position.GenerateLegalMoves(moves);
  for (int i = 0; i < count; ++i) {
    const int from = moves[i].From(), to = moves[i].To();
    const int key = from * kSquareCount + to;
    // Several legal moves can share a from and to square, such as promotions to different kinds,
    // so each pair is put to the player's test once.
    if (std::find(accepted_.begin(), accepted_.end(), key) != accepted_.end()) continue;
    if (accepts(board, side, from / kBoardSize, from % kBoardSize, to / kBoardSize, to % kBoardSize))
      accepted_.push_back(key);
  }
  asked_ = true;
  if (accepted_.empty()) return;
  // The filter holds its own copy, so the worker never reads accepted_, which Stop clears and
  // Start refills on this thread.
  const std::vector<int> accepted = accepted_;
  worker_.Start(position, limits_, {}, [accepted](const CGrandmasterBoard &, SGmMove move) {
    return std::find(accepted.begin(), accepted.end(), move.From() * kSquareCount + move.To()) !=
           accepted.end();
  });
}

bool CGrandmasterHint::Poll(SHintMove &hint) {
  if (!asked_) return false;
  hint = SHintMove();
  SGmMove move;
  // With no accepted move no search was started, so move stays none and Poll returns an unset hint
  // at once.
  if (!accepted_.empty()) {
    if (!worker_.Done()) return false;
    move = worker_.Result().move;
  }
  if (!move.IsNone()) {
    hint.fromRow = move.From() / kBoardSize;
    hint.fromCol = move.From() % kBoardSize;
    hint.toRow = move.To() / kBoardSize;
    hint.toCol = move.To() % kBoardSize;
  }
  Stop();
  return true;
}
