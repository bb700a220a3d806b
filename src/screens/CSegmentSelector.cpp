/*
 * Finds a newly pushed segment and then re-pushes the one in use, remembering it in shown so
 * TakeChoice skips it.
 */
#include "screens/CSegmentSelector.h"

#include "widgets/CToggleButton.h"

CToggleButton *CSegmentSelector::Segment(int32_t index) const {
  return index >= 0 && index < Count() ? segments[static_cast<size_t>(index)] : nullptr;
}

int32_t CSegmentSelector::TakeChoice() const {
  for (int32_t i = 0; i < Count(); ++i)
    if (i != shown && segments[i] && segments[i]->pressed) return i;
  return -1;
}

void CSegmentSelector::Show(int32_t inUse) {
  for (int32_t i = 0; i < Count(); ++i)
    if (segments[i]) segments[i]->pressed = i == inUse ? 1 : 0;
  // A null or out-of-range segment leaves shown at -1, so TakeChoice then accepts any pushed
  // segment.
  shown = Segment(inUse) ? inUse : -1;
}
