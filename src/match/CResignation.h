// Resigning a match takes two presses (Ctrl+R or the Resign button): the first asks, and only a
// second within three seconds resigns. Times are the program's tick count, given by the caller.
#pragma once

#include <cstdint>

class CResignation {
public:
  static constexpr uint32_t kConfirmMs = 3000;
  static constexpr const char *kAsk = "Press Ctrl+R again to resign";

  // A press at `now`: true when it confirms a press made less than kConfirmMs before; otherwise it
  // asks (again) and returns false.
  bool Press(uint32_t now);
  // Whether the question stands at `now` (its message is shown).
  bool Asking(uint32_t now) const;
  // Forgets a question (a move was made, the match ended, a new match).
  void Cancel() { asked = false; }

private:
  bool asked = false;
  uint32_t askedAt = 0;
};
