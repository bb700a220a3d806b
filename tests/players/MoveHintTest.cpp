// The hint against the engine command's bestmove at the Champion's depth, on the benchmark positions
// and on random game positions: wherever the command's move is one a player at the mouse may make,
// the hint is that move; wherever it is not, the hint is the best move the player may make. And the
// hint with a refused best move: the plain search's choice among the rest.
#include "CTestClock.h"
#include "EngineCommand.h"
#include "LiteralSearch.h"
#include "RandomGames.h"
#include "TestPositions.h"
#include "players/BenchmarkPositions.h"
#include "players/CComputerPlayer.h"
#include "players/CMoveHint.h"
#include "rules/CChessBoard.h"
#include "rules/Fen.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

std::string HintText(const SHintMove &hint) {
  return hint.IsSet() ? SquareName(hint.fromRow, hint.fromCol) + SquareName(hint.toRow, hint.toCol) : "none";
}

// The move of "bestmove FEN DEPTH", as the command prints it ("e2e4" or "none").
std::string EngineBestMove(const std::string &fen, int depth) {
  std::ostringstream out, err;
  EXPECT_EQ(RunEngineCommand({"bestmove", fen, std::to_string(depth)}, out, err), 0) << err.str();
  std::istringstream words(out.str());
  std::string word, move;
  words >> word >> move;
  EXPECT_EQ(word, "bestmove") << out.str();
  return move;
}

// Compares the hint with the command's move on `fen`; counts the positions where the command's move
// is refused by the player's test.
void ExpectHintIsTheEnginesMove(CMoveHint &hinter, const std::string &name, const std::string &fen,
                                int &refused) {
  SCOPED_TRACE(name + " (" + fen + ")");
  Side side;
  auto board = BoardFromFen(fen, &side);
  const std::string engineMove = EngineBestMove(fen, kChampionDepth);
  const SHintMove hint = hinter.Suggest(*board, side);
  if (engineMove == "none") {
    EXPECT_FALSE(hint.IsSet());
    return;
  }
  FenSquare from{}, to{};
  ASSERT_TRUE(ParseSquareName(engineMove.substr(0, 2), from) && ParseSquareName(engineMove.substr(2), to));
  if (CMoveHint::PlayerAccepts(*board, side, from.row, from.column, to.row, to.column)) {
    EXPECT_EQ(HintText(hint), engineMove);
    return;
  }
  ++refused;
  ASSERT_TRUE(hint.IsSet());
  EXPECT_TRUE(CMoveHint::PlayerAccepts(*board, side, hint.fromRow, hint.fromCol, hint.toRow, hint.toCol));
}

TEST(MoveHintTest, IsTheEnginesBestMoveOnTheBenchmarkPositions) {
  CMoveHint hinter;
  int refused = 0;
  for (const BenchmarkPosition &position : BenchmarkPositions())
    ExpectHintIsTheEnginesMove(hinter, position.name, position.fen, refused);
  EXPECT_EQ(refused, 0);
}

// A few hundred positions of random games of the game's own rules (castling, captures in passing
// and promotions among their moves), split in chunks that CTest runs side by side.
class MoveHintRandomGames : public ::testing::TestWithParam<uint32_t> {};

TEST_P(MoveHintRandomGames, IsTheEnginesBestMove) {
  CMoveHint hinter;
  int refused = 0;
  int index = 0;
  for (const RandomPosition &position : RandomGamePositions(GetParam(), 75, 120))
    ExpectHintIsTheEnginesMove(hinter, "random-" + std::to_string(index++), position.fen, refused);
  // The search's legality test and the player's agree on every position a game reaches.
  EXPECT_EQ(refused, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MoveHintRandomGames, ::testing::Values(21u, 22u, 23u, 24u));

// With the search's choice refused (as a move whose click would castle is, or one the player's test
// turns down), the hint is the plain search's best among the moves that are left; with every move
// refused there is none. Small positions, so that the plain search reaches the Champion's depth.
TEST(MoveHintTest, ARefusedBestMoveGivesTheBestAcceptedOne) {
  const char *positions[] = {
      "6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1", // the mate on the back row refused
      "7k/5Q2/6K1/8/8/8/8/8 w - - 0 1",
      "8/8/8/4k3/8/8/8/R3K3 w - - 0 1",
      "8/8/4k3/8/4P3/4K3/8/8 w - - 0 1",
  };
  CMoveHint hinter;
  for (const char *fen : positions) {
    SCOPED_TRACE(fen);
    Side side;
    auto board = BoardFromFen(fen, &side);
    const SHintMove best = hinter.Suggest(*board, side);
    ASSERT_TRUE(best.IsSet());
    const auto refuseBest = [&](CChessBoard &b, Side s, int32_t fr, int32_t fc, int32_t tr, int32_t tc) {
      return !(SHintMove{fr, fc, tr, tc} == best) && CMoveHint::PlayerAccepts(b, s, fr, fc, tr, tc);
    };
    const SHintMove fallback = hinter.Suggest(*board, side, refuseBest);
    ASSERT_TRUE(fallback.IsSet());
    EXPECT_FALSE(fallback == best);

    CSearchBoard searchBoard;
    searchBoard.FillFrom(*board);
    CTestClock clock;
    const literal::Result expected = literal::Search(
        searchBoard, side, kChampionDepth, clock.Now() + kSearchTimeLimit, [&](int from, int to) {
          return !(SHintMove{from / 8, from % 8, to / 8, to % 8} == best);
        });
    ASSERT_TRUE(expected.recorded);
    EXPECT_EQ(HintText(fallback), SquareName(expected.startRow, expected.startCol) +
                                      SquareName(expected.destRow, expected.destCol));

    const auto refuseAll = [](CChessBoard &, Side, int32_t, int32_t, int32_t, int32_t) { return false; };
    EXPECT_FALSE(hinter.Suggest(*board, side, refuseAll).IsSet());
  }
}

// Where nothing scores above the floor (every move loses to a forced position without a move), the
// hint is the first accepted move in board order, as the computer's own choice is; a side without a
// legal move gets none.
TEST(MoveHintTest, NoMoveWorthPlayingGivesTheFirstAcceptedOneAndNoMoveGivesNone) {
  CMoveHint hinter;
  const struct {
    const char *fen;
    bool found; // the search finds a move worth playing
  } cases[] = { // One move, b5-b6, after which Black can leave White without a move.
               {"8/1p1k4/8/1P6/8/7p/5q1P/7K w - - 0 1", false},
               // Without a legal move: stalemated, and checkmated.
               {"7k/8/8/8/8/8/5q2/7K w - - 0 1", false},
               {"6k1/8/8/8/8/8/5PPP/r5K1 w - - 0 1", false},
               {"k7/8/1K6/8/8/8/8/7r w - - 0 1", true}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.fen);
    Side side;
    auto board = BoardFromFen(c.fen, &side);
    EXPECT_EQ(HintText(hinter.Suggest(*board, side)), EngineBestMove(c.fen, kChampionDepth));
    EXPECT_EQ(hinter.LastSearch().found, c.found);
  }
}

} // namespace
