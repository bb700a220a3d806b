// The Two Player panel (screen 3): two names, the board and the clock (left of Play). Play starts the match between two
// humans on the board last chosen here in the run (River Of Life until one is chosen); the names
// are taken as typed, an empty one too.
#pragma once

#include "screens/CSetupPanel.h"
#include "screens/CTimeControlRow.h"

class CButton;
class CInputBox;

class CTwoPlayerSetupScreen : public CSetupPanel {
public:
  explicit CTwoPlayerSetupScreen(CEngine *engine) : CSetupPanel(engine) {}

  // Draws the panel, runs the map choice (on the buttons as the last frame left them), then the
  // widgets, and starts when Play is pressed: the record goes into `currentMatchSettings` and
  // screen 6 is requested, in that one frame.
  bool Update() override;

  CMapRow maps;
  CTimeControlRow clock;
  CInputBox *firstNameBox = nullptr;  // owned by the widget list
  CInputBox *secondNameBox = nullptr; // owned by the widget list
  CButton *playButton = nullptr;      // owned by the widget list

protected:
  void BuildWidgets() override;
  bool Release() override;
};
