// The board without the mouse: a square cursor moved with the arrow keys for the human to move.
// Up goes one square away from the player (toward the rows drawn farther up the board), Down one
// toward, Left and Right one along the row as drawn; on a turned board the same key moves the cursor
// the same way on the display. The first arrow (or Enter or Space) shows the cursor without moving
// it: on the picked piece, else where it last stood if a piece of the side to move is there, else
// on that side's king. Enter or Space then works as a click on the cursor's square
// (CHumanPlayer::ClickSquare: picks an own piece, or moves the picked one there when a click
// would), and Escape lets the picked piece go. Moving or clicking the mouse hides the cursor until
// the next arrow; the cursor stops at the board's edges.
//
// The cursor shares the keyboard with the match's buttons (CButtonFocus): while their focus shows
// the cursor is hidden and Enter and Space are theirs; an arrow hides their focus and brings the
// cursor back. It does nothing, and is not drawn, while it is no human's move: a computer to move,
// a pawn waiting for its promotion choice (the digit keys choose), an earlier position on show
// (CMatchRecorder's review; Alt with an arrow is the review's), the save-name box taking the typing,
// or the match over (won, resigned, drawn by agreement or on time).
#pragma once

#include "rules/ChessTypes.h"
#include "scene/CCursorMark.h"
#include "widgets/CNavigationKeys.h"

#include <cstdint>

class CButtonFocus;
class CChessBoard;
class CDirectGraphics8;
class CMatchHost;
class CPlayer;

class CBoardCursor {
public:
  // A new or resumed match: hidden, with no square.
  void Reset();
  // One frame of the match `host` runs, after the match's buttons have had the keys.
  void Update(CMatchHost &host, CButtonFocus &buttons);
  // The cursor's mark, when it shows (see Shown).
  void Draw(CDirectGraphics8 *graphics, const CChessBoard &board);

  // Whether the last Update left the cursor on show, and its square.
  bool Shown() const { return shown && working; }
  int32_t Row() const { return row; }
  int32_t Column() const { return column; }

  // Lets the picture go.
  void Release() { mark.Release(); }

private:
  // Where the cursor first shows for the mover (see above).
  void Appear(const CChessBoard &board, const CPlayer &mover);
  // One square in place terms (rows and columns as drawn), stopping at the edges.
  void Step(const CChessBoard &board, int32_t placeRows, int32_t placeColumns);

  bool shown = false;   // wanted on show by the player's keys
  bool working = false; // the last Update found a human to move who may use it
  int32_t row = kNoSquare, column = kNoSquare;
  int32_t mouseX = -1, mouseY = -1; // where the mouse pointed at the last Update
  CNavigationKeys keys;
  CCursorMark mark;
};
