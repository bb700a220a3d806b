/*
 * Holds the set-up panels' shared rows and match records. The map row chooses by radio logic
 * against a program-wide choice, and the skill row reports the pressed skill. Each start gets a
 * fresh CMatchSettings, with the computer opponent's name drawn from the roster.
 */
#include "screens/CSetupPanel.h"

#include "match/CMatchSettings.h"
#include "platform/Clock.h"
#include "widgets/CButton.h"
#include "widgets/CKeyFocus.h"
#include "widgets/CToggleButton.h"

#include <cstdlib>

const char opponentRoster[kOpponentCount][kOpponentNameSize] = {
    "Sir Oswin",  "Maud The Great",   "Yovn", "Kettle-Drum",         "Brask", "Wenna of Dulvaren",
    "Sir Perrin", "Princess Ilsabet", "Oro",  "Grand Master Veyloth"};

int32_t freePlayArenaChoice = 0;
int32_t twoPlayerArenaChoice = 0;

namespace {

// By map number - 1: Mist Mountain, Dungeon, River Of Life.
constexpr SButtonLayout kMapButtons[3] = {
    {{80, 100, 143, 163}, &art::kMapMistMountain, &art::kMapMistMountainPushed},
    {{224, 100, 287, 163}, &art::kMapDungeon, &art::kMapDungeonPushed},
    {{368, 100, 431, 163}, &art::kMapRiverOfLife, &art::kMapRiverOfLifePushed},
};

// By skill - 1: Initiate, Disciple, Champion, Grandmaster, evenly along the row under the label,
// the first and last as far in from the panel's edges as the name box's row allows.
constexpr int kSkillLeft = 32, kSkillStep = 114, kSkillTop = 200;
// Buttons step 114 pixels from x 32, all with the same top. Index 3, for example, starts at 32 + 3
// * 114 = 374.
constexpr SRect SkillButtonAt(int index) {
  return {kSkillLeft + index * kSkillStep, kSkillTop, kSkillLeft + index * kSkillStep + art::kSkillButtonWidth,
          kSkillTop + art::kSkillButtonHeight};
}
constexpr SButtonLayout kSkillButtons[CSkillRow::kSkills] = {
    {SkillButtonAt(0), &art::kButtonInitiate, &art::kButtonInitiatePushed},
    {SkillButtonAt(1), &art::kButtonDisciple, &art::kButtonDisciplePushed},
    {SkillButtonAt(2), &art::kButtonChampion, &art::kButtonChampionPushed},
    {SkillButtonAt(3), &art::kButtonGrandmaster, &art::kButtonGrandmasterPushed},
};
// Coordinates are panel-local, so the last button's right edge is checked against the panel's
// width, 662 - 150 = 512.
static_assert(SkillButtonAt(CSkillRow::kSkills - 1).right <= CPanelScreen::kPanelRect.right - CPanelScreen::kPanelRect.left,
              "the row of skills fits on the panel");

} // namespace

void CMapRow::Add(CScreen &screen) {
  for (int i = 0; i < 3; ++i)
    buttons[i] = AddToggleButtonFrom(screen, kMapButtons[i]);
}

void CMapRow::Choose(int32_t &choice) {
  for (int32_t map = 1; map <= 3; ++map) {
    CToggleButton *button = buttons[map - 1];
    // A map already chosen is skipped, so a click that flips its button off keeps the choice. With
    // choice 1 and map 2 pushed, choice becomes 2, and map 3 is then tested against 2.
    if (choice == map || !button || !button->pressed) continue;
    for (CToggleButton *other : buttons)
      if (other && other != button) other->pressed = 0;
    choice = map;
  }
}

void CMapRow::AddTo(CKeyFocus &focus, const int32_t *choice) const {
  focus.AddChoiceRow({buttons[0], buttons[1], buttons[2]}, choice);
}

void CSkillRow::AddTo(CKeyFocus &focus) const {
  for (CButton *button : buttons)
    focus.AddButton(button);
}

void CSkillRow::Add(CScreen &screen) {
  for (int i = 0; i < kSkills; ++i)
    buttons[i] = AddButtonFrom(screen, kSkillButtons[i]);
}

int32_t CSkillRow::PressedSkill() const {
  int32_t skill = 0;
  // The loop does not stop at the first pressed button, so with Disciple and Grandmaster both
  // pressed the result is 4.
  for (int32_t i = 0; i < kSkills; ++i)
    if (buttons[i] && buttons[i]->pressed) skill = i + 1;
  return skill;
}

void CSkillRow::Unpress() {
  for (CButton *button : buttons)
    if (button) button->pressed = 0;
}

void CSetupPanel::ResetProgramWideMapChoicesForTests() {
  freePlayArenaChoice = 0;
  twoPlayerArenaChoice = 0;
}

CMatchSettings &CSetupPanel::NewMatchSettings() {
  // The record left by a start that never reached its match screen goes first, so only one record
  // is held.
  DeleteCurrentMatchSettings();
  currentMatchSettings = new CMatchSettings;
  return *currentMatchSettings;
}

CMatchSettings &CSetupPanel::NewMatchAgainstComputer(const char *humanName, int32_t skill) {
  // Seeded from the tick count at every start; rand() % 10 then picks a roster index from 0 to 9.
  std::srand(GetTickCount());
  CMatchSettings &settings = NewMatchSettings();
  CMatchSettings::CopyName(settings.player1Name, humanName);
  // Player 1 is the human at skill 0, and player 2 is the computer at the chosen skill.
  settings.player1Skill = 0;
  settings.player2Skill = skill;
  CMatchSettings::CopyName(settings.player2Name, opponentRoster[std::rand() % kOpponentCount]);
  return settings;
}
