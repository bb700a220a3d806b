// The whole position of a match at one moment, as a plain value: every piece (side, kind, never-moved
// mark, pawn direction) by square, the board's record of the pawn that may be captured in passing, and
// the side to move, and the last move's marks as the board showed them then. Taking a move back puts such a
// value back on the board rather than undoing the move by hand, so a restored position can never drift from
// the one that was played.
//
// Screen positions are never stored: a restored piece stands at rest on its square, wherever the
// scene has put the board.
#pragma once

#include "match/CMatchClock.h"
#include "rules/ChessTypes.h"
#include "scene/CMoveMarks.h"

#include <cstdint>

class CChessBoard;

class CPositionSnapshot {
public:
  // `kind` of an empty square.
  static constexpr uint8_t kEmpty = 0xFF;

  struct SSquare {
    uint8_t kind = kEmpty;
    uint8_t side = White;
    uint8_t neverMoved = 0;
    uint8_t direction = kTowardRow0;
  };

  // The position on `board` with `turn` to move (0 White, 1 Black).
  static CPositionSnapshot Capture(const CChessBoard &board, uint8_t turn);

  // Puts the position back on `board`: every piece deleted, the recorded ones made anew at rest on
  // their squares (the squares' screen positions are kept), no square marked, and the passed-pawn
  // record as it was. The side to move is the caller's to restore.
  void PlaceOnto(CChessBoard &board) const;

  bool operator==(const CPositionSnapshot &other) const;
  bool operator!=(const CPositionSnapshot &other) const { return !(*this == other); }

  SSquare squares[kSquareCount];
  int32_t passedPawnRow = kNoSquare;
  int32_t passedPawnCol = kNoSquare;
  uint8_t turn = 0;
  // Set and restored by the game screen, which owns the marks.
  CMoveMarks lastMove;
  // How many moves the match's record held (see CMatchRecorder); restoring the position cuts the
  // record back to them.
  uint32_t recordLength = 0;
  // Both clocks when the match reached the position (nothing in a match without a clock); set and
  // restored by the game screen. Not part of the position: two positions that differ only in their
  // clocks are the same position.
  CMatchClock::SState clocks;
  // Whether `clocks` was set; a position rebuilt from the record gets its clocks from the match's.
  bool clocksKnown = false;
};
