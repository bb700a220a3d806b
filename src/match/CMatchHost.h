// What a match's helpers may see of the match and ask of it, without knowing the screen that runs
// it: the board, the two players and the side to move, the scene that draws the board, this frame's
// devices, and a few requests (capture and put back the whole position, show a short notice). The
// game screen is the host of a real match; a test can be the host of a made-up one.
#pragma once

#include "match/CPositionSnapshot.h"

#include <cstdint>
#include <string>

class CArena;
class CChessBoard;
class CDirectAudio8;
class CDirectGraphics8;
class CKeyboard;
class CMatchRecorder;
class CMouse;
class CPlayer;

class CMatchHost {
public:
  virtual ~CMatchHost() = default;

  // The match's parts; null before a match starts and after it ends.
  virtual CChessBoard *MatchBoard() = 0;
  // White for turn 0, Black for 1.
  virtual CPlayer *MatchPlayer(uint8_t turn) = 0;
  // 0 White to move, 1 Black.
  virtual uint8_t MatchTurn() const = 0;
  virtual CArena *MatchScene() = 0;

  // This frame's devices (null where there is none).
  virtual const CKeyboard *MatchKeyboard() const = 0;
  virtual const CMouse *MatchMouse() const = 0;
  virtual CDirectGraphics8 *MatchGraphics() = 0;
  virtual CDirectAudio8 *MatchAudio() = 0;

  // Whether a human's pawn waits on its last row for the promotion choice.
  virtual bool PromotionPending() = 0;
  // The whole position now, and putting an earlier one back exactly (see CPositionSnapshot).
  virtual CPositionSnapshot CapturePosition() const = 0;
  virtual void RestorePosition(const CPositionSnapshot &position) = 0;
  // A short message in the match's message line for a few seconds.
  virtual void ShowNotice(const std::string &text) = 0;
  // The match's record of its moves and its review (see CMatchRecorder); null for a match that
  // keeps none.
  virtual CMatchRecorder *MatchRecorder() { return nullptr; }
  // Whether a name box of the match (the save name) takes the typing just now.
  virtual bool NameBoxTyping() const { return false; }
  // Whether the match has ended by the players' word or the clock (resigned, drawn by agreement,
  // a flag fallen): the board stays, and only Save and Leave work. A win by the rules, which a take
  // back can undo, does not count.
  virtual bool MatchEnded() const { return false; }
};
