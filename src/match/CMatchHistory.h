// The positions a match has passed through, oldest first, one per move: what taking moves back
// returns to. The first is the position the match started from (the starting position, or the one a
// resumed save started from). A position takes 268 bytes (see CPositionSnapshot); a long match keeps
// the last kMaxPositions only, so a match's history never holds more than about 134 KB.
#pragma once

#include "match/CPositionSnapshot.h"

#include <cstddef>
#include <deque>
#include <functional>

class CMatchHistory {
public:
  // Positions kept at most; past it the oldest is forgotten, and moves can be taken back as far as
  // the oldest one kept.
  static constexpr std::size_t kMaxPositions = 500;

  void Clear() { positions.clear(); }
  // Adds `position` unless it is the last one recorded. True when it was added.
  bool Record(const CPositionSnapshot &position);

  // Goes back to the latest position before the last one in which `decides(turn)` holds for its side
  // to move, forgetting every position after it, and returns it; null (and nothing forgotten) when
  // there is none.
  const CPositionSnapshot *TakeBack(const std::function<bool(uint8_t turn)> &decides);

  // Goes back to the latest position for which `wanted` holds, forgetting every position after it,
  // and returns it; null (and nothing forgotten) when there is none.
  const CPositionSnapshot *ReturnTo(const std::function<bool(const CPositionSnapshot &position)> &wanted);

  std::size_t Size() const { return positions.size(); }
  bool Empty() const { return positions.empty(); }
  const CPositionSnapshot &Last() const { return positions.back(); }

private:
  std::deque<CPositionSnapshot> positions;
};
