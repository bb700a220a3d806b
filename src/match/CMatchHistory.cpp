/*
 * Keeps the bounded list of positions and the two ways of cutting it back, each a search from the
 * newest entry that forgets everything after the one it finds.
 */
#include "match/CMatchHistory.h"

bool CMatchHistory::Record(const CPositionSnapshot &position) {
  if (!positions.empty() && positions.back() == position) return false;
  positions.push_back(position);
  if (positions.size() > kMaxPositions) positions.pop_front();
  return true;
}

const CPositionSnapshot *
CMatchHistory::ReturnTo(const std::function<bool(const CPositionSnapshot &position)> &wanted) {
  for (std::size_t i = positions.size(); i-- > 0;) {
    if (!wanted(positions[i])) continue;
    positions.resize(i + 1);
    return &positions.back();
  }
  return nullptr;
}

const CPositionSnapshot *CMatchHistory::TakeBack(const std::function<bool(uint8_t turn)> &decides) {
  // i stops at 1, so the last position itself is never chosen; resize(i) keeps positions 0 to i-1,
  // making the match the new last.
  for (std::size_t i = positions.size(); i-- > 1;) {
    if (!decides(positions[i - 1].turn)) continue;
    positions.resize(i);
    return &positions.back();
  }
  return nullptr;
}
