// The players a match record gives: who is human and who the computer, at what skill, and which
// side each gets.
#include "match/MatchPlayers.h"
#include "CTestClock.h"
#include "match/CMatchSettings.h"
#include "players/CComputerPlayer.h"
#include "players/CHumanPlayer.h"
#include "screens/CSetupPanel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace {

// A Free Play start seeds the generator with the tick count and draws the opponent; the match
// screen makes the players in the same frame, at the same tick count. The side the human gets must
// still vary for every opponent, not follow from which opponent was drawn.
TEST(MatchPlayersTest, EveryOpponentMeetsTheHumanOnBothSides) {
  CTestClock clock;
  CMatchSettings settings;
  CMatchSettings::CopyName(settings.player1Name, "Player");
  settings.player2Skill = Initiate;
  std::set<Side> humanSides[kOpponentCount];
  for (uint32_t tick = 1000; tick < 1400; ++tick) {
    clock.Set(tick);
    std::srand(tick);
    const int opponent = std::rand() % kOpponentCount;
    const SMatchPlayers players = CreateMatchPlayers(settings);
    ASSERT_EQ(players.white->side, White);
    ASSERT_EQ(players.black->side, Black);
    humanSides[opponent].insert(players.white->playerType == Human ? White : Black);
  }
  for (int opponent = 0; opponent < kOpponentCount; ++opponent)
    EXPECT_EQ(humanSides[opponent].size(), 2u) << opponentRoster[opponent];
}

} // namespace
