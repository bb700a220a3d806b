#include "app/CGameScreenFactory.h"

#include "screens/CLoadGameScreen.h"
#include "screens/CMainMenuScreen.h"
#include "screens/COptionsScreen.h"

std::unique_ptr<CMainMenuBase> CGameScreenFactory::CreateMainMenu(CEngine *engine) {
  return std::make_unique<CMainMenuScreen>(engine);
}

std::vector<CScreenFactory::SManagedScreen> CGameScreenFactory::CreateManagedScreens(CEngine *engine) {
  std::vector<SManagedScreen> screens;
  // In this order, as each arrives:
  //   screens.push_back({screen_id::kFreePlaySetup, std::make_unique<CFreePlaySetupScreen>(engine)});
  //   kTwoPlayerSetup, kOptions, kLoadGame, kMatch, kTournamentSetup, kTournamentMatch.
  screens.push_back({screen_id::kOptions, std::make_unique<COptionsScreen>(engine)});
  screens.push_back({screen_id::kLoadGame, std::make_unique<CLoadGameScreen>(engine)});
  return screens;
}
