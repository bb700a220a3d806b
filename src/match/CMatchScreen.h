// The screen that hosts one Free Play or Two Player match, or a resumed saved game that is not a
// tournament (screen 6). Its Load takes the record in `currentMatchSettings`, makes the scene, the
// players and a game screen and starts the match (or resumes the saved game); from then on the game
// screen plays and draws, and this screen only watches for Leave. When the player leaves, it ends
// and destroys the game screen, deletes the record and asks for the main menu back (screen 3, after
// which the manager rebuilds the menu). A saved game that cannot be resumed, or no record at all,
// asks for the menu at once.
#pragma once

#include "app/CManagedScreen.h"

#include <memory>

class CEngine;
class CGameScreen;

class CMatchScreen : public CManagedScreen {
public:
  explicit CMatchScreen(CEngine *engine);
  ~CMatchScreen() override;

  bool Load() override;
  // Ends the match in the frame in which the game screen raises leaveRequested. Always true.
  bool Update() override;
  // Ends a match still running and deletes the record. Safe to call again.
  bool Release() override;

  CEngine *engine;
  std::unique_ptr<CGameScreen> gameScreen; // the running match, or null

private:
  // Unregisters, ends and destroys the game screen, if there is one.
  void EndGameScreen();
};
