/*
 * Collects SDL-fed key, button and mouse events in two stages. Presses and key releases are first
 * marked pending; Commit, once per frame, turns them into the visible flags, which the reads
 * combine with what is held now. Mouse movement is summed in 64 bits until TakeMouse hands it over
 * clamped to 32 bits and zeroes the sums. buttonPresses only grows, and ReleaseAll leaves it
 * alone.
 */
#include "platform/CInputSource.h"

#include <algorithm>
#include <cstring>

namespace {

int32_t ClampToInt32(int64_t value) {
  // For example, a sum of 2147483647 plus 5 comes back as 2147483647.
  return static_cast<int32_t>(std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, value)));
}

} // namespace

// The flag arrays have no initializers, so the constructor zeroes them through ReleaseAll.
CInputSource::CInputSource() { ReleaseAll(); }

void CInputSource::KeyDown(int code) {
  if (code < 0 || code >= kKeyCount) return;
  keyHeld[code] = true;
  keyTapPending[code] = true;
}

void CInputSource::KeyUp(int code) {
  if (code < 0 || code >= kKeyCount) return;
  // Only a key that was down can be let go (an Enter taken by Alt+Enter never was).
  if (keyHeld[code]) keyReleasePending[code] = true;
  keyHeld[code] = false;
}

bool CInputSource::IsKeyHeld(int code) const { return code >= 0 && code < kKeyCount && keyHeld[code]; }

void CInputSource::MouseMotion(int mx, int my, int mz) {
  // Summed in 64 bits and kept within 32, so no flood of events can overflow it.
  dx = ClampToInt32(dx + mx);
  dy = ClampToInt32(dy + my);
  dz = ClampToInt32(dz + mz);
}

void CInputSource::ButtonDown(int button) {
  if (button < 0 || button >= kButtonCount) return;
  // Counts only the change from up to down, so repeated downs without an up between them are a
  // single press.
  if (!buttonHeld[button]) ++buttonPresses[button];
  buttonHeld[button] = true;
  buttonTapPending[button] = true;
}

void CInputSource::ButtonUp(int button) {
  if (button < 0 || button >= kButtonCount) return;
  // No release flag is kept for buttons. A button let go since the previous frame reads as held in
  // the next frame only if it also went down within that span.
  buttonHeld[button] = false;
}

void CInputSource::ReleaseAll() {
  std::memset(keyHeld, 0, sizeof(keyHeld));
  std::memset(keyTapPending, 0, sizeof(keyTapPending));
  std::memset(keyTapVisible, 0, sizeof(keyTapVisible));
  std::memset(keyReleasePending, 0, sizeof(keyReleasePending));
  std::memset(keyReleaseVisible, 0, sizeof(keyReleaseVisible));
  std::memset(buttonHeld, 0, sizeof(buttonHeld));
  std::memset(buttonTapPending, 0, sizeof(buttonTapPending));
  std::memset(buttonTapVisible, 0, sizeof(buttonTapVisible));
  dx = dy = dz = 0;
}

void CInputSource::Commit() {
  // Each visible array is replaced, not merged: a key tapped in pump 2 stays visible through frame
  // 2 and is cleared by the next Commit.
  std::memcpy(keyTapVisible, keyTapPending, sizeof(keyTapVisible));
  std::memset(keyTapPending, 0, sizeof(keyTapPending));
  std::memcpy(keyReleaseVisible, keyReleasePending, sizeof(keyReleaseVisible));
  std::memset(keyReleasePending, 0, sizeof(keyReleasePending));
  std::memcpy(buttonTapVisible, buttonTapPending, sizeof(buttonTapVisible));
  std::memset(buttonTapPending, 0, sizeof(buttonTapPending));
}

void CInputSource::ReadKeys(uint8_t keys[kKeyCount]) const {
  for (int i = 0; i < kKeyCount; ++i)
    keys[i] = (keyHeld[i] || keyTapVisible[i] || keyReleaseVisible[i]) ? 0x80 : 0;
}

void CInputSource::ReadPresses(uint8_t pressed[kKeyCount]) const {
  for (int i = 0; i < kKeyCount; ++i)
    pressed[i] = keyTapVisible[i] ? 0x80 : 0;
}

uint32_t CInputSource::ButtonPresses(int button) const {
  return button >= 0 && button < kButtonCount ? buttonPresses[button] : 0;
}

void CInputSource::TakeMouse(int32_t &outDx, int32_t &outDy, int32_t &outDz, uint8_t buttons[kButtonCount]) {
  outDx = ClampToInt32(dx);
  outDy = ClampToInt32(dy);
  outDz = ClampToInt32(dz);
  dx = dy = dz = 0;
  for (int i = 0; i < kButtonCount; ++i)
    buttons[i] = (buttonHeld[i] || buttonTapVisible[i]) ? 0x80 : 0;
}
