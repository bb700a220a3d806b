// The move list's pane beside the board: clear of every square and every piece at rest on every
// scene, turned or not, and of the message line; its lines, and the moves a click finds.
#include "CHeadlessGraphics.h"
#include "CTestClock.h"
#include "match/CMoveListPanel.h"
#include "platform/CDirectAudio8.h"
#include "record/CMoveRecord.h"
#include "rules/CChessBoard.h"
#include "scene/CArena.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

bool Intersects(const RECT &a, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return a.left < right && left < a.right && a.top < bottom && top < a.bottom;
}

} // namespace

TEST(MoveListPanel, TheAreaClearsEverySquareAndPieceOnEverySceneTurnedOrNot) {
  CHeadlessGraphics headless;
  CTestClock clock;
  for (const int32_t kind : {kMistMountainArena, kDungeonArena, kRiverOfLifeArena}) {
    for (const bool turned : {false, true}) {
      SCOPED_TRACE(std::to_string(kind) + (turned ? " turned" : ""));
      std::unique_ptr<CArena> arena = CreateArena(kind);
      arena->Load(headless.graphics.get(), nullptr);
      CChessBoard board;
      board.SetUpStartingPosition(true);
      arena->Draw(headless.graphics.get(), nullptr, nullptr, nullptr, &board); // the scene's shift
      board.SetTurned(turned);
      const RECT place = CMoveListPanel::PlaceFor(board);
      for (const CBoardSquare &square : board.squares) {
        // The tile's picture, and a piece's picture at rest on it, whether one stands there or not.
        EXPECT_FALSE(
            Intersects(place, square.screenX, square.screenY, square.screenX + 127, square.screenY + 63))
            << square.screenX << "," << square.screenY;
        const int32_t x = square.screenX + kPieceAnchorDx, y = square.screenY + kPieceAnchorDy;
        EXPECT_FALSE(Intersects(place, x, y, x + 63, y + 127)) << x << "," << y;
      }
      // Above the prompt and the message lines, and room for several pairs of moves.
      EXPECT_LT(place.bottom, 498);
      EXPECT_GE(CMoveListPanel::LinesIn(place), 5);
      arena->Release();
    }
  }
}

TEST(MoveListPanel, PairsMovesFromTheFirstWhicheverSideMadeIt) {
  CMoveRecord record;
  for (const char *move : {"e4", "e5", "Nf3"})
    ASSERT_TRUE(record.AddWritten(move));
  EXPECT_EQ(CMoveListPanel::PairCount(record), 2);
  int first = 0, second = 0;
  CMoveListPanel::MovesOfPair(record, 1, first, second);
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, -1);

  ASSERT_TRUE(record.StartFromFen("4k3/8/8/8/8/8/8/4K3 b - - 0 1"));
  for (const char *move : {"Kd7", "Kd2", "Kc6"})
    ASSERT_TRUE(record.AddWritten(move));
  EXPECT_EQ(CMoveListPanel::PairCount(record), 2);
  CMoveListPanel::MovesOfPair(record, 0, first, second);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, -1);
  CMoveListPanel::MovesOfPair(record, 1, first, second);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
}
