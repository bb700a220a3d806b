// A test of one game screen on the test seams: every test a fresh run of the program (the
// program-wide turn banner, the pieces' step animation and the scenes' sound timers as at start),
// the harness with its main menu gone (while a match is played the game screen draws the whole
// display), and a game screen of that engine that the test starts or loads a match on.
#pragma once

#include "CGameHarness.h"
#include "TestScreens.h"
#include "app/CEngine.h"
#include "app/CScreenManager.h"
#include "match/CGameScreen.h"
#include "rules/CStepAnimator.h"
#include "scene/CArena.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class CGameScreenFixture : public ::testing::Test {
protected:
  CGameScreenFixture() {
    CGameScreen::ResetProgramWideTurnBannerForTests();
    CStepAnimator::ResetAll();
    CArena::ResetProgramWideSoundTimersForTests();
    game = std::make_unique<CGameHarness>(std::make_unique<CTestScreenFactory>(std::vector<int32_t>{}));
    game->Engine()->Unregister(game->Manager()->MainMenu());
    screen = std::make_unique<CGameScreen>(game->Engine());
  }
  ~CGameScreenFixture() override {
    screen.reset(); // before the engine it is registered with
    game.reset();
  }

  CEngine &Engine() { return *game->Engine(); }

  std::unique_ptr<CGameHarness> game;
  std::unique_ptr<CGameScreen> screen;
};
