/*
 * Builds the Free Play panel's widgets and their key-focus order. Each frame it runs keys, widgets
 * and drawing, and turns a pressed skill into new match settings for the match screen.
 */
#include "screens/CFreePlaySetupScreen.h"

#include "app/CEngine.h"
#include "match/CMatchSettings.h"
#include "widgets/CInputBox.h"

namespace {

constexpr SInputBoxLayout kNameBox{{224, 25, 351, 56}, {227, 28, 348, 53}, &art::kInputBox, "Player"};

constexpr SLabel kLabels[] = {
    {"Name:", {142, 30, 220, 75}},
    {"Choose where to challenge...", {98, 75, 418, 125}},
    {"... at what skill level? ", {136, 170, 410, 220}},
};

// The time control beside the name box.
constexpr int32_t kClockLeft = 358, kClockTop = 33;

} // namespace

void CFreePlaySetupScreen::BuildWidgets() {
  maps.Add(*this);
  skills.Add(*this);
  nameBox = AddInputBoxFrom(*this, kNameBox);
  clock.Add(*this, kClockLeft, kClockTop, engine ? engine->settings : nullptr);
  keyFocus.AddInputBox(nameBox);
  clock.AddTo(keyFocus);
  maps.AddTo(keyFocus, &freePlayArenaChoice);
  skills.AddTo(keyFocus);
}

bool CFreePlaySetupScreen::Update() {
  if (!active) return true;
  DispatchKeys(); // first, so that the focus drawn under the labels is this frame's
  DrawPanel(kLabels);
  DispatchWidgetInput();
  DrawWidgets();
  // The map choice is read every frame, so freePlayArenaChoice holds the latest pick when a skill
  // is pressed below.
  maps.Choose(freePlayArenaChoice);
  clock.Choose(engine ? engine->settings : nullptr);

  const int32_t skill = skills.PressedSkill();
  // Zero means no skill button is pressed, so the panel stays as it is.
  if (skill == 0) return true;
  CMatchSettings &settings = NewMatchAgainstComputer(nameBox ? nameBox->text : "", skill);
  settings.isTournament = 0;
  settings.arena = freePlayArenaChoice;
  settings.timeControl = clock.Control();
  next = screen_id::kMatch;
  // Unpressing the skill keeps the next frame from starting the match a second time.
  skills.Unpress();
  return true;
}

bool CFreePlaySetupScreen::Release() {
  CSetupPanel::Release();
  clock.Clear();
  return true;
}
