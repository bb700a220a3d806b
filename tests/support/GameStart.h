// Starting the game's own screens past the title sequence, for tests that do not care about it.
//
//   CGameHarness game;
//   ASSERT_TRUE(SkipTitle(game)); // the title is gone; the next frame draws the menu
//   game.Click(390, 378);         // Free Play
#pragma once

class CGameHarness;

// Runs one frame with Escape held, which ends the title in that frame (all sounds are stopped, the
// drums start, the cursor shows again); the menu and its banners work from the next frame on. The
// audio recorder keeps what the title did (its stops and the drums). False if the game has closed.
bool SkipTitle(CGameHarness &game);
