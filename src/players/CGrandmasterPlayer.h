// The Grandmaster: the computer opponent above the Champion. It thinks on a worker thread
// (CGrandmasterWorker) for at most a second a move while the board goes on drawing; GetMove starts
// the search, looks each frame whether it has finished, and carries the move out like any other
// player's. Its search plays the game's full rules and gets a queen for every pawn that arrives, as
// the game screen gives a computer. It remembers the positions of the match it has seen, so that
// when ahead it makes progress rather than going back to one of them. Its table is made with the
// player and freed with it: once per match. Leaving, taking moves back or closing the window stop
// the search at once (ForgetMove, the destructor).
#pragma once

#include "players/CGrandmasterWorker.h"
#include "players/CPlayer.h"
#include "rules/CMovePath.h"

#include <cstdint>
#include <vector>

class CGrandmasterPlayer : public CPlayer {
public:
  // A second a move at most.
  static constexpr int64_t kThinkMs = 1000;
  // The table: 32 MB, under the 64 MB a match may give it.
  static constexpr size_t kTableMegabytes = 32;

  CGrandmasterPlayer(Side side, uint8_t pawnDirection, const char *name);
  ~CGrandmasterPlayer() override;

  // Carries out the pending move; else takes a finished search's move; else starts a search.
  bool GetMove(CChessBoard &board, CMouse &mouse) override;
  // Stops the search under way and drops the move.
  void ForgetMove() override;

  // How the search is bounded; tests give a fixed depth so that nothing depends on the machine.
  void SetLimits(const SGmLimits &limits) { limits_ = limits; }
  // Whether a search is under way.
  bool Thinking() const { return worker_.Busy(); }
  const SGmResult &LastSearch() const { return lastSearch_; }

  CMovePath pendingMove;

private:
  // Fills pendingMove with the path of the piece on `from` to `to`; false when there is none.
  bool MatchPath(CChessBoard &board, int from, int to);

  CGrandmasterWorker worker_;
  SGmLimits limits_;
  SGmResult lastSearch_;
  std::vector<uint64_t> played_;
  // The position in which it found no move, so that it waits until the position changes.
  bool stuck_ = false;
  uint64_t stuckKey_ = 0;
  // The position the worker was given.
  uint64_t searchedKey_ = 0;
};
