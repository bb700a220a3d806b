// What a match can reach, and so what a saved game or the engine command may hold: here the rule
// that the side that has just moved never stands in check, which only the side to move may.
#include "rules/PlayablePosition.h"

#include "TestPositions.h"
#include "rules/CPiece.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<SPlacedPiece> PlacedOf(const CChessBoard &board) {
  std::vector<SPlacedPiece> pieces;
  for (int32_t row = 0; row < kBoardSize; ++row)
    for (int32_t column = 0; column < kBoardSize; ++column)
      if (const CPiece *piece = board.PieceAt(row, column))
        pieces.push_back({row, column, piece->side, piece->kind});
  return pieces;
}

// Each attacker gives check to the king of the side that is not to move: refused, for the side to
// move would take the king. The same position with the checked side to move is an ordinary check.
TEST(PlayablePosition, TheSideThatHasJustMovedIsNeverInCheck) {
  const struct {
    const char *what;
    const char *placement; // FEN placement; White to move, Black's king attacked
  } cases[] = {
      {"rook", "4k3/8/8/8/8/8/4R3/4K3"},
      {"knight", "4k3/8/3N4/8/8/8/8/4K3"},
      {"pawn", "4k3/3P4/8/8/8/8/8/4K3"},
      {"queen on a diagonal", "4k3/8/8/8/Q7/8/8/4K3"},
      {"bishop", "4k3/8/8/8/B7/8/8/4K3"},
      {"queen on a file", "4k3/8/8/8/4Q3/8/8/K7"},
      {"rook along a rank", "R3k3/8/8/8/8/8/8/4K3"},
  };
  for (const auto &c : cases) {
    for (const bool checkedSideToMove : {false, true}) {
      const std::string fen = std::string(c.placement) + (checkedSideToMove ? " b - - 0 1" : " w - - 0 1");
      SCOPED_TRACE(std::string(c.what) + ": " + fen);
      Side side;
      const auto board = BoardFromFen(fen, &side);
      std::string why, whyOfList;
      const bool playable = IsPlayablePosition(*board, side, &why);
      EXPECT_EQ(IsPlayablePosition(PlacedOf(*board), side, &whyOfList), playable);
      EXPECT_EQ(whyOfList, why);
      if (checkedSideToMove) {
        EXPECT_TRUE(playable) << why;
      } else {
        EXPECT_FALSE(playable);
        EXPECT_EQ(why, "Black's king is in check with White to move");
      }
    }
  }

  // Black giving the check, White not to move; a pawn of Black's attacks toward row 7.
  for (const char *fen : {"4k3/8/8/8/8/8/5p2/K7 b - - 0 1", "4k3/8/8/8/8/8/3p4/4K3 b - - 0 1"}) {
    SCOPED_TRACE(fen);
    Side side;
    const auto board = BoardFromFen(fen, &side);
    std::string why;
    EXPECT_EQ(IsPlayablePosition(*board, side, &why), std::string(fen).find("K7") != std::string::npos)
        << "a pawn on f2 does not attack a1";
    if (std::string(fen).find("K7") == std::string::npos) {
      EXPECT_EQ(why, "White's king is in check with Black to move");
    }
  }
}

// Kings side by side, straight or corner to corner, are refused whoever is to move, before any
// check is looked at; kings one square apart more are fine.
TEST(PlayablePosition, KingsNeverTouch) {
  const struct {
    const char *fen;
    bool playable;
  } cases[] = {
      {"8/8/8/8/8/8/4k3/4K3 w - - 0 1", false}, {"8/8/8/8/8/8/5k2/4K3 b - - 0 1", false},
      {"8/8/8/8/8/8/3k4/4K3 w - - 0 1", false}, {"8/8/8/8/8/4k3/8/4K3 w - - 0 1", true},
      {"8/8/8/8/8/8/8/2k1K3 b - - 0 1", true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.fen);
    Side side;
    const auto board = BoardFromFen(c.fen, &side);
    std::string why;
    EXPECT_EQ(IsPlayablePosition(*board, side, &why), c.playable) << why;
    EXPECT_EQ(IsPlayablePosition(PlacedOf(*board), side), c.playable);
    if (!c.playable) {
      EXPECT_EQ(why, "the two kings stand side by side");
    }
  }
}

} // namespace
