/*
 * Supplies the game's screens on one engine: the main menu is made on its own, and seven other
 * screens are each paired with their screen_id for the manager.
 */
#include "app/CGameScreenFactory.h"

#include "match/CMatchScreen.h"
#include "match/CTournamentScreen.h"
#include "screens/CFreePlaySetupScreen.h"
#include "screens/CLoadGameScreen.h"
#include "screens/CMainMenuScreen.h"
#include "screens/COptionsScreen.h"
#include "screens/CTournamentSetupScreen.h"
#include "screens/CTwoPlayerSetupScreen.h"

// A fresh menu on each call; the caller owns it.
std::unique_ptr<CMainMenuBase> CGameScreenFactory::CreateMainMenu(CEngine *engine) {
  return std::make_unique<CMainMenuScreen>(engine);
}

std::vector<CScreenFactory::SManagedScreen> CGameScreenFactory::CreateManagedScreens(CEngine *engine) {
  std::vector<SManagedScreen> screens;
  screens.push_back({screen_id::kFreePlaySetup, std::make_unique<CFreePlaySetupScreen>(engine)});
  screens.push_back({screen_id::kTwoPlayerSetup, std::make_unique<CTwoPlayerSetupScreen>(engine)});
  screens.push_back({screen_id::kOptions, std::make_unique<COptionsScreen>(engine)});
  screens.push_back({screen_id::kLoadGame, std::make_unique<CLoadGameScreen>(engine)});
  screens.push_back({screen_id::kMatch, std::make_unique<CMatchScreen>(engine)});
  screens.push_back({screen_id::kTournamentSetup, std::make_unique<CTournamentSetupScreen>(engine)});
  screens.push_back({screen_id::kTournamentMatch, std::make_unique<CTournamentScreen>(engine)});
  // Returned by value, so the factory keeps none of the screens it built.
  return screens;
}
