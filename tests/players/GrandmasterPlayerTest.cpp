// The Grandmaster as a player: GetMove never waits on the search (it starts it on the worker and
// returns), the move found is carried out on the board like any other, and a search under way is
// stopped cleanly by everything that ends or changes a turn: forgetting the move (taking back,
// leaving), the player's end (closing, a match ended) and a position put back meanwhile. The search
// here has no time limit, only a depth or nothing at all, so a stop that did not work would hang
// the test rather than pass by the clock.
#include "TestPositions.h"
#include "platform/CInputSource.h"
#include "platform/CMouse.h"
#include "players/CGrandmasterPlayer.h"
#include "players/CGrandmasterWorker.h"
#include "rules/CChessBoard.h"
#include "rules/CPiece.h"
#include "rules/Fen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace {

CMouse &NoMouse() {
  static CInputSource source;
  static CMouse mouse(&source, 800, 600);
  return mouse;
}

constexpr const char *kMiddlegame = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";

SGmLimits Unbounded() {
  SGmLimits limits;
  limits.depth = CGrandmasterSearch::kMaxDepth;
  return limits;
}

// Calls GetMove until the player has a move pending (its search has finished), waiting a little
// between frames as the frame loop would; false if it never does.
bool FramesUntilChosen(CGrandmasterPlayer &player, CChessBoard &board, CMouse &mouse) {
  for (int frame = 0; frame < 20000; ++frame) {
    if (player.GetMove(board, mouse)) return true;
    if (player.movePending == 1) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

TEST(GrandmasterPlayer, ThinksOnItsWorkerAndPlaysTheMove) {
  Side side;
  auto board = BoardFromFen("6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1", &side);
  CGrandmasterPlayer player(White, kTowardRow0, "Veyloth");
  EXPECT_EQ(player.playerType, Grandmaster);
  SGmLimits limits;
  limits.depth = 4;
  player.SetLimits(limits);
  CMouse &mouse = NoMouse();
  EXPECT_FALSE(player.GetMove(*board, mouse)); // starts the search and returns at once
  ASSERT_TRUE(FramesUntilChosen(player, *board, mouse));
  EXPECT_EQ(player.pendingMove.startRow, 7); // the rook on d1 ...
  EXPECT_EQ(player.pendingMove.destRow, 0);  // ... mates on d8
  EXPECT_EQ(player.pendingMove.destCol, 4);
}

TEST(GrandmasterPlayer, StoppedAtOnceByEveryWayATurnEnds) {
  // Each way: the search runs with no limit, so only the stop flag ends it.
  enum class Way { kForgetMove, kDestroyed, kPositionPutBack };
  for (const Way way : {Way::kForgetMove, Way::kDestroyed, Way::kPositionPutBack}) {
    Side side;
    auto board = BoardFromFen(kMiddlegame, &side);
    auto player = std::make_unique<CGrandmasterPlayer>(White, kTowardRow0, "Veyloth");
    player->SetLimits(Unbounded());
    CMouse &mouse = NoMouse();
    EXPECT_FALSE(player->GetMove(*board, mouse));
    EXPECT_TRUE(player->Thinking());
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    switch (way) {
    case Way::kForgetMove:
      player->ForgetMove(); // take back, leave: joins the worker
      EXPECT_FALSE(player->Thinking());
      EXPECT_EQ(player->movePending, 0);
      break;
    case Way::kDestroyed:
      player.reset(); // a match ended, the window closed
      break;
    case Way::kPositionPutBack: {
      // Another position on the board: the old search is dropped and one of the new begins.
      auto other = BoardFromFen("4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", &side);
      EXPECT_FALSE(player->GetMove(*other, mouse));
      EXPECT_TRUE(player->Thinking());
      player->ForgetMove();
      break;
    }
    }
  }
}

TEST(GrandmasterWorker, StartReplacesTheSearchUnderWay) {
  CGrandmasterWorker worker(1);
  CGrandmasterBoard board;
  ASSERT_TRUE(board.SetFen(kMiddlegame));
  worker.Start(board, Unbounded());
  EXPECT_TRUE(worker.Busy());
  SGmLimits shallow;
  shallow.depth = 2;
  worker.Start(board, shallow); // stops the first
  while (!worker.Done())
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(worker.Result().depth, 2);
  EXPECT_FALSE(worker.Result().move.IsNone());
  worker.Stop();
  EXPECT_FALSE(worker.Done());
  EXPECT_FALSE(worker.Busy());
}

TEST(GrandmasterPlayer, WaitsWithoutSearchingWhenItCannotMove) {
  // Stalemated with a pawn: not beaten, no move; it must not search again every frame.
  Side side;
  auto board = BoardFromFen("7k/5Q1p/7K/8/8/8/8/8 b - - 0 1", &side);
  CGrandmasterPlayer player(Black, kTowardRow7, "Veyloth");
  SGmLimits limits;
  limits.depth = 3;
  player.SetLimits(limits);
  CMouse &mouse = NoMouse();
  for (int frame = 0; frame < 50; ++frame) {
    EXPECT_FALSE(player.GetMove(*board, mouse));
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_FALSE(player.GetMove(*board, mouse));
  EXPECT_FALSE(player.Thinking());
  EXPECT_EQ(player.movePending, 0);
}

} // namespace
