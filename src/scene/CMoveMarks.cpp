/*
 * Stores the last move's two squares as all or nothing. A square off the board leaves every mark
 * cleared, and Has tests fromRow alone.
 */
#include "scene/CMoveMarks.h"

void CMoveMarks::Set(int32_t fromRowIn, int32_t fromColIn, int32_t toRowIn, int32_t toColIn) {
  if (!IsOnBoardSquare(fromRowIn, fromColIn) || !IsOnBoardSquare(toRowIn, toColIn)) {
    Clear();
    return;
  }
  fromRow = fromRowIn;
  fromCol = fromColIn;
  toRow = toRowIn;
  toCol = toColIn;
}

void CMoveMarks::Clear() { *this = CMoveMarks(); }

bool CMoveMarks::Marks(int32_t row, int32_t column) const {
  return Has() && ((row == fromRow && column == fromCol) || (row == toRow && column == toCol));
}
