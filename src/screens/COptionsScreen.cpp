#include "screens/COptionsScreen.h"

#include "app/ArtManifest.h"
#include "app/ArtSprite.h"
#include "app/CEngine.h"
#include "app/ScreenLayout.h"
#include "platform/CDirectGraphics8.h"
#include "platform/CMouse.h"
#include "platform/CSprite.h"

namespace {

constexpr SRect kPanel{150, 20, 662, 275};
constexpr int32_t kPanelLayer = 0;

// The three segments, left to right, each one pixel column over the next (the strict hit test
// gives every point to at most one).
constexpr SButtonLayout kSegments[3] = {
    {{160, 75, 224, 91}, &art::kSliderLeft, &art::kSliderLeftPushed},
    {{223, 75, 287, 91}, &art::kSliderCenter, &art::kSliderCenterPushed},
    {{286, 75, 350, 91}, &art::kSliderRight, &art::kSliderRightPushed},
};

constexpr const char *kLabel = "Mouse Sensitivity ";
constexpr SRect kLabelRect{175, 40, 400, 70};

} // namespace

int32_t COptionsScreen::sensitivityChoice = 0;

void COptionsScreen::ResetSensitivityChoiceForTests() { sensitivityChoice = 0; }

COptionsScreen::COptionsScreen(CEngine *owner) : engine(owner) {}

COptionsScreen::~COptionsScreen() { Release(); }

bool COptionsScreen::Load() {
  next = screen_id::kNone;
  SetRect(kPanel.left, kPanel.top, kPanel.right, kPanel.bottom);
  if (engine) engine->Register(this);
  Activate();
  layer = kPanelLayer;
  background.reset(CreateArtSprite(graphics, art::kStoneBackground));
  leftSegment = AddToggleButtonFrom(*this, kSegments[0]);
  centreSegment = AddToggleButtonFrom(*this, kSegments[1]);
  rightSegment = AddToggleButtonFrom(*this, kSegments[2]);
  return true;
}

bool COptionsScreen::Update() {
  if (!active) return true;
  if (background && graphics) {
    background->MoveTo(static_cast<float>(left), static_cast<float>(top));
    graphics->DrawSprite(background.get());
  }
  DispatchWidgetInput();
  DrawWidgets();
  DrawLabel(*this, kLabel, kLabelRect);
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
  if (engine) engine->Unregister(this);
  background.reset();
  ClearWidgets();
  leftSegment = centreSegment = rightSegment = nullptr;
  return true;
}
