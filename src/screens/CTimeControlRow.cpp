/*
 * Builds and runs the time-control row. Add makes one toggle button per control from the picture
 * table and shows the choice the keeper remembers. Choose runs once a frame: it takes the segment
 * selector's newly pushed segment and writes any change through the keeper. AddTo hands the
 * segments and `chosenStop` to the keyboard focus, and every call keeps `chosenStop` at choice +
 * 1.
 */
#include "screens/CTimeControlRow.h"

#include "app/ArtManifest.h"
#include "app/CSettingsKeeper.h"
#include "app/ScreenLayout.h"
#include "widgets/CKeyFocus.h"
#include "widgets/CToggleButton.h"

// In milliseconds, as base time and time added per move: 300000 is the 5 minutes and 3000 the 3
// seconds.
const STimeControl CTimeControlRow::kControls[CSettings::kTimeControlCount] = {
    {0, 0}, {300000, 3000}, {900000, 10000}};

namespace {

const art::ArtFile *const kPictures[CSettings::kTimeControlCount][2] = {
    {&art::kClockNone, &art::kClockNonePushed},
    {&art::kClockBlitz, &art::kClockBlitzPushed},
    {&art::kClockRapid, &art::kClockRapidPushed}};

} // namespace

void CTimeControlRow::Add(CScreen &screen, int32_t left, int32_t top, const CSettingsKeeper *keeper) {
  segments.Clear();
  const int32_t remembered = keeper ? keeper->Values().timeControl : 0;
  // A damaged remembered value, such as 7 or -1, falls back to 0, the no-clock segment.
  choice = remembered >= 0 && remembered < CSettings::kTimeControlCount ? remembered : 0;
  chosenStop = choice + 1;
  for (int32_t i = 0; i < CSettings::kTimeControlCount; ++i) {
    // Each segment one pixel column over the next, as the Options panel's bars.
    const int32_t x = left + i * kSegmentWidth;
    // Right and bottom lie one past the segment, so with left 190 segment 0 spans 190-240 and
    // segment 1 spans 239-289, sharing column 239-240.
    const SButtonLayout layout{{x, top, x + kSegmentWidth + 1, top + kSegmentHeight + 1}, kPictures[i][0],
                               kPictures[i][1]};
    segments.Add(AddToggleButtonFrom(screen, layout));
  }
  segments.Show(choice);
}

void CTimeControlRow::AddTo(CKeyFocus &focus) const { focus.AddChoiceRow(segments.Segments(), &chosenStop); }

void CTimeControlRow::Choose(CSettingsKeeper *keeper) {
  const int32_t chosen = segments.TakeChoice();
  // An out-of-range result, or the segment already chosen, changes nothing and writes no setting.
  if (chosen >= 0 && chosen < CSettings::kTimeControlCount && chosen != choice) {
    choice = chosen;
    if (keeper) keeper->SetTimeControl(choice);
  }
  chosenStop = choice + 1;
  // Called on every path, so the chosen segment shows pushed even when nothing changed.
  segments.Show(choice);
}

void CTimeControlRow::Clear() {
  segments.Clear();
  // The choice survives Clear; only the focus count is realigned to it.
  chosenStop = choice + 1;
}
