// The move list: the match's moves in numbered pairs ("12. Nf3 Nc6"), the latest at the bottom, as
// many as fit, on a dark pane in the top-left corner of the display. Ctrl+L shows and hides it in
// any match. The pane is as tall as the board leaves free: it stops above the highest tile and the
// highest piece at rest that reach into its columns, on every square, so it covers neither on any
// scene, turned or not (turning only swaps which square stands at which place), and it ends far
// above the message line. A move's text can be clicked (see MoveAt); while a past position is shown,
// its move is drawn in white and kept in view.
#pragma once

#include "platform/CFont.h"
#include "widgets/CShortcutKey.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CChessBoard;
class CDirectGraphics8;
class CKeyboard;
class CMoveRecord;
class CSprite;

class CMoveListPanel {
public:
  static constexpr char kToggleLetter = 'l';
  static constexpr int kFontHeight = 18;
  static constexpr int kLineHeight = 20;
  // The pane's left, top and right edges; its bottom follows the board.
  static constexpr int32_t kLeft = 6;
  static constexpr int32_t kTop = 6;
  static constexpr int32_t kRight = 186;
  // Nothing of the pane comes lower than this: the prompt and message lines start at y 498.
  static constexpr int32_t kLowest = 490;
  // Space kept between the pane and the nearest tile or piece.
  static constexpr int32_t kGap = 4;

  CMoveListPanel();
  ~CMoveListPanel();
  CMoveListPanel(const CMoveListPanel &) = delete;
  CMoveListPanel &operator=(const CMoveListPanel &) = delete;

  // The pane's rectangle for a board where it stands on the display now.
  static RECT PlaceFor(const CChessBoard &board);
  // How many lines of moves the rectangle holds.
  static int LinesIn(const RECT &place);
  // The lines of the list as drawn: the pairs of moves from `firstPair` on, at most `count`.
  // Pairs are counted from the record's first move: "1. e4 e5", or "1... e5" alone when Black
  // moved first.
  static int PairCount(const CMoveRecord &record);
  // The moves (indices into the record) of a pair: the first, and the second or -1.
  static void MovesOfPair(const CMoveRecord &record, int pair, int &first, int &second);

  // Makes the font and the pane for a new match, hidden; `graphics` may be null (nothing drawn).
  void Load(CDirectGraphics8 *graphics);
  void Release();
  // Once a frame: Ctrl+L shows or hides the list.
  void FollowKey(const CKeyboard *keyboard);
  bool Shown() const { return shown; }
  void SetShown(bool show) { shown = show; }

  // Draws the list when shown; `highlighted` is the index of the move whose position is on the
  // board while reviewing, -1 otherwise. Remembers where each move was drawn.
  void Draw(const CChessBoard &board, const CMoveRecord &record, int highlighted);
  // The move drawn at a display point by the last Draw, -1 for none (or a hidden list).
  int MoveAt(int32_t x, int32_t y) const;
  // The rectangle of the last Draw (empty when hidden).
  const RECT &DrawnPlace() const { return drawnPlace; }

private:
  struct SMoveSpot {
    int index;
    RECT where;
  };
  int TextWidth(const std::string &text) const;

  CDirectGraphics8 *graphics = nullptr;
  std::unique_ptr<CFont> font;
  CSprite *pane = nullptr; // owned
  CShortcutKey toggleKey{kToggleLetter};
  bool shown = false;
  std::vector<SMoveSpot> spots;
  RECT drawnPlace{0, 0, 0, 0};
};
