/*
 * Maps each navigation key to its bit through one table, where both Enter keys share kEnter, and
 * ORs together the bits of the keys CKeyboard reports as pressed this frame.
 */
#include "widgets/CNavigationKeys.h"

#include "platform/CKeyboard.h"

namespace {

struct SKeyBit {
  int code;
  uint32_t bit;
};
constexpr SKeyBit kKeyBits[] = {
    {CKeyboard::kUp, CNavigationKeys::kUp},         {CKeyboard::kDown, CNavigationKeys::kDown},
    {CKeyboard::kLeft, CNavigationKeys::kLeft},     {CKeyboard::kRight, CNavigationKeys::kRight},
    {CKeyboard::kEnter, CNavigationKeys::kEnter},   {CKeyboard::kKeypadEnter, CNavigationKeys::kEnter},
    {CKeyboard::kSpace, CNavigationKeys::kSpace},   {CKeyboard::kTab, CNavigationKeys::kTab},
    {CKeyboard::kEscape, CNavigationKeys::kEscape},
};

} // namespace

uint32_t CNavigationKeys::Poll(const CKeyboard *keyboard) {
  uint32_t pressed = 0;
  if (keyboard)
    for (const SKeyBit &key : kKeyBits)
      if (keyboard->WasPressed(key.code)) pressed |= key.bit;
  // Shift is recorded even when Ctrl cancels the keys below.
  shift = keyboard && keyboard->IsShiftDown();
  if (keyboard && keyboard->IsControlDown()) return 0;
  return pressed;
}
