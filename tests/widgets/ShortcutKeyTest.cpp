/*
 * Drives a Ctrl+Z CShortcutKey through scripted frames of held keys on a CKeyboard built with no
 * device. It checks on which frames Pressed reports true for taps, holds, re-presses, either Ctrl
 * key and chords that do not match.
 */
#include "platform/CKeyboard.h"
#include "widgets/CShortcutKey.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A Ctrl+Z shortcut polled over frames of held keys: which frames count as presses.
std::vector<int> PressedFrames(const std::vector<std::vector<int>> &frames) {
  CKeyboard keyboard(nullptr);
  CShortcutKey shortcut('z');
  std::vector<int> pressed;
  int frame = 0;
  for (const std::vector<int> &held : frames) {
    // Each frame starts with no key down, so a key left out of a frame's list reads as released in
    // that frame.
    std::memset(keyboard.keys, 0, sizeof keyboard.keys);
    for (int code : held)
      keyboard.keys[code] = 0x80;
    // Pressed is polled exactly once per frame, and the index of each frame that returns true is
    // collected.
    if (shortcut.Pressed(&keyboard)) pressed.push_back(frame);
    ++frame;
  }
  return pressed;
}

TEST(ShortcutKeyTest, AChordCountsOnceWhenItGoesDown) {
  const int ctrl = CKeyboard::kLeftControl, rightCtrl = CKeyboard::kRightControl;
  const int z = CKeyboard::LetterKey('z'), y = CKeyboard::LetterKey('Y');
  const struct {
    const char *what;
    std::vector<std::vector<int>> frames;
    std::vector<int> pressed;
  } cases[] = {
      {"a tap", {{}, {ctrl, z}, {}}, {1}},
      {"held for three frames", {{}, {ctrl, z}, {ctrl, z}, {ctrl, z}}, {1}},
      {"the letter let go and pressed again", {{}, {ctrl, z}, {ctrl}, {ctrl, z}}, {1, 3}},
      {"the right Ctrl", {{}, {rightCtrl, z}}, {1}},
      {"the letter alone", {{}, {z}, {}}, {}},
      {"another letter", {{}, {ctrl, y}}, {}},
      {"held before the first poll", {{ctrl, z}, {ctrl, z}, {}, {ctrl, z}}, {3}},
  };
  // In the last case the chord is already down at the first poll, so it counts only when it goes
  // down again at frame 3.
  for (const auto &c : cases)
    EXPECT_EQ(PressedFrames(c.frames), c.pressed) << c.what;
}

} // namespace
