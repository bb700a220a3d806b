// The time control of a Free Play or Two Player match, chosen on its set-up panel: a row of three
// segments of the Options panel's bar (no clock, 5 minutes + 3 seconds a move, 15 minutes + 10
// seconds), one stop of the panel's keyboard focus (Left and Right choose). The choice is the
// settings file's (time_control), so every panel and every run starts from the last one made; a
// damaged value there is no clock.
#pragma once

#include "app/CSettings.h"
#include "match/CMatchClock.h"
#include "screens/CSegmentSelector.h"

#include <cstdint>

class CKeyFocus;
class CScreen;
class CSettingsKeeper;

class CTimeControlRow {
public:
  // By choice: what each segment stands for.
  static const STimeControl kControls[CSettings::kTimeControlCount];
  static constexpr int32_t kSegmentWidth = 49;
  static constexpr int32_t kSegmentHeight = 15;

  // Adds the three segments to the screen, the first with its top-left corner at (left, top)
  // (screen-local), the choice being the one `keeper` remembers (none without a keeper).
  void Add(CScreen &screen, int32_t left, int32_t top, const CSettingsKeeper *keeper);
  // The row as one stop of the keyboard's focus.
  void AddTo(CKeyFocus &focus) const;
  // Once a frame, after the widgets have taken the click: a segment newly pushed becomes the
  // choice, and `keeper` (may be null) writes it to the settings file; the chosen segment shows
  // pushed.
  void Choose(CSettingsKeeper *keeper);
  void Clear();

  int32_t Choice() const { return choice; }
  STimeControl Control() const { return kControls[choice]; }
  const CSegmentSelector &Segments() const { return segments; }

private:
  CSegmentSelector segments;
  int32_t choice = 0;
  int32_t chosenStop = 1; // the focus's count: 1 for the first segment
};
