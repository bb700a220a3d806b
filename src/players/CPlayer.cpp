/*
 * Holds the state every player shares and carries a chosen move out frame by frame. On its first
 * call, ExecuteMoveStep notes the move's squares. Each call then removes a pawn taken in passing
 * and either finishes at once (a knight, or castling) or slides the piece one step per completed
 * animation, moving path.startRow and startCol along as it goes. FinishMove resets the per-move
 * state and ends every move, including broken ones.
 */
#include "players/CPlayer.h"

#include "rules/CChessBoard.h"
#include "rules/CPiece.h"
#include "rules/CStepAnimator.h"

#include <cstring>
#include <initializer_list>

CPlayer::CPlayer(Side s, uint8_t pawnDir, const char *playerName, int32_t type)
    : side(s), playerType(type), pawnDirection(pawnDir) {
  SetName(playerName);
}

bool CPlayer::PickedSquare(const CChessBoard &, int32_t &, int32_t &) const { return false; }

void CPlayer::SetName(const char *text) {
  // The whole buffer is zeroed first because strncpy adds no terminator to a cut text; copying at
  // most kNameSize - 1 characters leaves the last byte zero.
  std::memset(name, 0, sizeof name);
  if (text) std::strncpy(name, text, kNameSize - 1);
}

void CPlayer::ForgetMove() {
  FinishMove();
  // FinishMove leaves stepDirection alone, so only forgetting a move also clears it.
  stepDirection = 0;
}

bool CPlayer::FinishMove() {
  movePending = 0;
  currentRow = kNoSquare;
  currentCol = kNoSquare;
  stepIndex = 0;
  // It always returns true, so each ending path can return its result as "move complete".
  return true;
}

void CPlayer::CaptureInPassing(const CMovePath &path, CChessBoard &board, Side moverSide) {
  // The record names the pawn; the square behind it, seen from its own advance, is where a capturer
  // lands. Whatever piece stands on the recorded square is taken, whatever the capturer's kind.
  struct Behind {
    int32_t rowOffset;
    uint8_t direction;
  };
  // A pawn advancing toward row 7 is passed on the row below it, and one advancing toward row 0 on
  // the row above it. For example, a pawn recorded on row 3 heading to row 7 is taken by a piece
  // landing on row 2 in its column.
  for (const Behind behind : {Behind{-1, kTowardRow7}, Behind{+1, kTowardRow0}}) {
    const int32_t row = board.passedPawnRow;
    const int32_t col = board.passedPawnCol;
    if (row + behind.rowOffset != path.destRow || col != path.destCol) continue;
    const CPiece *victim = board.PieceAt(row, col);
    // The direction check ties the landing square to the pawn's own advance, and the side check
    // spares the mover's own pieces; the record is cleared once the pawn is taken.
    if (victim && victim->direction == behind.direction && victim->side != moverSide) {
      board.ClearSquare(row, col);
      board.passedPawnRow = kNoSquare;
      board.passedPawnCol = kNoSquare;
    }
  }
}

bool CPlayer::ExecuteMoveStep(CMovePath &path, CChessBoard &board) {
  if (movePending == 0) return false;
  // currentRow is kNoSquare only before a move's first frame, since FinishMove resets it, so the
  // move's squares are noted once.
  if (currentRow == kNoSquare) {
    currentRow = path.startRow;
    currentCol = path.startCol;
    stepIndex = 0;
    moveFromRow = path.startRow;
    moveFromCol = path.startCol;
    moveToRow = path.destRow;
    moveToCol = path.destCol;
  }

  CPiece *piece = board.PieceAt(currentRow, currentCol);
  // With no piece on the current square, the move ends and the call still reports it complete.
  if (!piece) return FinishMove();
  piece->neverMoved = 0;

  CaptureInPassing(path, board, piece->side);

  if (piece->kind == Knight) {
    board.MovePiece(currentRow, currentCol, path.destRow, path.destCol);
    return FinishMove();
  }

  // The rook jumps from its corner to the square beside the king's destination, on the side facing
  // the start. A king going from column 4 to 6 moves the rook 7 to 5; going to 2, the rook moves 0
  // to 3.
  if (piece->kind == King && path.castling == 1) {
    const int32_t row = path.startRow;
    const bool towardColumn7 = path.startCol < path.destCol;
    const int32_t rookFrom = towardColumn7 ? 7 : 0;
    const int32_t rookTo = towardColumn7 ? path.destCol - 1 : path.destCol + 1;
    board.MovePiece(row, path.startCol, row, path.destCol);
    board.MovePiece(row, rookFrom, row, rookTo);
    return FinishMove();
  }

  // A step index outside the path's recorded steps, or outside the array, ends the move instead of
  // reading past it.
  if (stepIndex < 0 || stepIndex >= path.stepCount || stepIndex >= CMovePath::kMaxSteps) {
    return FinishMove();
  }
  const int32_t code = path.steps[stepIndex];
  if (code < 0 || code >= kStepCodeCount) return FinishMove();

  stepDirection = code;
  // Animate returns true once the piece has reached the next square; until then each call returns
  // false and stepDirection keeps the step code.
  if (CStepAnimator::Animate(board, code, currentRow, currentCol)) stepDirection = kStepArrived;
  if (stepDirection != kStepArrived) return false;

  // The path itself is walked forward, so after the move its start squares equal its destination;
  // moveFromRow and moveFromCol keep the original start.
  path.startRow += kStepOffsets[code].row;
  path.startCol += kStepOffsets[code].column;
  currentRow = path.startRow;
  currentCol = path.startCol;
  ++stepIndex;
  if (stepIndex < path.stepCount) return false;

  // Only a pawn move of more than one step records the passed pawn, and any other piece's
  // completed move clears the record.
  if (piece->kind == Pawn) {
    if (path.stepCount > 1) {
      board.passedPawnRow = currentRow;
      board.passedPawnCol = currentCol;
    }
  } else {
    board.passedPawnRow = kNoSquare;
    board.passedPawnCol = kNoSquare;
  }
  return FinishMove();
}
