// The keyboard: a snapshot of all 256 key states by DirectInput key code (1 Escape, 2-11 the digits
// 1-0, 14 Backspace, 29 and 157 the Ctrl keys, 42 and 54 the Shift keys, 59 F1, the letters at their
// own codes, Tab, Enter, Space and the arrows), taken by Read once a frame. A key is down when bit 7
// of its byte is set: in every frame during which it was down at some moment (CInputSource), so a
// press shorter than a frame still shows as down for one frame, and a key shows down in the frame
// in which it is let go.
#pragma once

#include <cstdint>

class CInputSource;

class CKeyboard {
public:
  // DirectInput key codes of the keys the game reads.
  static constexpr int kEscape = 0x01;
  static constexpr int kBackspace = 0x0E;
  static constexpr int kLeftControl = 0x1D;
  static constexpr int kRightControl = 0x9D;
  static constexpr int kLeftShift = 0x2A;
  static constexpr int kRightShift = 0x36;
  static constexpr int kF1 = 0x3B;
  static constexpr int kTab = 0x0F;
  static constexpr int kEnter = 0x1C;       // the main Enter (Return) key
  static constexpr int kKeypadEnter = 0x9C; // Enter on the numeric keypad
  static constexpr int kSpace = 0x39;
  static constexpr int kUp = 0xC8;
  static constexpr int kDown = 0xD0;
  static constexpr int kLeft = 0xCB;
  static constexpr int kRight = 0xCD;
  // The letters A to Z, in alphabetical order.
  static constexpr int kLetterKeys[26] = {
      0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32, // A-M
      0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, // N-Z
  };
  // The top-row digits 0 to 9, in that order (the row runs 1 to 9, then 0: codes 2 to 11).
  static constexpr int kDigitKeys[10] = {0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A};

  explicit CKeyboard(CInputSource *source);

  // Takes a new snapshot of the keys.
  void Read();
  // Whether the key was down at the last Read; false for codes outside 0-255.
  bool IsKeyDown(int code) const;
  // Whether the key went down during the frame of the last Read (however briefly): one press is
  // seen in one frame, and two presses in two frames back to back are two. False outside 0-255.
  bool WasPressed(int code) const;
  // Whether either Ctrl key was down at the last Read.
  bool IsControlDown() const { return IsKeyDown(kLeftControl) || IsKeyDown(kRightControl); }
  // Whether either Shift key was down at the last Read.
  bool IsShiftDown() const { return IsKeyDown(kLeftShift) || IsKeyDown(kRightShift); }
  // The key code of a letter 'a' to 'z' (either case); -1 for anything else.
  static constexpr int LetterKey(char letter) {
    return letter >= 'a' && letter <= 'z'   ? kLetterKeys[letter - 'a']
           : letter >= 'A' && letter <= 'Z' ? kLetterKeys[letter - 'A']
                                            : -1;
  }

  CInputSource *device;
  uint8_t keys[256];
  uint8_t pressed[256]; // bit 7: went down in the frame of the last Read
};
