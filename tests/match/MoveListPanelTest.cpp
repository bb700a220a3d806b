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
#include <vector>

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

// More moves than lines: the list shows the latest pairs, the newest move on its last line, and a
// move reviewed further back is kept in view.
TEST(MoveListPanel, ALongRecordShowsItsLatestMovesAtTheBottom) {
  CHeadlessGraphics headless;
  CTestClock clock;
  std::unique_ptr<CArena> arena = CreateArena(kDungeonArena);
  arena->Load(headless.graphics.get(), nullptr);
  CChessBoard board;
  board.SetUpStartingPosition(true);
  arena->Draw(headless.graphics.get(), nullptr, nullptr, nullptr, &board);
  CMoveRecord record;
  const int lines = CMoveListPanel::LinesIn(CMoveListPanel::PlaceFor(board));
  // Knights out and back, as many pairs as make twice the lines.
  const char *const shuffle[] = {"Nf3", "Nf6", "Ng1", "Ng8"};
  for (int i = 0; i < 4 * lines; ++i)
    ASSERT_TRUE(record.AddWritten(shuffle[i % 4]));
  CMoveListPanel panel;
  panel.Load(headless.graphics.get());
  panel.SetShown(true);
  panel.Draw(board, record, -1);
  std::vector<int> drawn;
  const RECT &place = panel.DrawnPlace();
  for (int32_t y = place.top; y < place.bottom; y += 2)
    for (int32_t x = place.left; x < place.right; x += 4)
      if (const int index = panel.MoveAt(x, y); index >= 0 && (drawn.empty() || drawn.back() != index))
        drawn.push_back(index);
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn.back(), static_cast<int>(record.Size()) - 1) << "the newest move is on the last line";
  EXPECT_GT(drawn.front(), 0) << "the oldest moves have made way";

  panel.Draw(board, record, 1);
  bool reviewedInView = false;
  for (int32_t y = place.top; y < place.bottom; y += 2)
    for (int32_t x = place.left; x < place.right; x += 4)
      reviewedInView = reviewedInView || panel.MoveAt(x, y) == 1;
  EXPECT_TRUE(reviewedInView) << "a move reviewed far back is kept in view";
  panel.Release();
  arena->Release();
}
