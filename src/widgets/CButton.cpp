/*
 * Implements the button's hit test, latch and drawing. TakeClick is the per-frame mouse path that
 * sets or clears the latch. Press is also used by keyboard focus, so a click and a key each play
 * the sound once per latch.
 */
#include "widgets/CButton.h"

#include "platform/CMouse.h"
#include "platform/CSound.h"
#include "platform/CSprite.h"
#include "widgets/WidgetSupport.h"

CButton::CButton(int32_t l, int32_t t, int32_t r, int32_t b, CSprite *normal, CSprite *pushed, CSound *click)
    : left(l), top(t), right(r), bottom(b), normalSprite(normal), pushedSprite(pushed), clickSound(click) {}

CButton::~CButton() = default;

bool CButton::Contains(int32_t x, int32_t y) const {
  return widgets::StrictlyInside(left, top, right, bottom, x, y);
}

void CButton::Press(CDirectAudio8 *audio) {
  if (pressed) return;
  pressed = 1;
  widgets::PlaySound(audio, clickSound.get());
}

bool CButton::TakeClick(const CMouse *mouse, CDirectAudio8 *audio) {
  constexpr uint8_t kHeld = 0x80;
  // Bit 0x80 of the first button state means the left button is held; a release clears the latch
  // so the next hold can press again.
  if (!mouse || (mouse->buttonStates[0] & kHeld) == 0) {
    pressed = 0;
    return false;
  }
  // A held button dragged onto the button from outside still presses it, since the latch was never
  // set.
  if (pressed || !Contains(mouse->x, mouse->y)) return false;
  Press(audio);
  return true;
}

void CButton::Draw(CDirectGraphics8 *graphics, int32_t originX, int32_t originY) {
  // The rectangle is screen-local, so the origin moves it onto the display.
  CSprite *shown = pressed ? pushedSprite.get() : normalSprite.get();
  widgets::DrawPictureAt(graphics, shown, originX + left, originY + top);
}
