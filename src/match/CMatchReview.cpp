#include "match/CMatchReview.h"

#include "match/CMoveListPanel.h"
#include "platform/CKeyboard.h"
#include "platform/CMouse.h"
#include "record/CMoveRecord.h"
#include "rules/CChessBoard.h"

#include <initializer_list>

CMatchReview::CMatchReview() : board(std::make_unique<CChessBoard>()) {}

CMatchReview::~CMatchReview() = default;

void CMatchReview::Start() {
  reviewing = false;
  shownCount = 0;
  marks.Clear();
  for (SChord *chord : {&back, &forward, &first, &last})
    chord->held = true;
  clicksKnown = false;
}

bool CMatchReview::Pressed(const CKeyboard *keyboard, SChord &chord) const {
  const bool alt = keyboard && (keyboard->IsKeyDown(kLeftAlt) || keyboard->IsKeyDown(kRightAlt));
  const bool down = alt && keyboard->IsKeyDown(chord.code);
  const bool pressed = down && !chord.held;
  chord.held = down;
  return pressed;
}

void CMatchReview::Update(const CKeyboard *keyboard, const CMouse *mouse, const CMoveListPanel &list,
                          const CMoveRecord &record, const CChessBoard &present) {
  const std::size_t moves = record.Size();
  const std::size_t now = reviewing ? shownCount : moves;
  // Every chord is polled every frame, so that one held down is no new press later.
  const bool backPressed = Pressed(keyboard, back);
  const bool forwardPressed = Pressed(keyboard, forward);
  const bool firstPressed = Pressed(keyboard, first);
  const bool lastPressed = Pressed(keyboard, last);

  // A click is a new press of the left button: one held from before this match began is none.
  bool clicked = false;
  if (mouse) {
    clicked = clicksKnown && mouse->leftPresses != clicksSeen && (mouse->buttonStates[0] & kButtonHeld) != 0;
    clicksSeen = mouse->leftPresses;
    clicksKnown = true;
  }
  const int clickedMove = clicked ? list.MoveAt(mouse->x, mouse->y) : -1;

  if (lastPressed) {
    ReturnToPresent();
  } else if (firstPressed) {
    Show(0, record, present);
  } else if (backPressed) {
    Show(now > 0 ? now - 1 : 0, record, present);
  } else if (forwardPressed) {
    if (reviewing) Show(now + 1, record, present);
  } else if (clickedMove >= 0) {
    Show(static_cast<std::size_t>(clickedMove) + 1, record, present);
  } else if (reviewing && shownCount >= moves) {
    ReturnToPresent(); // the record was cut back under the shown move (a take back)
  } else if (reviewing && (board->turned != present.turned || board->originX != present.originX ||
                           board->originY != present.originY)) {
    Show(shownCount, record, present); // the board was turned (Ctrl+F) meanwhile
  }
}

void CMatchReview::Show(std::size_t count, const CMoveRecord &record, const CChessBoard &present) {
  if (count >= record.Size()) {
    ReturnToPresent();
    return;
  }
  // The review board stands where the match's board stands on the display, turned as it is.
  board->originX = present.originX;
  board->originY = present.originY;
  board->turned = present.turned;
  shownSide = record.PositionAfter(count, *board);
  shownCount = count;
  reviewing = true;
  marks.Clear();
  if (count > 0) {
    const CRecordedMove &move = record.Move(count - 1);
    marks.Set(move.fromRow, move.fromCol, move.toRow, move.toCol);
  }
}

std::string CMatchReview::Message(const CMoveRecord &record) const {
  if (!reviewing) return "";
  if (shownCount == 0) return "The first position. Alt+End: back to the game.";
  return "After " + record.Numbered(shownCount - 1) + ". Alt+End: back to the game.";
}
