// The Options panel (over the main menu): the mouse's sensitivity, the sound volume, and full screen
// or a window. Each is a row of toggle-button segments and each choice applies at once to its device
// (the mouse, the audio, the window), where the settings keeper (app/CSettingsKeeper.h) finds it and
// writes it to the settings file; a new run starts as the last one was left.
//
// The mouse's sensitivity: left 1.0, centre 1.5, right 2.0; the cursor moves at the new speed from
// the mouse's next read. The segment last chosen (sensitivityChoice: 0 before any choice, then 1
// left, 2 centre, 3 right) is kept for the whole run; it starts as the remembered speed's segment,
// or 0 when no speed is remembered. Each frame, after the widgets have taken the click:
//   1. left pushed and the choice is not 1: 1.0, the other two unpushed, choice 1;
//   2. centre pushed and the choice is not 2: 1.5, the other two unpushed, choice 2;
//   3. right pushed and the choice is not 3: 2.0, the other two unpushed, choice 3;
//   then the segment whose value the mouse has (compared exactly) is pushed.
// So a click on the segment already chosen flips it off and the last step pushes it again: only its
// click is heard. Right after a start with no speed remembered the choice is still 0 while the left
// segment shows pushed, so the first click on the centre or right segment is taken by the first
// rule (the value stays 1.0) and a second click chooses it.
//
// The volume (off, low, medium, high) and the display (full screen, window) are plain selectors
// (CSegmentSelector) of the value in use: a click on another segment chooses it, the window
// switching as Alt+Enter switches it; the segment in use follows Ctrl+M and Alt+Enter as well.
#pragma once

#include "screens/CPanelScreen.h"
#include "screens/CSegmentSelector.h"

#include <cstdint>

class CEngine;
class CToggleButton;

class COptionsScreen : public CPanelScreen {
public:
  static constexpr float kSensitivities[3] = {1.0f, 1.5f, 2.0f}; // left, centre, right

  // Takes the remembered mouse speed's segment as the choice made so far in this run.
  explicit COptionsScreen(CEngine *engine);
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
  // Off, low, medium, high; then full screen, window.
  CSegmentSelector volumeSegments;
  CSegmentSelector displaySegments;

protected:
  void BuildWidgets() override;

private:
  void ChooseMouseSpeed();
  void ChooseVolume();
  void ChooseDisplay();
};
