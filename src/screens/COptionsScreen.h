// The Options panel (over the main menu): the mouse's sensitivity, chosen with a three-segment
// selector of toggle buttons: left 1.0, centre 1.5, right 2.0. The value goes straight into the
// mouse, so the cursor moves at the new speed from its next read; it lives in memory only, and every
// run of the program starts at 1.0.
//
// The segment last chosen (sensitivityChoice: 0 before any choice, then 1 left, 2 centre, 3 right)
// is kept for the whole run. Each frame, after the widgets have taken the click:
//   1. left pushed and the choice is not 1: 1.0, the other two unpushed, choice 1;
//   2. centre pushed and the choice is not 2: 1.5, the other two unpushed, choice 2;
//   3. right pushed and the choice is not 3: 2.0, the other two unpushed, choice 3;
//   then the segment whose value the mouse has (compared exactly) is pushed.
// So a click on the segment already chosen flips it off and the last step pushes it again: only its
// click is heard. Right after start the choice is still 0 while the left segment shows pushed, so the
// first click on the centre or right segment is taken by the first rule (the value stays 1.0) and
// a second click chooses it.
#pragma once

#include "screens/CPanelScreen.h"

#include <cstdint>

class CEngine;
class CToggleButton;

class COptionsScreen : public CPanelScreen {
public:
  static constexpr float kSensitivities[3] = {1.0f, 1.5f, 2.0f}; // left, centre, right

  explicit COptionsScreen(CEngine *engine) : CPanelScreen(engine) {}
  ~COptionsScreen() override;

  // Draws the panel and applies the choice rules above. Never requests another screen: the player
  // leaves through the main menu's banners. Always true.
  bool Update() override;
  // Safe to call more than once.
  bool Release() override;

  // The segment last chosen in this run of the program (see above).
  static int32_t sensitivityChoice;
  // Back to the state at program start, for tests that play many "program runs".
  static void ResetSensitivityChoiceForTests();

  // Owned by the toggle-button list.
  CToggleButton *leftSegment = nullptr;
  CToggleButton *centreSegment = nullptr;
  CToggleButton *rightSegment = nullptr;

protected:
  void BuildWidgets() override;
};
