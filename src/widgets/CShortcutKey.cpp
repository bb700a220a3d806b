/*
 * Reports the up-to-down change of Ctrl plus one letter: `held` stores the chord's state at the
 * last poll, and a negative code never counts as down.
 */
#include "widgets/CShortcutKey.h"

#include "platform/CKeyboard.h"

CShortcutKey::CShortcutKey(char letter) : code(CKeyboard::LetterKey(letter)) {}

bool CShortcutKey::Pressed(const CKeyboard *keyboard) {
  const bool down = keyboard && code >= 0 && keyboard->IsControlDown() && keyboard->IsKeyDown(code);
  const bool pressed = down && !held;
  held = down;
  return pressed;
}
