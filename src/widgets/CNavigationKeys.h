// The keys that move and use a keyboard focus (the arrows, Tab, Enter, Space and Escape), polled
// once a frame as the widgets are: Poll gives the ones that went down in this frame
// (CKeyboard::WasPressed), so a key held from before (the Enter that opened a panel, still down when
// the panel first polls) is no press, and two quick taps in two frames are two presses. None is a
// press while Ctrl is held: those chords are the game's own.
//
//   frame 1: Enter pressed on the menu (opens the panel)  -> the menu: kEnter
//   frame 2: Enter still held, the panel's first frame     -> the panel: nothing
//   frame 3: Down tapped                                   -> kDown
//   frame 4: Down tapped again                             -> kDown
#pragma once

#include <cstdint>

class CKeyboard;

class CNavigationKeys {
public:
  enum Key : uint32_t {
    kUp = 1u << 0,
    kDown = 1u << 1,
    kLeft = 1u << 2,
    kRight = 1u << 3,
    kEnter = 1u << 4, // either Enter key
    kSpace = 1u << 5,
    kTab = 1u << 6,
    kEscape = 1u << 7,
  };
  static constexpr uint32_t kArrows = kUp | kDown | kLeft | kRight;

  // The keys (Key bits) that went down in this frame.
  uint32_t Poll(const CKeyboard *keyboard);
  // Whether Shift was held at the last poll (Shift+Tab goes backwards).
  bool ShiftHeld() const { return shift; }

private:
  bool shift = false;
};
