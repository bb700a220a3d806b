// A row of toggle buttons standing for the values of one setting, of which the segment of the value
// in use shows pushed. Each frame, after the widgets have taken the click: TakeChoice gives the
// segment the player newly pushed (any but the one shown pushed last frame); the screen applies
// that value; Show then pushes the segment of the value in use and no other. A click on the segment
// in use flips it off and Show pushes it again: only its click is heard. A value changed elsewhere
// (by a key) moves the pushed segment with it.
#pragma once

#include <cstdint>
#include <vector>

class CToggleButton;

class CSegmentSelector {
public:
  // Segments left to right; null ones (no graphics yet) are kept in their place and never chosen.
  void Add(CToggleButton *segment) { segments.push_back(segment); }
  void Clear() {
    segments.clear();
    shown = -1;
  }
  int32_t Count() const { return static_cast<int32_t>(segments.size()); }
  CToggleButton *Segment(int32_t index) const;
  const std::vector<CToggleButton *> &Segments() const { return segments; }

  // The first pushed segment other than the one Show last pushed; -1 when none.
  int32_t TakeChoice() const;
  // Pushes the segment `inUse` (none when out of range) and unpushes every other.
  void Show(int32_t inUse);

private:
  std::vector<CToggleButton *> segments; // owned by the screen's toggle-button list
  int32_t shown = -1;
};
