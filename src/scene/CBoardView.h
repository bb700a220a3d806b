// How a match shows its board beyond the pieces: which way the board faces (turned half round
// toward a lone human playing Black; Ctrl+F turns it by hand for the rest of the match, once no
// piece slides), the last move's two squares, and the squares a picked piece may go to. The game
// screen owns one per match; the board, the rules and saved games know nothing of it.
#pragma once

#include "scene/CArena.h"
#include "scene/CMoveMarks.h"
#include "widgets/CShortcutKey.h"

class CChessBoard;
class CKeyboard;
class CPlayer;

class CBoardView {
public:
  // Ctrl and this letter turn the board half round.
  static constexpr char kTurnLetter = 'f';

  // Whether a new or resumed match is drawn turned: when exactly one player is human and its pieces
  // start on the far rows (its pawns advance toward row 7).
  static bool FacesFarSide(const CPlayer &white, const CPlayer &black);

  // A new or resumed match: the board faced toward its lone human, no last move.
  void Begin(CChessBoard &board, const CPlayer &white, const CPlayer &black);
  // Once a frame: Ctrl+F asks for the other way round, which the board takes once nothing slides.
  void FollowTurnKey(const CKeyboard *keyboard, CChessBoard &board, bool sliding);
  // The marks the scene draws this frame: the last move, and where `mover`'s picked piece may go
  // (empty pieces and captures apart). A null mover marks the last move alone.
  SBoardMarks Marks(CChessBoard &board, const CPlayer *mover) const;

  // Set when a move has finished sliding, cleared for a new or resumed match; a plain value that a
  // taken-back position brings back.
  CMoveMarks lastMove;

private:
  CShortcutKey turnKey{kTurnLetter};
  bool turnWanted = false; // the board should be drawn turned
};
