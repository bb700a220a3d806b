#include "match/MatchPlayers.h"

#include "match/CMatchSettings.h"
#include "platform/Clock.h"
#include "players/CComputerPlayer.h"
#include "players/CGrandmasterPlayer.h"
#include "players/CHumanPlayer.h"

#include <cstdlib>

std::unique_ptr<CPlayer> CreateMatchPlayer(Side side, const char *name, int32_t skill) {
  const uint8_t direction = side == White ? kTowardRow0 : kTowardRow7;
  if (skill <= Human) return std::make_unique<CHumanPlayer>(side, direction, name);
  if (skill >= Grandmaster) return std::make_unique<CGrandmasterPlayer>(side, direction, name);
  return std::make_unique<CComputerPlayer>(side, direction, name, skill);
}

SMatchPlayers CreateMatchPlayers(const CMatchSettings &settings) {
  std::srand(GetTickCount());
  // The lower or upper half of the range rather than even or odd: a Free Play start seeds with the
  // same tick count in the same frame and takes its opponent as the first value modulo 10, whose
  // parity would fix the side for each opponent.
  const bool player1White = std::rand() <= RAND_MAX / 2;
  SMatchPlayers players;
  if (player1White) {
    players.white = CreateMatchPlayer(White, settings.player1Name, settings.player1Skill);
    players.black = CreateMatchPlayer(Black, settings.player2Name, settings.player2Skill);
  } else {
    players.white = CreateMatchPlayer(White, settings.player2Name, settings.player2Skill);
    players.black = CreateMatchPlayer(Black, settings.player1Name, settings.player1Skill);
  }
  return players;
}
