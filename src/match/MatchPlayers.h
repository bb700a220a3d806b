// The two players of a new match, made from a match record. Who gets White is drawn afresh for every
// match (the generator is seeded with the tick count each time), so who moves first is random in
// every match and every tournament stage.
#pragma once

#include "players/CPlayer.h"

#include <cstdint>
#include <memory>

class CMatchSettings;

struct SMatchPlayers {
  std::unique_ptr<CPlayer> white; // side White, pawn direction 0
  std::unique_ptr<CPlayer> black; // side Black, pawn direction 1
};

// A human for skill 0, else a computer at that skill: Initiate, Disciple or Champion (1-3), the
// Grandmaster (4) on its worker thread. A skill below 0 plays as a human and one above the
// Grandmaster as the Grandmaster, so a damaged record still gives a match.
std::unique_ptr<CPlayer> CreateMatchPlayer(Side side, const char *name, int32_t skill);

// Seeds the generator with the tick count and draws one value: the lower half of its range gives
// White to player 1 of the record, the upper half to player 2.
SMatchPlayers CreateMatchPlayers(const CMatchSettings &settings);
