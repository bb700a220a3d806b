/*
 * Copies CInputSource's key snapshot into keys and pressed on each Read. Without a source, both
 * arrays keep what was last read, which is all zero at first. The queries test bit 7.
 */
#include "platform/CKeyboard.h"

#include "platform/CInputSource.h"

#include <cstring>

CKeyboard::CKeyboard(CInputSource *source) : device(source) {
  std::memset(keys, 0, sizeof(keys));
  std::memset(pressed, 0, sizeof(pressed));
}

void CKeyboard::Read() {
  if (!device) return;
  device->ReadKeys(keys);
  device->ReadPresses(pressed);
}

bool CKeyboard::WasPressed(int code) const { return code >= 0 && code < 256 && (pressed[code] & 0x80) != 0; }

bool CKeyboard::IsKeyDown(int code) const { return code >= 0 && code < 256 && (keys[code] & 0x80) != 0; }
