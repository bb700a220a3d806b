// The keyboard focus as the menus and panels draw it: a frame in the panels' yellow (or another
// light colour) between two near-black lines, a few pixels outside the control that has the focus,
// with a square stud on each corner. It is only ever a frame around a control, never a change of the control's own
// picture, so it cannot be taken for a lit banner or a chosen segment (those change their picture).
#pragma once

#include <cstdint>
#include <memory>

class CDirectGraphics8;
class CSprite;

class CFocusFrame {
public:
  static constexpr int32_t kGap = 3;   // pixels between the control and the frame
  static constexpr int32_t kWidth = 4; // the frame's thickness: dark, yellow, yellow, dark
  static constexpr int32_t kStud = 8;  // the corner studs' side

  static constexpr uint32_t kYellow = 0xFFFF00; // the panels' text yellow

  // The frame's light colour (0xRRGGBB) between its two dark lines.
  explicit CFocusFrame(uint32_t light = kYellow);
  ~CFocusFrame();
  CFocusFrame(const CFocusFrame &) = delete;
  CFocusFrame &operator=(const CFocusFrame &) = delete;

  // Draws the frame around the rectangle, in display pixels.
  void Draw(CDirectGraphics8 *graphics, int32_t left, int32_t top, int32_t right, int32_t bottom);

private:
  void Fill(CDirectGraphics8 *graphics, int32_t left, int32_t top, int32_t right, int32_t bottom,
            uint32_t rgb);

  uint32_t light;
  std::unique_ptr<CSprite> bar; // a picture-less sprite, moved and tinted for every piece
  CDirectGraphics8 *owner = nullptr;
};
