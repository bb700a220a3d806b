// Review: stepping back through the match to see what happened, while the match itself stands
// where it is. Alt+Left and Alt+Right step back and forward one move, Alt+Home goes to the position
// the record starts from and Alt+End back to the present; a click on a move in the move list shows
// the position after it. A past position is set up on a board of the review's own, drawn in place of
// the match's at the same screen places with its own last-move marks, so nothing the players or the
// computer do can ever start from it. Stepping forward onto the present, or any move completed by a
// player, ends the review.
#pragma once

#include "rules/ChessTypes.h"
#include "scene/CMoveMarks.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class CChessBoard;
class CKeyboard;
class CMouse;
class CMoveListPanel;
class CMoveRecord;

class CMatchReview {
public:
  // DirectInput codes of the keys read with Alt.
  static constexpr int kLeftAlt = 0x38;
  static constexpr int kRightAlt = 0xB8;
  static constexpr int kLeftArrow = 0xCB;
  static constexpr int kRightArrow = 0xCD;
  static constexpr int kHome = 0xC7;
  static constexpr int kEnd = 0xCF;
  // Bit of a mouse button state that is set while the button is held.
  static constexpr uint8_t kButtonHeld = 0x80;

  CMatchReview();
  ~CMatchReview();
  CMatchReview(const CMatchReview &) = delete;
  CMatchReview &operator=(const CMatchReview &) = delete;

  // A new or resumed match: the present, keys held now are no press.
  void Start();

  // Once a frame, with the match's board (where the review board takes its screen places from): the
  // keys, and a click on a move of the list as last drawn.
  void Update(const CKeyboard *keyboard, const CMouse *mouse, const CMoveListPanel &list,
              const CMoveRecord &record, const CChessBoard &present);
  // Shows the position after the first `count` moves of the record (the present for all of them).
  void Show(std::size_t count, const CMoveRecord &record, const CChessBoard &present);
  void ReturnToPresent() { reviewing = false; }

  bool Reviewing() const { return reviewing; }
  // The number of moves played in the position shown.
  std::size_t ShownCount() const { return shownCount; }
  // The index of the move that led to the position shown, -1 for the start or the present.
  int ShownMove() const { return reviewing && shownCount > 0 ? static_cast<int>(shownCount) - 1 : -1; }
  // The position shown while reviewing, and its side to move.
  CChessBoard &Board() { return *board; }
  Side ShownSide() const { return shownSide; }
  // Its last move's two squares (none for the start).
  const CMoveMarks &Marks() const { return marks; }
  // What the message line says while reviewing ("After 12... Nc6. Alt+End: back to the game.").
  std::string Message(const CMoveRecord &record) const;

private:
  struct SChord {
    int code;
    bool held = true;
  };
  bool Pressed(const CKeyboard *keyboard, SChord &chord) const;

  std::unique_ptr<CChessBoard> board;
  bool reviewing = false;
  std::size_t shownCount = 0;
  Side shownSide = White;
  CMoveMarks marks;
  SChord back{kLeftArrow}, forward{kRightArrow}, first{kHome}, last{kEnd};
  uint32_t clicksSeen = 0;
  bool clicksKnown = false;
};
