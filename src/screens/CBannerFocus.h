// The main menu's keyboard focus over its six banners, as they stand in two rows of three
// (Tournament, Free Play, Two Player above; Load Game, Options, Exit below). No banner has it until
// the first arrow key, which puts it on Tournament whichever arrow it is; after that the arrows
// move it along and between the rows (stopping at the edges). Enter works the focused banner as a
// click does, lighting it (which opens its panel) or putting it out. While a panel is open the
// arrows and Enter are the panel's and the focus is not drawn; Escape then puts every banner out,
// which closes the panel, and leaves the focus on the banner that was lit. A click of the mouse
// hides the focus until the next arrow key.
#pragma once

#include "widgets/CFocusFrame.h"
#include "widgets/CNavigationKeys.h"

#include <cstdint>

class CDirectAudio8;
class CDirectGraphics8;
class CKeyboard;
class CMouse;
class CToggleButton;

class CBannerFocus {
public:
  static constexpr int32_t kColumns = 3;
  static constexpr int32_t kBannerCount = 6;
  static constexpr int32_t kNone = -1;

  // The banners row by row, left to right; owned by the menu's list (any may be null).
  void Set(CToggleButton *const (&banners)[kBannerCount]);
  void Clear();

  // This frame's keys. `panelOpen`: a banner's panel is open over the menu.
  void Update(const CKeyboard *keyboard, const CMouse *mouse, CDirectAudio8 *audio, bool panelOpen);
  // The frame round the focused banner (none while a panel is open or nothing has the focus).
  void Draw(CDirectGraphics8 *graphics, int32_t originX, int32_t originY, bool panelOpen);

  // The banner with the focus (row by row, 0 Tournament to 5 Exit), or kNone.
  int32_t Focused() const { return shown ? current : kNone; }

private:
  CToggleButton *banners[kBannerCount] = {};
  int32_t current = kNone;
  bool shown = false;
  CNavigationKeys keys;
  CFocusFrame frame;
};
