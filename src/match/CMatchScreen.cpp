#include "match/CMatchScreen.h"

#include "app/CEngine.h"
#include "match/CGameScreen.h"
#include "match/CMatchSettings.h"
#include "match/MatchPlayers.h"
#include "scene/CArena.h"

namespace {

// What a match screen asks for when its match is over: any screen but a match screen makes the
// screen manager build the main menu again (the panel asked for closes at the menu's next update).
constexpr int32_t kBackToMenu = screen_id::kTwoPlayerSetup;

} // namespace

CMatchScreen::CMatchScreen(CEngine *owner) : engine(owner) {}

CMatchScreen::~CMatchScreen() { Release(); }

bool CMatchScreen::Load() {
  next = screen_id::kNone;
  SetRect(150, 20, 662, 275);
  if (engine) engine->Register(this);
  Activate();
  layer = 0;

  const CMatchSettings *settings = currentMatchSettings;
  if (!settings) {
    next = kBackToMenu;
    return true;
  }
  gameScreen = std::make_unique<CGameScreen>(engine);
  if (settings->loadFromSave == 1) {
    // A saved game that will not load leaves nothing to play: back to the menu at once.
    if (!gameScreen->LoadSavedGame(settings->SaveName())) {
      gameScreen.reset();
      DeleteCurrentMatchSettings();
      next = kBackToMenu;
    }
    return true;
  }
  std::unique_ptr<CArena> arena = CreateArena(settings->arena);
  arena->Load(graphics, audio);
  SMatchPlayers players = CreateMatchPlayers(*settings);
  gameScreen->StartMatch(std::move(players.white), std::move(players.black), std::move(arena), 0,
                         settings->arena, true, settings->timeControl);
  return true;
}

bool CMatchScreen::Update() {
  if (gameScreen && gameScreen->leaveRequested == 1) {
    EndGameScreen();
    DeleteCurrentMatchSettings();
    next = kBackToMenu;
  }
  return true;
}

bool CMatchScreen::Release() {
  if (engine) engine->Unregister(this);
  EndGameScreen();
  DeleteCurrentMatchSettings();
  return true;
}

void CMatchScreen::EndGameScreen() {
  if (!gameScreen) return;
  if (engine) engine->Unregister(gameScreen.get());
  gameScreen->EndMatch();
  gameScreen.reset();
}
