// The Free Play panel (screen 2): the player's name, the clock beside it, the board and the
// computer's skill. Pressing a
// skill button starts the match at once against an opponent drawn from the roster, on the board
// last chosen here in the run (River Of Life until one is chosen).
#pragma once

#include "screens/CSetupPanel.h"
#include "screens/CTimeControlRow.h"

class CInputBox;

class CFreePlaySetupScreen : public CSetupPanel {
public:
  explicit CFreePlaySetupScreen(CEngine *engine) : CSetupPanel(engine) {}

  // Draws the panel, runs the widgets, the map choice, and a start when a skill is pressed: the
  // record goes into `currentMatchSettings` and screen 6 is requested, in that one frame.
  bool Update() override;

  CMapRow maps;
  CSkillRow skills;
  CTimeControlRow clock;
  CInputBox *nameBox = nullptr; // owned by the widget list

protected:
  void BuildWidgets() override;
  bool Release() override;
};
