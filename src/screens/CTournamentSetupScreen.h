// The Tournament panel (screen 8): the player's name and the computer's skill. Pressing a skill
// button starts a tournament against an opponent drawn from the roster; the tournament screen picks
// the boards itself.
#pragma once

#include "screens/CSetupPanel.h"

class CInputBox;

class CTournamentSetupScreen : public CSetupPanel {
public:
  explicit CTournamentSetupScreen(CEngine *engine) : CSetupPanel(engine) {}

  // Draws the panel, runs the widgets, and starts when a skill is pressed: the record goes into
  // `currentMatchSettings` and screen 7 is requested, in that one frame.
  bool Update() override;

  CSkillRow skills;
  CInputBox *nameBox = nullptr; // owned by the widget list

protected:
  void BuildWidgets() override;
};
