/*
 * Turns mouse and keyboard input into a chosen move for a player at the mouse, then carries that
 * move out over later frames through CPlayer::ExecuteMoveStep. HandlePointer and ClickSquare both
 * lead into Click, which either picks an own piece or, through AcceptsMove, fills pendingMove and
 * sets movePending. From then on clicks are ignored until the move completes, and the marks and
 * the pick are dropped. AcceptsMove and AcceptedDestinations generate the piece's paths and keep
 * those whose squares leave the king unattacked.
 */
#include "players/CHumanPlayer.h"

#include "platform/CMouse.h"
#include "rules/CChessBoard.h"
#include "rules/CPiece.h"
#include "rules/CheckRules.h"

namespace {

// A square's hit box, relative to its tile corner (exclusive bounds).
constexpr int32_t kHitLeft = 6, kHitRight = 90, kHitTop = 6, kHitBottom = 39;
// Bit of a button state that is set while the button is held.
constexpr uint8_t kButtonHeld = 0x80;

} // namespace

CHumanPlayer::CHumanPlayer(Side side, uint8_t pawnDirection, const char *name)
    : CPlayer(side, pawnDirection, name, Human) {}

bool CHumanPlayer::GetMove(CChessBoard &board, CMouse &mouse) {
  // Only the kButtonHeld bit of the first button state is read, so any other bits of that state
  // make no difference.
  return HandlePointer(board, (mouse.buttonStates[0] & kButtonHeld) != 0, mouse.x, mouse.y);
}

bool CHumanPlayer::PickedSquare(const CChessBoard &board, int32_t &row, int32_t &column) const {
  // picked == 0 rules out the initial (0, 0) selection; the HoldsPieceOfSide check drops a
  // selection whose square no longer holds one of the side's pieces.
  if (picked == 0 || movePending == 1 || !board.HoldsPieceOfSide(selectedRow, selectedCol, side))
    return false;
  row = selectedRow;
  column = selectedCol;
  return true;
}

void CHumanPlayer::ClearMarks(CChessBoard &board) const {
  for (CBoardSquare &square : board.squares)
    square.marked = 0;
}

bool CHumanPlayer::HitTest(const CChessBoard &board, int32_t x, int32_t y, int32_t &row, int32_t &column) {
  bool hit = false;
  // Every place is tested with no early exit, so where hit boxes overlap, the last match in place
  // order overwrites the earlier ones.
  for (int32_t placeRow = 0; placeRow < kBoardSize; ++placeRow) {
    for (int32_t placeColumn = 0; placeColumn < kBoardSize; ++placeColumn) {
      int32_t r = 0, c = 0;
      // The loops walk screen places and SquareAtPlace maps each place to a board square, so the
      // order depends on where squares are drawn, not on their board coordinates.
      board.SquareAtPlace(placeRow, placeColumn, r, c);
      const CBoardSquare &square = board.Square(r, c);
      // The comparisons are strict: a point exactly on an edge, such as x == screenX + 6, misses
      // that square.
      if (square.screenX + kHitLeft < x && x < square.screenX + kHitRight && square.screenY + kHitTop < y &&
          y < square.screenY + kHitBottom) {
        row = r;
        column = c;
        hit = true;
      }
    }
  }
  return hit;
}

bool CHumanPlayer::HandlePointer(CChessBoard &board, bool leftDown, int32_t x, int32_t y) {
  // A pending move is carried on before any new input is read; in the frame that completes it, the
  // marks and the pick are dropped so the next turn starts with nothing selected.
  if (ExecuteMoveStep(pendingMove, board)) {
    ClearMarks(board);
    picked = 0;
    return true;
  }
  // While the move is still being carried out, the pointer is ignored.
  if (movePending == 1) return false;
  if (!leftDown) return false;

  int32_t row = kNoSquare, column = kNoSquare;
  const bool hit = HitTest(board, x, y, row, column);
  // A press that misses every square still goes to Click, which redraws the selection mark and
  // changes nothing else.
  Click(board, hit, row, column);
  return false;
}

