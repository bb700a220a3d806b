/*
 * Builds the Two Player panel and turns a Play press into a match record. BuildWidgets registers
 * focus stops in this order, which Tab follows: both name boxes, the map row, the clock row, then
 * Play. Update dispatches keys and draws, lets the maps choose, runs the widgets, and lets the
 * clock take this frame's click. When Play is latched it fills the settings and requests screen
 * kMatch.
 */
#include "screens/CTwoPlayerSetupScreen.h"

#include "app/CEngine.h"
#include "match/CMatchSettings.h"
#include "widgets/CButton.h"
#include "widgets/CInputBox.h"

namespace {

constexpr SInputBoxLayout kFirstNameBox{{106, 25, 233, 56}, {109, 28, 230, 53}, &art::kInputBox, "Player1"};
constexpr SInputBoxLayout kSecondNameBox{{339, 25, 466, 56}, {342, 28, 463, 53}, &art::kInputBox, "Player2"};
constexpr SButtonLayout kPlay{{350, 200, 477, 231}, &art::kButtonPlay, &art::kButtonPlayPushed};

constexpr SLabel kLabels[] = {
    {"Name ", {30, 30, 104, 60}},
    {"Name ", {263, 30, 337, 60}},
    {"Choose where to challenge...", {98, 75, 418, 125}},
    {"Clock", {112, 202, 188, 232}},
};

// The time control, left of Play.
constexpr int32_t kClockLeft = 190, kClockTop = 208;

} // namespace

void CTwoPlayerSetupScreen::BuildWidgets() {
  maps.Add(*this);
  firstNameBox = AddInputBoxFrom(*this, kFirstNameBox);
  secondNameBox = AddInputBoxFrom(*this, kSecondNameBox);
  playButton = AddButtonFrom(*this, kPlay);
  // Without an engine there is no keeper, so the clock starts at the no-clock segment and changes
  // are not saved.
  clock.Add(*this, kClockLeft, kClockTop, engine ? engine->settings : nullptr);
  keyFocus.AddInputBox(firstNameBox);
  keyFocus.AddInputBox(secondNameBox);
  maps.AddTo(keyFocus, &twoPlayerArenaChoice);
  clock.AddTo(keyFocus);
  keyFocus.AddButton(playButton);
}

bool CTwoPlayerSetupScreen::Update() {
  if (!active) return true;
  DispatchKeys(); // first, so that the focus drawn under the labels is this frame's
  DrawPanel(kLabels);
  maps.Choose(twoPlayerArenaChoice);
  DispatchWidgetInput();
  DrawWidgets();
  // After the widgets, so a segment pushed this frame is taken in the same frame.
  clock.Choose(engine ? engine->settings : nullptr);

  if (!playButton || !playButton->pressed) return true;
  CMatchSettings &settings = NewMatchSettings();
  settings.isTournament = 0;
  settings.arena = twoPlayerArenaChoice;
  // Read after Choose, so a clock segment and Play pressed in one frame still give the new
  // control.
  settings.timeControl = clock.Control();
  CMatchSettings::CopyName(settings.player1Name, firstNameBox ? firstNameBox->text : "");
  settings.player1Skill = 0;
  CMatchSettings::CopyName(settings.player2Name, secondNameBox ? secondNameBox->text : "");
  settings.player2Skill = 0;
  next = screen_id::kMatch;
  // Clearing the latch stops the next frame from starting another match.
  playButton->pressed = 0;
  return true;
}

bool CTwoPlayerSetupScreen::Release() {
  CSetupPanel::Release();
  // After the base release, the clock's segment list is emptied while its choice is kept.
  clock.Clear();
  return true;
}
