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
  // Resident memory back at the menu, after match 20 and after the last match: what the program
  // keeps between matches.
  long residentKbAtMatch20 = 0;
  long residentKb = 0;
  // Back at the menu after the last match, beyond what the menu itself holds (counted before the
  // first match): drawing slots, sprites and sounds.
  int menuSprites = 0, menuSounds = 0;
  int liveSlots = 0;
  int liveSprites = 0;
  int liveSoundsAtMenu = 0;
  // Sounds alive once the program has closed (sprites die with their device and cannot be counted).
  int liveSounds = 0;
  bool stalled = false; // a match that neither moved nor ended, or a screen that never came
};

// Plays the matches, printing a line per match to `log` (null: none), then closes the program.
SSoakReport RunSoak(const SSoakOptions &options, std::ostream *log);
// Whether the run ended clean: nothing left beyond the menu's own, no sound alive after closing, no
// stall, and peak memory after the last match within 5% of that after match 20.
bool SoakIsClean(const SSoakReport &report);
