#include "screens/CTournamentSetupScreen.h"

#include "match/CMatchSettings.h"
#include "widgets/CInputBox.h"

namespace {

constexpr SInputBoxLayout kNameBox{{224, 25, 351, 56}, {227, 28, 348, 53}, &art::kInputBox, "Player"};

constexpr SLabel kLabels[] = {
    {"Name:", {142, 30, 220, 75}},
    {"... at what skill level? ", {136, 170, 410, 220}},
};

} // namespace

void CTournamentSetupScreen::BuildWidgets() {
  skills.Add(*this);
  nameBox = AddInputBoxFrom(*this, kNameBox);
  keyFocus.AddInputBox(nameBox);
  skills.AddTo(keyFocus);
}

bool CTournamentSetupScreen::Update() {
  if (!active) return true;
  DispatchKeys(); // first, so that the focus drawn under the labels is this frame's
  DrawPanel(kLabels);
  DispatchWidgetInput();
  DrawWidgets();

  const int32_t skill = skills.PressedSkill();
  if (skill == 0) return true;
  CMatchSettings &settings = NewMatchAgainstComputer(nameBox ? nameBox->text : "", skill);
  settings.isTournament = 1; // the boards are the tournament's own
  next = screen_id::kTournamentMatch;
  skills.Unpress();
  return true;
}
