// A player at the mouse. While the left button is held over the board, a click on one of its own
// pieces selects that piece (its square is marked from the next frame), and a click on a square the
// selected piece can legally reach starts that move; moves that would leave the own king attacked
// are refused. The move is then carried out over the following frames.
#pragma once

#include "players/CPlayer.h"
#include "rules/CMovePath.h"

#include <cstdint>

class CHumanPlayer : public CPlayer {
public:
  CHumanPlayer(Side side, uint8_t pawnDirection, const char *name);

  // Reads the left button and the cursor from `mouse` and hands them to HandlePointer.
  bool GetMove(CChessBoard &board, CMouse &mouse) override;
  // The selected square, once the player has picked one of its pieces there since its last move
  // and while no move is under way. Square (0, 0), selected before any pick, does not count.
  bool PickedSquare(const CChessBoard &board, int32_t &row, int32_t &column) const override;

  // One frame of the player's turn with the left button held (`leftDown`) or not, the cursor at
  // (x, y) in display pixels. True in the frame in which the chosen move has been carried out.
  bool HandlePointer(CChessBoard &board, bool leftDown, int32_t x, int32_t y);
  // The same as a click on the square (row, column) in a frame of the player's turn, for the
  // keyboard: picks an own piece there, or starts the picked piece's move there when AcceptsMove
  // takes it (the move is then carried out by the following GetMove calls). True when a move was
  // started. Nothing happens while a move is under way; a square off the board picks nothing.
  bool ClickSquare(CChessBoard &board, int32_t row, int32_t column);
  // Lets the picked piece go (the next click or key picks anew); nothing while a move is under way.
  void LetGo(CChessBoard &board);

  // The square under (x, y): of all squares whose hit box holds the point (strictly inside, boxes
  // overlap), the last one in row-major order of their screen places, so a point picks the same
  // place whether or not the board is drawn turned. False when there is none.
  static bool HitTest(const CChessBoard &board, int32_t x, int32_t y, int32_t &row, int32_t &column);

  // The player's own legality test: whether, with the piece of `side` on `from` selected, a click on
  // `to` starts a move. It does when that piece has a path to `to` and the move leaves `side`'s king
  // unattacked; the last such path is the one carried out, copied into `path` when given.
  static bool AcceptsMove(CChessBoard &board, Side side, int32_t fromRow, int32_t fromCol, int32_t toRow,
                          int32_t toCol, CMovePath *path = nullptr);
  // Every square AcceptsMove would take for the piece on `from`, one bit per square
  // (bit row * 8 + column).
  static uint64_t AcceptedDestinations(CChessBoard &board, int32_t fromRow, int32_t fromCol, Side side);

  // Drops the selection and any move being chosen or carried out as well.
  void ForgetMove() override;

  // The picked piece's square; (0, 0) until the first pick, off the board once forgotten.
  int32_t selectedCol = 0;
  int32_t selectedRow = 0;
  CMovePath pendingMove;
  // 1 from a pick of an own piece until the next move is carried out.
  uint8_t picked = 0;

private:
  void ClearMarks(CChessBoard &board) const;
  // A click on the square (row, column) when `onSquare`, or on no square: see HandlePointer.
  void Click(CChessBoard &board, bool onSquare, int32_t row, int32_t column);
};
