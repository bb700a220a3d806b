#include "screens/CFreePlaySetupScreen.h"

#include "match/CMatchSettings.h"
#include "widgets/CInputBox.h"

namespace {

constexpr SInputBoxLayout kNameBox{{224, 25, 351, 56}, {227, 28, 348, 53}, &art::kInputBox, "Player"};

constexpr SLabel kLabels[] = {
    {"Name:", {142, 30, 220, 75}},
    {"Choose where to challenge...", {98, 75, 418, 125}},
    {"... at what skill level? ", {136, 170, 410, 220}},
};

} // namespace

void CFreePlaySetupScreen::BuildWidgets() {
  maps.Add(*this);
  skills.Add(*this);
  nameBox = AddInputBoxFrom(*this, kNameBox);
  keyFocus.AddInputBox(nameBox);
  maps.AddTo(keyFocus, &freePlayArenaChoice);
  skills.AddTo(keyFocus);
}

bool CFreePlaySetupScreen::Update() {
  if (!active) return true;
  DispatchKeys(); // first, so that the focus drawn under the labels is this frame's
  DrawPanel(kLabels);
  DispatchWidgetInput();
  DrawWidgets();
  maps.Choose(freePlayArenaChoice);

  const int32_t skill = skills.PressedSkill();
  if (skill == 0) return true;
  CMatchSettings &settings = NewMatchAgainstComputer(nameBox ? nameBox->text : "", skill);
  settings.isTournament = 0;
  settings.arena = freePlayArenaChoice;
  next = screen_id::kMatch;
  skills.Unpress();
  return true;
}
