#include "screens/COptionsScreen.h"

#include "app/ArtManifest.h"
#include "app/CEngine.h"
#include "app/CSettings.h"
#include "app/CSettingsKeeper.h"
#include "app/ScreenLayout.h"
#include "platform/CDirectAudio8.h"
#include "platform/CDisplayWindow.h"
#include "platform/CMouse.h"

namespace {

// The three segments, left to right, each one pixel column over the next (the strict hit test
// gives every point to at most one).
constexpr SButtonLayout kSegments[3] = {
    {{160, 75, 224, 91}, &art::kSliderLeft, &art::kSliderLeftPushed},
    {{223, 75, 287, 91}, &art::kSliderCenter, &art::kSliderCenterPushed},
    {{286, 75, 350, 91}, &art::kSliderRight, &art::kSliderRightPushed},
};

// Off, low, medium, high: the same bar, one segment longer.
constexpr SButtonLayout kVolumeSegments[CSettings::kVolumeLevels] = {
    {{160, 140, 224, 156}, &art::kVolumeOff, &art::kVolumeOffPushed},
    {{223, 140, 287, 156}, &art::kVolumeLow, &art::kVolumeLowPushed},
    {{286, 140, 350, 156}, &art::kVolumeMedium, &art::kVolumeMediumPushed},
    {{349, 140, 413, 156}, &art::kVolumeHigh, &art::kVolumeHighPushed},
};

// Full screen, window.
constexpr int32_t kFullScreenSegment = 0, kWindowSegment = 1;
constexpr SButtonLayout kDisplaySegments[2] = {
    {{160, 205, 224, 221}, &art::kDisplayFullScreen, &art::kDisplayFullScreenPushed},
    {{223, 205, 287, 221}, &art::kDisplayWindow, &art::kDisplayWindowPushed},
};

constexpr SLabel kLabels[] = {
    {"Mouse Sensitivity ", {175, 40, 400, 70}},
    {"Sound Volume", {175, 105, 400, 135}},
    {"Full Screen or Window", {175, 170, 480, 200}},
};

} // namespace

int32_t COptionsScreen::sensitivityChoice = 0;

void COptionsScreen::ResetSensitivityChoiceForTests() { sensitivityChoice = 0; }

COptionsScreen::COptionsScreen(CEngine *owner) : CPanelScreen(owner) {
  // The screen is made once a run, at its start: a remembered speed counts as chosen.
  if (engine && engine->settings && engine->settings->Values().mouseChoice != 0)
    sensitivityChoice = engine->settings->Values().mouseChoice;
}

COptionsScreen::~COptionsScreen() { COptionsScreen::Release(); }

void COptionsScreen::BuildWidgets() {
  leftSegment = AddToggleButtonFrom(*this, kSegments[0]);
  centreSegment = AddToggleButtonFrom(*this, kSegments[1]);
  rightSegment = AddToggleButtonFrom(*this, kSegments[2]);
  for (const SButtonLayout &segment : kVolumeSegments)
    volumeSegments.Add(AddToggleButtonFrom(*this, segment));
  for (const SButtonLayout &segment : kDisplaySegments)
    displaySegments.Add(AddToggleButtonFrom(*this, segment));
  keyFocus.AddChoiceRow({leftSegment, centreSegment, rightSegment});
  keyFocus.AddChoiceRow(volumeSegments.Segments());
  keyFocus.AddChoiceRow(displaySegments.Segments());
}

bool COptionsScreen::Update() {
  if (!active) return true;
  DrawBackground();
  DispatchWidgetInput();
  DispatchKeys();
  DrawWidgets();
  DrawFocus();
  DrawLabels(kLabels);
  ChooseMouseSpeed();
  ChooseVolume();
  ChooseDisplay();
  return true;
}

void COptionsScreen::ChooseMouseSpeed() {
  if (!mouse || !leftSegment || !centreSegment || !rightSegment) return;

  CToggleButton *segments[3] = {leftSegment, centreSegment, rightSegment};
  // The choice rules, in their order: a segment newly pushed takes the value and clears the others.
  for (int32_t i = 0; i < 3; ++i) {
    const int32_t choice = i + 1;
    if (!segments[i]->pressed || sensitivityChoice == choice) continue;
    mouse->sensitivity = kSensitivities[i];
    for (int32_t other = 0; other < 3; ++other)
      if (other != i) segments[other]->pressed = 0;
    sensitivityChoice = choice;
  }
  // The segment of the mouse's value stays pushed.
  for (int32_t i = 0; i < 3; ++i)
    if (mouse->sensitivity == kSensitivities[i]) segments[i]->pressed = 1;
}

void COptionsScreen::ChooseVolume() {
  if (!audio) return;
  const int32_t chosen = volumeSegments.TakeChoice();
  if (chosen >= 0) audio->SetVolume(CSettings::kMixerVolumes[chosen]);
  volumeSegments.Show(CSettings::VolumeLevelOf(audio->Volume()));
}

void COptionsScreen::ChooseDisplay() {
  CDisplayWindow *window = engine ? engine->window : nullptr;
  if (!window) return;
  const int32_t chosen = displaySegments.TakeChoice();
  // As Alt+Enter does it; a switch the system refuses leaves the segment of the mode in use.
  if (chosen >= 0) window->SetFullScreen(chosen == kFullScreenSegment);
  displaySegments.Show(window->IsFullScreen() ? kFullScreenSegment : kWindowSegment);
}

bool COptionsScreen::Release() {
  CPanelScreen::Release();
  leftSegment = centreSegment = rightSegment = nullptr;
  volumeSegments.Clear();
  displaySegments.Clear();
  return true;
}
