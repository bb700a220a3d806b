// The hint by the Grandmaster's search: the move it would play for the side to move among the moves
// a player at the mouse can make, thought about on a worker thread for at most half a second so
// that the board goes on drawing. Start asks for it and returns at once; Poll, once a frame, gives
// it when ready; Stop drops it (a move made, a move taken back, the match left). Which moves the
// player may make is decided on the calling thread when the hint is asked for, so the worker never
// touches the match's board.
#pragma once

#include "players/CGrandmasterWorker.h"
#include "players/CMoveHint.h"

#include <cstdint>
#include <vector>

class CChessBoard;

class CGrandmasterHint {
public:
  static constexpr int64_t kThinkMs = 500;
  static constexpr size_t kTableMegabytes = 8;

  CGrandmasterHint();

  // Starts thinking about `side`'s move on `board` among the moves `accepts` takes (the player's own
  // test unless told). A side with no such move gets an unset hint at the next Poll.
  void Start(CChessBoard &board, Side side, const CMoveHint::AcceptTest &accepts = CMoveHint::PlayerAccepts);
  // True once the hint is ready, with it in `hint`; the hint is then given up (Start again for
  // another).
  bool Poll(SHintMove &hint);
  bool Thinking() const { return asked_; }
  void Stop();
  // How the search is bounded (half a second); tests give a depth.
  void SetLimits(const SGmLimits &limits) { limits_ = limits; }

private:
  CGrandmasterWorker worker_;
  SGmLimits limits_;
  bool asked_ = false;
  // The moves the player may make, as from * 64 + to, in board order.
  std::vector<int> accepted_;
};
