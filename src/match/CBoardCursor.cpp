#include "match/CBoardCursor.h"

#include "match/CMatchHost.h"
#include "match/CMatchRecorder.h"
#include "match/CMatchReview.h"
#include "platform/CKeyboard.h"
#include "platform/CMouse.h"
#include "players/CHumanPlayer.h"
#include "rules/CChessBoard.h"
#include "rules/CPiece.h"
#include "rules/CheckRules.h"
#include "widgets/CButtonFocus.h"

void CBoardCursor::Reset() {
  shown = false;
  working = false;
  row = kNoSquare;
  column = kNoSquare;
  keys = CNavigationKeys();
  mouseX = mouseY = -1;
}

void CBoardCursor::Update(CMatchHost &host, CButtonFocus &buttons) {
  const CKeyboard *keyboard = host.MatchKeyboard();
  const uint32_t pressed = keys.Poll(keyboard);
  // The mouse is read more than once a frame, so its movement is told by where it points.
  const CMouse *mouse = host.MatchMouse();
  if (mouse) {
    if (mouse->x != mouseX || mouse->y != mouseY || (mouse->buttonStates[0] & 0x80) != 0) shown = false;
    mouseX = mouse->x;
    mouseY = mouse->y;
  }

  working = false;
  CChessBoard *board = host.MatchBoard();
  const uint8_t turn = host.MatchTurn();
  CPlayer *player = turn <= 1 ? host.MatchPlayer(turn) : nullptr;
  CHumanPlayer *human = dynamic_cast<CHumanPlayer *>(player);
  if (!board || !human || human->playerType != Human) return;
  if (host.PromotionPending() || host.NameBoxTyping()) return;
  if (host.MatchRecorder() && host.MatchRecorder()->Reviewing()) return;
  if (host.MatchEnded() || HasNoEscape(*board, human->side)) return;
  working = true;

  // With Alt the arrows belong to the review of earlier positions.
  const bool alt = keyboard && (keyboard->IsKeyDown(CMatchReview::kLeftAlt) ||
                                keyboard->IsKeyDown(CMatchReview::kRightAlt));
  const uint32_t arrows = alt ? 0 : pressed & CNavigationKeys::kArrows;
  if (arrows) {
    buttons.Hide();
    if (!shown) {
      Appear(*board, *human);
    } else {
      const int32_t up = (arrows & CNavigationKeys::kUp) ? 1 : 0, down = (arrows & CNavigationKeys::kDown) ? 1 : 0;
      const int32_t left = (arrows & CNavigationKeys::kLeft) ? 1 : 0,
                    right = (arrows & CNavigationKeys::kRight) ? 1 : 0;
      Step(*board, down - up, right - left);
    }
    return;
  }
  if (buttons.Shown()) {
    shown = false; // Enter and Space are the buttons'
    return;
  }
  if (pressed & (CNavigationKeys::kEnter | CNavigationKeys::kSpace)) {
    if (!shown) {
      Appear(*board, *human);
    } else if (!human->ClickSquare(*board, row, column)) {
      // The square picked is marked at once, as under a mouse button held into a second frame.
      for (CBoardSquare &square : board->squares)
        square.marked = 0;
      int32_t pickedRow = kNoSquare, pickedColumn = kNoSquare;
      if (human->PickedSquare(*board, pickedRow, pickedColumn)) board->Square(pickedRow, pickedColumn).marked = 1;
    }
    return;
  }
  if (pressed & CNavigationKeys::kEscape) human->LetGo(*board);
}

void CBoardCursor::Appear(const CChessBoard &board, const CPlayer &mover) {
  shown = true;
  int32_t pickedRow = kNoSquare, pickedColumn = kNoSquare;
  if (mover.PickedSquare(board, pickedRow, pickedColumn)) {
    row = pickedRow;
    column = pickedColumn;
    return;
  }
  if (board.HoldsPieceOfSide(row, column, mover.side)) return;
  for (int32_t r = 0; r < kBoardSize; ++r)
    for (int32_t c = 0; c < kBoardSize; ++c) {
      const CPiece *piece = board.PieceAt(r, c);
      if (!piece || piece->side != mover.side) continue;
      // The king if there is one, else the first piece in board order.
      if (piece->kind == King || !board.HoldsPieceOfSide(row, column, mover.side)) {
        row = r;
        column = c;
      }
    }
}

void CBoardCursor::Step(const CChessBoard &board, int32_t placeRows, int32_t placeColumns) {
  if (!CChessBoard::IsOnBoard(row, column)) return;
  // The square's place as drawn; the same mapping leads from a place back to its square.
  int32_t placeRow = 0, placeColumn = 0;
  board.SquareAtPlace(row, column, placeRow, placeColumn);
  const int32_t toRow = placeRow + placeRows, toColumn = placeColumn + placeColumns;
  if (toRow < 0 || toRow >= kBoardSize || toColumn < 0 || toColumn >= kBoardSize) return;
  board.SquareAtPlace(toRow, toColumn, row, column);
}

void CBoardCursor::Draw(CDirectGraphics8 *graphics, const CChessBoard &board) {
  if (Shown()) mark.Draw(graphics, board, row, column);
}
