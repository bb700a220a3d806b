// What the three game set-up panels share (Free Play, Tournament, Two Player) beyond every panel's
// stone background and labels (CPanelScreen): the row of three map buttons worked as a radio group, the row
// of four skill buttons, and the making of the match record that a start hands to the match screen in
// `currentMatchSettings`.
//
// Each panel keeps its own layout (labels and name boxes) as a table in its .cpp and its rules in its
// Update. Every visit starts afresh: unpushed buttons, an unpushed map row, the initial names, no
// focus. Only the map choices (freePlayArenaChoice, twoPlayerArenaChoice) outlive a visit.
#pragma once

#include "screens/CPanelScreen.h"

#include <cstdint>

class CButton;
class CKeyFocus;
class CEngine;
class CMatchSettings;
class CToggleButton;

// The computer opponents' display names, drawn at random for every Free Play and Tournament start.
constexpr int kOpponentCount = 10;
constexpr int kOpponentNameSize = 32;
extern const char opponentRoster[kOpponentCount][kOpponentNameSize];

// The map last chosen on the Free Play and on the Two Player panel: 0 until one is chosen in the
// run, then 1 Mist Mountain, 2 Dungeon or 3 River Of Life. They live as long as the program.
extern int32_t freePlayArenaChoice;
extern int32_t twoPlayerArenaChoice;

// The Mist Mountain, Dungeon and River Of Life buttons as a radio group. A click on another map
// pushes it and unpushes the rest; a click on the chosen map unpushes its button but keeps the
// choice (a further click pushes it again).
class CMapRow {
public:
  // Adds the three buttons to the screen, Mist Mountain first.
  void Add(CScreen &screen);
  // Tested in map order, each against the choice as changed by the one before: a pushed button of
  // a map other than `choice` makes it the choice and unpushes the other two.
  void Choose(int32_t &choice);
  // The row as one stop of the keyboard's focus, `choice` being the map chosen so far.
  void AddTo(CKeyFocus &focus, const int32_t *choice) const;

  CToggleButton *buttons[3] = {}; // by map, Mist Mountain first; owned by the screen's list
};

// The Initiate, Disciple, Champion and Grandmaster buttons: pressing one starts the match at that
// skill.
class CSkillRow {
public:
  static constexpr int kSkills = 4;

  void Add(CScreen &screen);
  // 0 when none is pressed, else the skill of the last pressed in the row's order (Initiate 1,
  // Disciple 2, Champion 3, Grandmaster 4): a later one overrides an earlier.
  int32_t PressedSkill() const;
  void Unpress();
  // Each button as a stop of the keyboard's focus, Initiate first.
  void AddTo(CKeyFocus &focus) const;

  CButton *buttons[kSkills] = {}; // Initiate, Disciple, Champion, Grandmaster; owned by the screen's list
};

class CSetupPanel : public CPanelScreen {
public:
  explicit CSetupPanel(CEngine *engine) : CPanelScreen(engine) {}

  // Both map choices back to their state at program start, for tests that play many "program runs".
  static void ResetProgramWideMapChoicesForTests();

protected:
  // The background at the panel's corner, the keyboard's focus (DispatchKeys has run), then the
  // labels: a label the focus frame runs under stays readable.
  template <std::size_t N> void DrawPanel(const SLabel (&labels)[N]) {
    DrawBackground();
    DrawFocus();
    DrawLabels(labels, N);
  }
  // A fresh record for a new match in `currentMatchSettings` (a record left there by a start that
  // never reached its match screen is deleted first). Every field is empty or 0.
  static CMatchSettings &NewMatchSettings();
  // A record for a match of the human (player 1) against a computer at `skill` whose name is drawn
  // from the roster, with the generator seeded with the tick count first.
  static CMatchSettings &NewMatchAgainstComputer(const char *humanName, int32_t skill);
};
