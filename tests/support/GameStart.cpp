/*
 * Skips the title by one frame with Escape held, answering whether the game is still running.
 */
#include "GameStart.h"

#include "CGameHarness.h"

bool SkipTitle(CGameHarness &game) { return game.PressKey(harness::kEscape); }
