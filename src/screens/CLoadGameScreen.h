// The Load Game panel (over the main menu): the saved games, newest first, in an index box, and a
// Play button that resumes the selected one on the match screen that fits it (the tournament match
// for a tournament save, at the stage its arena kind records; the match host for any other).
//
// The list is read afresh on every visit, and only names that can be saves (1-14 letters and
// digits) are listed: nothing else in the list file is ever opened. A missing Saves/ folder or list
// shows an empty box, and the panel never creates anything on disk.
//
// Play checks the selected save with the same loader the match will use before it hands anything
// over. A save that is missing or refused starts nothing: the panel stays, says so in one short
// line until another entry is selected or Play succeeds, and leaves Saves/ and the match record in
// transit as they were. Play's button is released in every case.
#pragma once

#include "screens/CPanelScreen.h"

#include <string>

class CButton;
class CEngine;
class CIndexBox;
class CIndexBoxItem;

class CLoadGameScreen : public CPanelScreen {
public:
  static constexpr const char *kCannotLoadMessage = "This saved game cannot be loaded.";
  static constexpr const char *kMissingMessage = "This saved game is missing.";
  // The refusal line: along the top of the panel, above the list.
  static constexpr SRect kMessageRect{32, 8, 505, 38};

  explicit CLoadGameScreen(CEngine *engine) : CPanelScreen(engine) {}
  ~CLoadGameScreen() override;

  // Draws the panel and, when Play is pressed, resumes the selected save or refuses it. Always true.
  bool Update() override;
  // Safe to call more than once.
  bool Release() override;

  // The refusal line shown now, empty when none is.
  const std::string &ShownMessage() const { return message; }

  // Owned by the widget lists.
  CIndexBox *savesList = nullptr;
  CButton *playButton = nullptr;

protected:
  // Lists the saves named in the saves list, the newest on top and selected, and adds Play.
  void BuildWidgets() override;

private:
  // Checks the save and, when it loads, hands its record over and requests its match screen;
  // otherwise keeps the refusal for the entry.
  void Play(CIndexBoxItem &item);

  std::string message;
  const CIndexBoxItem *refusedItem = nullptr; // the entry the message is about
};
