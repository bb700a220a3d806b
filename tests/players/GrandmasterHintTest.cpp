// The Grandmaster's hint: asked for, it returns at once and is polled frame by frame; it suggests
// only moves the player may make; it is dropped at once when stopped. Depths, not time, bound the
// searches here.
#include "TestPositions.h"
#include "players/CGrandmasterHint.h"
#include "rules/CChessBoard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

SHintMove WaitForHint(CGrandmasterHint &hint) {
  SHintMove move;
  for (int frame = 0; frame < 20000 && !hint.Poll(move); ++frame)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return move;
}

SGmLimits Depth(int depth) {
  SGmLimits limits;
  limits.depth = depth;
  return limits;
}

TEST(GrandmasterHint, SuggestsTheBestMoveThePlayerMayMake) {
  Side side;
  auto board = BoardFromFen("6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1", &side);
  CGrandmasterHint hint;
  hint.SetLimits(Depth(4));
  hint.Start(*board, White);
  EXPECT_TRUE(hint.Thinking());
  const SHintMove mate = WaitForHint(hint);
  EXPECT_EQ(mate, (SHintMove{7, 4, 0, 4})); // d1-d8
  EXPECT_FALSE(hint.Thinking());

  // A player who may not make that move gets another one.
  const auto notTheRook = [](CChessBoard &, Side, int32_t fromRow, int32_t fromCol, int32_t, int32_t) {
    return !(fromRow == 7 && fromCol == 4);
  };
  hint.Start(*board, White, notTheRook);
  const SHintMove other = WaitForHint(hint);
  EXPECT_TRUE(other.IsSet());
  EXPECT_FALSE(other.fromRow == 7 && other.fromCol == 4);

  // Nothing the player may make: an unset hint, without searching.
  hint.Start(*board, White, [](CChessBoard &, Side, int32_t, int32_t, int32_t, int32_t) { return false; });
  SHintMove none;
  EXPECT_TRUE(hint.Poll(none));
  EXPECT_FALSE(none.IsSet());
}

TEST(GrandmasterHint, StoppedAtOnce) {
  Side side;
  auto board = BoardFromFen("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", &side);
  CGrandmasterHint hint;
  hint.SetLimits(Depth(CGrandmasterSearch::kMaxDepth)); // only the stop ends it
  hint.Start(*board, White);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  SHintMove move;
  EXPECT_FALSE(hint.Poll(move));
  hint.Stop();
  EXPECT_FALSE(hint.Thinking());
  EXPECT_FALSE(hint.Poll(move));
}

} // namespace
