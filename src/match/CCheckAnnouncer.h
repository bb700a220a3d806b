// Tells a match that the side to move is in check: the game screen adds kCheckSuffix to the turn
// message while it lasts, and the check sound plays once, in the first frame of the turn that
// finds the king attacked (a check that a promoted piece gives, after the prompt, counts too).
#pragma once

#include "rules/ChessTypes.h"

#include <memory>

class CChessBoard;
class CDirectAudio8;
class CSound;

class CCheckAnnouncer {
public:
  static constexpr const char *kCheckSuffix = " - Check!";

  CCheckAnnouncer();
  ~CCheckAnnouncer();
  CCheckAnnouncer(const CCheckAnnouncer &) = delete;
  CCheckAnnouncer &operator=(const CCheckAnnouncer &) = delete;

  // Makes the check sound on `audio` (null: silent) and forgets any check heard so far.
  void Load(CDirectAudio8 *audio);
  void Release();

  // Whether `side`, to move, is in check; the first time in a turn that it is, the sound plays.
  bool Look(const CChessBoard &board, Side side);
  // The turn has passed: the next check sounds again.
  void NewTurn() { sounded = false; }

private:
  CDirectAudio8 *audio = nullptr;
  std::unique_ptr<CSound> sound;
  bool sounded = false;
};
