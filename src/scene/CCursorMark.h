// The keyboard's cursor on the board, drawn as a mark of its own: a bracket over each corner of its
// square, white in a dark outline, a little outside the square's face. It is drawn after the scene
// (over the tiles, every other mark, the pieces and Mist Mountain's clouds), so it shows on every
// scene whatever stands on its square, and its shape alone tells it from the other marks.
#pragma once

#include <cstdint>
#include <memory>

class CChessBoard;
class CDirectGraphics8;
class CSprite;

class CCursorMark {
public:
  CCursorMark();
  ~CCursorMark();
  CCursorMark(const CCursorMark &) = delete;
  CCursorMark &operator=(const CCursorMark &) = delete;

  // Draws the mark on the square (row, column) of `board` as the board stands on the display
  // (turned or not, shifted by its scene). Nothing off the board or without a graphics device.
  void Draw(CDirectGraphics8 *graphics, const CChessBoard &board, int32_t row, int32_t column);
  // Lets the picture go (it is made again on the next Draw).
  void Release();

private:
  std::unique_ptr<CSprite> sprite;
  CDirectGraphics8 *owner = nullptr;
};
