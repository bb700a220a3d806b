// A short message that stands in a match's message line for a few seconds (what became of a save,
// the sound muted) before the turn or winner message returns. Its time runs on the program's
// clock, so it survives the tick count wrapping.
#pragma once

#include <cstdint>
#include <string>

class CMatchNotice {
public:
  static constexpr uint32_t kShownMs = 3000;

  // Shows `text` from now for kShownMs, in place of any notice still showing.
  void Show(const std::string &text);
  // The notice while it stands, else empty.
  const std::string &Current();
  void Clear();

private:
  std::string text;
  uint32_t from = 0;
};
