/*
 * Keeps which way the board faces and builds each frame's marks. Begin sets the wanted facing from
 * the two players and clears the last move. FollowTurnKey flips the wanted facing and passes it to
 * the board only between slides. Marks adds the picked piece's accepted squares, with the captures
 * among them in a mask of their own.
 */
#include "scene/CBoardView.h"

#include "players/CHumanPlayer.h"
#include "players/CPlayer.h"
#include "rules/CChessBoard.h"
#include "rules/CPiece.h"

bool CBoardView::FacesFarSide(const CPlayer &white, const CPlayer &black) {
  // When both players are human or both are computers, there is no lone human to face, so the
  // board stays unturned.
  if ((white.playerType == Human) == (black.playerType == Human)) return false;
  const CPlayer &human = white.playerType == Human ? white : black;
  return human.pawnDirection == kTowardRow7;
}

void CBoardView::Begin(CChessBoard &board, const CPlayer &white, const CPlayer &black) {
  turnWanted = FacesFarSide(white, black);
  board.SetTurned(turnWanted);
  lastMove.Clear();
}

void CBoardView::FollowTurnKey(const CKeyboard *keyboard, CChessBoard &board, bool sliding) {
  if (turnKey.Pressed(keyboard)) turnWanted = !turnWanted;
  // A piece in mid-slide keeps the screen places it started on until it arrives.
  if (turnWanted != board.turned && !sliding) board.SetTurned(turnWanted);
}

SBoardMarks CBoardView::Marks(CChessBoard &board, const CPlayer *mover) const {
  SBoardMarks marks;
  marks.lastMove = lastMove;
  int32_t row = kNoSquare, column = kNoSquare;
  if (!mover || !mover->PickedSquare(board, row, column)) return marks;
  marks.targets = CHumanPlayer::AcceptedDestinations(board, row, column, mover->side);
  // A piece that lands behind the other side's pawn that has just advanced two squares takes it.
  int32_t behindRow = kNoSquare;
  const CPiece *passed = board.PieceAt(board.passedPawnRow, board.passedPawnCol);
  if (passed && passed->side != mover->side)
    behindRow = board.passedPawnRow + (passed->direction == kTowardRow7 ? -1 : +1);
  for (int32_t index = 0; index < kSquareCount; ++index) {
    const int32_t toRow = index / kBoardSize, toCol = index % kBoardSize;
    if ((marks.targets >> index & 1u) == 0) continue;
    if (board.PieceAt(toRow, toCol) || (toRow == behindRow && toCol == board.passedPawnCol))
      marks.captureTargets |= uint64_t{1} << index;
  }
  return marks;
}
