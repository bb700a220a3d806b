// The match's message line along the bottom left of the display: whose turn it is, who has won, or
// for a few seconds a notice (what became of a save, the sound muted) in their place. A message too
// wide for the line is broken at a space onto the line just above it, a dash kept with the word after
// it. It remembers what it drew last, for the tests and the tournament.
#pragma once

#include "match/CMatchNotice.h"

#include <string>

class CFont;

class CMessageLine {
public:
  // From now on for a few seconds, `text` stands in place of any message.
  void ShowNotice(const std::string &text) { notice.Show(text); }
  // Draws `message`, or the notice while one stands.
  void Draw(CFont *font, const std::string &message);
  // Draws `upper` on the line above and `lower` on the message line, `whole` being what they say
  // together; a standing notice goes in their place.
  void DrawTwoLines(CFont *font, const char *upper, const char *lower, const std::string &whole);

  // What the last Draw said; empty from Forget until the next Draw.
  const std::string &Shown() const { return shown; }
  void Forget() { shown.clear(); }
  // Forgets the notice too, for a new match.
  void Clear();

private:
  CMatchNotice notice;
  std::string shown;
};
