#include "screens/COptionsScreen.h"

#include "app/ArtManifest.h"
#include "app/ScreenLayout.h"
#include "platform/CMouse.h"

namespace {

// The three segments, left to right, each one pixel column over the next (the strict hit test
// gives every point to at most one).
constexpr SButtonLayout kSegments[3] = {
    {{160, 75, 224, 91}, &art::kSliderLeft, &art::kSliderLeftPushed},
    {{223, 75, 287, 91}, &art::kSliderCenter, &art::kSliderCenterPushed},
    {{286, 75, 350, 91}, &art::kSliderRight, &art::kSliderRightPushed},
};

constexpr SLabel kLabels[] = {
    {"Mouse Sensitivity ", {175, 40, 400, 70}},
};

} // namespace

int32_t COptionsScreen::sensitivityChoice = 0;

void COptionsScreen::ResetSensitivityChoiceForTests() { sensitivityChoice = 0; }

COptionsScreen::~COptionsScreen() { COptionsScreen::Release(); }

void COptionsScreen::BuildWidgets() {
  leftSegment = AddToggleButtonFrom(*this, kSegments[0]);
  centreSegment = AddToggleButtonFrom(*this, kSegments[1]);
  rightSegment = AddToggleButtonFrom(*this, kSegments[2]);
}

bool COptionsScreen::Update() {
  if (!active) return true;
  DrawBackground();
  DispatchWidgetInput();
  DrawWidgets();
  DrawLabels(kLabels);
  if (!mouse || !leftSegment || !centreSegment || !rightSegment) return true;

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
  return true;
}

bool COptionsScreen::Release() {
  CPanelScreen::Release();
  leftSegment = centreSegment = rightSegment = nullptr;
  return true;
}