bool CHumanPlayer::ClickSquare(CChessBoard &board, int32_t row, int32_t column) {
  if (movePending == 1) return false;
  // A square off the board counts as a click on no square, just as a pointer miss does in
  // HandlePointer.
  const bool onBoard = row >= 0 && row < kBoardSize && column >= 0 && column < kBoardSize;
  Click(board, onBoard, row, column);
  return movePending == 1;
}

void CHumanPlayer::Click(CChessBoard &board, bool onSquare, int32_t row, int32_t column) {
  // Marks are rebuilt on every click, and only the selection held before this click is marked; a
  // piece picked by this click gets its mark the next time Click runs.
  ClearMarks(board);
  const bool ownSelection = board.HoldsPieceOfSide(selectedRow, selectedCol, side);
  if (ownSelection) board.Square(selectedRow, selectedCol).marked = 1;
  if (!onSquare) return;

  // A click on another own piece moves the selection to it, so a square holding an own piece is
  // never tried as a destination.
  if (board.HoldsPieceOfSide(row, column, side)) {
    selectedRow = row;
    selectedCol = column;
    picked = 1;
    return;
  }
  // With no own piece selected, a click on an empty or enemy square does nothing.
  if (!ownSelection) return;

  // AcceptsMove writes pendingMove only for an accepted path, so a refused click leaves it as it
  // was.
  if (AcceptsMove(board, side, selectedRow, selectedCol, row, column, &pendingMove)) movePending = 1;
}

void CHumanPlayer::LetGo(CChessBoard &board) {
  if (movePending == 1 || picked == 0) return;
  ClearMarks(board);
  selectedRow = kNoSquare;
  selectedCol = kNoSquare;
  picked = 0;
}

bool CHumanPlayer::AcceptsMove(CChessBoard &board, Side side, int32_t fromRow, int32_t fromCol, int32_t toRow,
                               int32_t toCol, CMovePath *path) {
  if (!board.HoldsPieceOfSide(fromRow, fromCol, side)) return false;
  // The last legal path of the selected piece to the clicked square wins.
  CMoveList moves;
  board.PieceAt(fromRow, fromCol)->GenerateMoves(board, moves);
  bool accepted = false;
  // There is no break, so each later accepted path overwrites `path`; when several paths reach the
  // same square, the last one generated is the one carried out.
  for (const CMovePath &candidate : moves) {
    if (candidate.destRow != toRow || candidate.destCol != toCol) continue;
    // The safety test takes only the two squares, so every path to the same destination gets the
    // same answer.
    if (LeavesKingSafe(board, fromRow, fromCol, toRow, toCol, side)) {
      if (path) path->CopyFrom(candidate);
      accepted = true;
    }
  }
  return accepted;
}

void CHumanPlayer::ForgetMove() {
  CPlayer::ForgetMove();
  // Clearing the path keeps a stale move from being resumed by the next ExecuteMoveStep.
  pendingMove = CMovePath();
  selectedRow = kNoSquare;
  selectedCol = kNoSquare;
  picked = 0;
}

uint64_t CHumanPlayer::AcceptedDestinations(CChessBoard &board, int32_t fromRow, int32_t fromCol, Side side) {
  uint64_t destinations = 0;
  if (!board.HoldsPieceOfSide(fromRow, fromCol, side)) return destinations;
  CMoveList moves;
  board.PieceAt(fromRow, fromCol)->GenerateMoves(board, moves);
  for (const CMovePath &candidate : moves) {
    // Paths ending off the board are skipped, which also keeps the shift below 64.
    if (!CChessBoard::IsOnBoard(candidate.destRow, candidate.destCol)) continue;
    const uint64_t bit = uint64_t{1} << SquareIndex(candidate.destRow, candidate.destCol);
    // A destination whose bit is already set skips the king-safety test for any further path to
    // it.
    if ((destinations & bit) == 0 &&
        LeavesKingSafe(board, fromRow, fromCol, candidate.destRow, candidate.destCol, side))
      destinations |= bit;
  }
  return destinations;
}
