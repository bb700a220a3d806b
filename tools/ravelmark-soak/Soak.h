// The soak run: many whole matches in one program run, to show that nothing piles up from match to
// match (drawing slots, sprites, sounds, memory).
#pragma once

#include <cstdint>
#include <iosfwd>

struct SSoakOptions {
  int matches = 1;
  // A match still going after this many moves (plies) is left with the Leave button.
  int moveLimit = 400;
  // Both computers' skill (1 Initiate, 2 Disciple, 3 Champion).
  int32_t skill = 1;
  // Clock advanced after every frame.
  uint32_t msPerFrame = 50;
};

struct SSoakReport {
  int matches = 0;
  int64_t moves = 0;
  int64_t frames = 0;
  int decided = 0;          // matches that ended with a winner or a side without a legal move
  long peakKbAtMatch20 = 0; // peak resident memory after match 20 (0 when fewer were played)
  long peakKb = 0;          // after the last match
  int liveSlots = 0;        // after the last match: slots taken by anything but the main menu
  int liveSprites = 0;      // after the program has closed
  int liveSounds = 0;
  bool stalled = false; // a match that neither moved nor ended, or a screen that never came
};

// Plays the matches, printing a line per match to `log` (null: none). The drawing slots are counted
// back at the main menu after the last match; the program is then closed and the sprites and sounds
// still alive counted.
SSoakReport RunSoak(const SSoakOptions &options, std::ostream *log);
// Whether the run ended clean: every slot free, nothing alive, no stall, and peak memory after the
// last match within 5% of that after match 20.
bool SoakIsClean(const SSoakReport &report);
