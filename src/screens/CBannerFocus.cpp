/*
 * Moves a keyboard focus over six menu banners in two rows of three, indexed as row * 3 + column.
 * While a panel is open, only Escape counts. Otherwise the arrows show or move the focus and Enter
 * toggles the focused banner. Draw frames that banner, offset by the menu's origin.
 */
#include "screens/CBannerFocus.h"

#include "platform/CMouse.h"
#include "widgets/CToggleButton.h"

void CBannerFocus::Set(CToggleButton *const (&list)[kBannerCount]) {
  for (int32_t i = 0; i < kBannerCount; ++i)
    banners[i] = list[i];
}

void CBannerFocus::Clear() {
  for (CToggleButton *&banner : banners)
    banner = nullptr;
  keys = CNavigationKeys();
  shown = false;
}

void CBannerFocus::Update(const CKeyboard *keyboard, const CMouse *mouse, CDirectAudio8 *audio,
                          bool panelOpen) {
  const uint32_t pressed = keys.Poll(keyboard);
  // When the high bit of the first button's state is set this frame, the focus is hidden.
  if (mouse && (mouse->buttonStates[0] & 0x80)) shown = false;

  if (panelOpen) {
    if (!(pressed & CNavigationKeys::kEscape)) return;
    for (int32_t i = 0; i < kBannerCount; ++i) {
      if (!banners[i] || !banners[i]->pressed) continue;
      banners[i]->pressed = 0;
      current = i;
      shown = true;
    }
    return;
  }

  const bool left = pressed & CNavigationKeys::kLeft, right = pressed & CNavigationKeys::kRight;
  const bool up = pressed & CNavigationKeys::kUp, down = pressed & CNavigationKeys::kDown;
  if (left || right || up || down) {
    if (current == kNone) {
      current = 0; // the first arrow, whichever it is, shows the focus on Tournament
    } else if (shown) {
      int32_t row = current / kColumns, column = current % kColumns;
      if (left != right) column += left ? -1 : 1;
      if (up != down) row += up ? -1 : 1;
      // A step past an edge is dropped. For example, Right from 2 (row 0, column 2) gives column
      // 3, so the focus stays on 2.
      if (column >= 0 && column < kColumns && row >= 0 && row < kBannerCount / kColumns)
        current = row * kColumns + column;
    }
    shown = true;
    return;
  }
  if ((pressed & CNavigationKeys::kEnter) && shown && banners[current]) banners[current]->Toggle(audio);
}

void CBannerFocus::Draw(CDirectGraphics8 *graphics, int32_t originX, int32_t originY, bool panelOpen) {
  if (panelOpen || !shown || current == kNone || !banners[current]) return;
  const CToggleButton &banner = *banners[current];
  frame.Draw(graphics, originX + banner.left, originY + banner.top, originX + banner.right,
             originY + banner.bottom);
}
