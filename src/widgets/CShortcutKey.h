// A Ctrl+letter shortcut (Ctrl+Z and the like), polled once a frame as the widgets are: Pressed is
// true in the frame in which the chord is first seen down, and not again until the letter or Ctrl
// has been let go. A chord already held at the first poll is not a press, so a key held while a
// screen appears does nothing on it.
#pragma once

class CKeyboard;

class CShortcutKey {
public:
  // `letter` is 'a' to 'z' in either case.
  explicit CShortcutKey(char letter);

  // Whether the chord went down since the last poll. Reads the keyboard's last snapshot only.
  bool Pressed(const CKeyboard *keyboard);

private:
  int code;
  bool held = true;
};
