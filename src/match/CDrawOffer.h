// A draw by agreement, which the rules themselves never declare (they have no draws): offered with
// Ctrl+D or the Draw button in Free Play and Two Player.
//
// Between two people the offer stands for ten seconds: the other player accepts with the same key
// or button, the one who offered cannot accept it, and any move declines it. Against the computer
// the answer is at once (ComputerAccepts): it agrees only when it cannot win, that is when it has
// nothing left but its king (a lone king never gives check, so it can never leave the other king
// without escape), or when its own search scores the position at least kClearlyLostMargin (three
// pawns) against it.
#pragma once

#include "rules/ChessTypes.h"

#include <cstdint>

class CChessBoard;

class CDrawOffer {
public:
  static constexpr uint32_t kStandsMs = 10000;
  static constexpr int32_t kClearlyLostMargin = 300; // in the search's units: a pawn is 100
  static constexpr int kNobody = -1;

  // `side` (0 White, 1 Black) presses at `now`: true when this accepts the other side's standing
  // offer; otherwise `side` now offers (a second press by the same side offers again).
  bool Press(int side, uint32_t now);
  // The side whose offer stands at `now`, or kNobody.
  int Offerer(uint32_t now) const;
  // A move declines any offer.
  void Decline() { offerer = kNobody; }

  // Whether the computer playing `computer` agrees to a draw on `board`, given its search's score of
  // the position for itself.
  static bool ComputerAccepts(const CChessBoard &board, Side computer, int32_t scoreForComputer);

private:
  int offerer = kNobody;
  uint32_t offeredAt = 0;
};
