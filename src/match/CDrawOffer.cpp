/*
 * Tracks one standing draw offer by side and time, and judges offers to the computer from its
 * remaining pieces and search score.
 */
#include "match/CDrawOffer.h"

#include "rules/CChessBoard.h"
#include "rules/CPiece.h"

bool CDrawOffer::Press(int side, uint32_t now) {
  if (side != 0 && side != 1) return false;
  const int standing = Offerer(now);
  if (standing != kNobody && standing != side) {
    offerer = kNobody;
    return true;
  }
  offerer = side;
  offeredAt = now;
  return false;
}

int CDrawOffer::Offerer(uint32_t now) const {
  // The unsigned difference holds across counter wraparound: offeredAt 4294967000 and now 100 give
  // 396 ms.
  if (offerer == kNobody || static_cast<uint32_t>(now - offeredAt) >= kStandsMs) return kNobody;
  return offerer;
}

bool CDrawOffer::ComputerAccepts(const CChessBoard &board, Side computer, int32_t scoreForComputer) {
  if (scoreForComputer <= -kClearlyLostMargin) return true;
  for (int32_t row = 0; row < kBoardSize; ++row) {
    for (int32_t column = 0; column < kBoardSize; ++column) {
      const CPiece *piece = board.PieceAt(row, column);
      if (piece && piece->side == computer && piece->kind != King) return false;
    }
  }
  return true;
}
