// The match's history on its own: one position per move, taking back to the latest earlier position
// that a given side decides, and the cap that keeps a long match's history to a few hundred
// positions.
#include "match/CMatchHistory.h"

#include <gtest/gtest.h>

namespace {

// A position told apart by a number in the passed-pawn record, with `turn` to move.
CPositionSnapshot Position(int32_t number, uint8_t turn) {
  CPositionSnapshot position;
  position.passedPawnRow = number;
  position.turn = turn;
  return position;
}

TEST(MatchHistoryTest, TakesBackToTheLatestEarlierPositionTheDecidingSideMovesIn) {
  CMatchHistory history;
  EXPECT_EQ(history.TakeBack([](uint8_t) { return true; }), nullptr);
  for (int32_t n = 0; n < 6; ++n) {
    EXPECT_TRUE(history.Record(Position(n, n % 2)));
    EXPECT_FALSE(history.Record(Position(n, n % 2))) << "the same position twice is one";
  }
  // Only side 0 decides (a person against the computer): back two positions, then two more.
  const auto sideZero = [](uint8_t turn) { return turn == 0; };
  const CPositionSnapshot *back = history.TakeBack(sideZero);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->passedPawnRow, 4);
  EXPECT_EQ(history.Size(), 5u);
  EXPECT_EQ(history.TakeBack(sideZero)->passedPawnRow, 2);
  // Both decide (two people): one position a time, down to the first and no further.
  const auto both = [](uint8_t) { return true; };
  EXPECT_EQ(history.TakeBack(both)->passedPawnRow, 1);
  EXPECT_EQ(history.TakeBack(both)->passedPawnRow, 0);
  EXPECT_EQ(history.TakeBack(both), nullptr);
  EXPECT_EQ(history.Size(), 1u);
  // Nobody to go back to: nothing is forgotten.
  history.Record(Position(1, 1));
  EXPECT_EQ(history.TakeBack([](uint8_t turn) { return turn == 1; }), nullptr);
  EXPECT_EQ(history.Size(), 2u);
}

TEST(MatchHistoryTest, ALongMatchKeepsTheLatestPositionsOnly) {
  CMatchHistory history;
  const int32_t moves = static_cast<int32_t>(CMatchHistory::kMaxPositions) + 100;
  for (int32_t n = 0; n < moves; ++n)
    history.Record(Position(n, n % 2));
  EXPECT_EQ(history.Size(), CMatchHistory::kMaxPositions);
  EXPECT_EQ(history.Last().passedPawnRow, moves - 1);
  const CPositionSnapshot *oldest = nullptr;
  while (const CPositionSnapshot *back = history.TakeBack([](uint8_t) { return true; }))
    oldest = back;
  ASSERT_NE(oldest, nullptr);
  EXPECT_EQ(oldest->passedPawnRow, 100);
}

} // namespace
