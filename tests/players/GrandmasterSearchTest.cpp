// The Grandmaster level's search: tactical positions solved at a fixed depth (mates in one to three,
// material won, a hanging piece saved); the won endings (king and queen, king and rook, king and
// pawn against a lone king) won against the Champion defending, within the moves they need and a
// small margin; a fixed-depth search giving the same answer every time; the stop flag ending a
// search at once. Fixed depths and node limits only: nothing here depends on the machine's speed.
#include "players/CComputerPlayer.h"
#include "players/CGrandmasterBoard.h"
#include "players/CGrandmasterSearch.h"
#include "rules/CChessBoard.h"
#include "rules/CMovePath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

namespace {

SGmLimits FixedDepth(int depth) {
  SGmLimits limits;
  limits.depth = depth;
  return limits;
}

struct TacticCase {
  const char *name;
  const char *fen;
  int depth;
  // The move to find ("" when any of several does), or the square the mover must leave.
  const char *move;
  const char *from;
  // For a mate: the most moves it may take (0 for no mate).
  int mateIn;
};

const TacticCase kTactics[] = {
    {"BackRankMate", "6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1", 4, "d1d8", "", 1},
    {"BackRankMateForBlack", "3r2k1/5ppp/8/8/8/8/5PPP/6K1 b - - 0 1", 4, "d8d1", "", 1},
    {"QueenTakesOnF7", "r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 4 4", 4, "h5f7", "",
     1},
    {"QueenToH4", "rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq g3 0 2", 4, "d8h4", "", 1},
    {"TwoRooksRoll", "7k/8/8/8/8/8/8/RR2K3 w - - 0 1", 5, "", "", 2},
    {"QueenAndKingCloseIn", "k7/8/2K5/8/8/8/8/7Q w - - 0 1", 6, "", "", 3},
    {"KnightForksKingAndRook", "r3k2r/ppp2ppp/8/3N4/8/8/PPP2PPP/4K2R w - - 0 1", 5, "d5c7", "", 0},
    {"BishopTakesTheQueen", "rnb1kbnr/pppp1ppp/8/4p1q1/3P4/2N5/PPP1PPPP/R1BQKBNR w KQkq - 2 3", 5, "c1g5", "",
     0},
    {"PawnPromotes", "8/4P3/8/8/8/8/k7/4K3 w - - 0 1", 5, "e7e8q", "", 0},
    {"KnightLeavesThePawnsReach", "4k3/8/8/3p4/4N3/8/8/4K3 w - - 0 1", 5, "", "e4", 0},
    {"QueenLeavesTheKnightsReach", "4k3/8/8/8/8/1n6/3Q4/4K3 w - - 0 1", 5, "", "d2", 0},
};

class GrandmasterTactics : public ::testing::TestWithParam<TacticCase> {};

TEST_P(GrandmasterTactics, Solved) {
  const TacticCase &c = GetParam();
  CGrandmasterBoard board;
  ASSERT_TRUE(board.SetFen(c.fen));
  CGrandmasterSearch search(1);
  const SGmResult result = search.Search(board, FixedDepth(c.depth));
  const std::string move = CGrandmasterBoard::MoveName(result.move);
  if (*c.move) {
    EXPECT_EQ(move, c.move);
  }
  if (*c.from) {
    EXPECT_EQ(move.substr(0, 2), c.from);
  }
  if (c.mateIn > 0) {
    EXPECT_GE(result.value, CGrandmasterSearch::kMate - (2 * c.mateIn - 1)) << move;
  }
  EXPECT_FALSE(result.stopped);
}

INSTANTIATE_TEST_SUITE_P(Positions, GrandmasterTactics, ::testing::ValuesIn(kTactics),
                         [](const ::testing::TestParamInfo<TacticCase> &info) {
                           return std::string(info.param.name);
                         });

// The same position searched to the same depth by a fresh search: the same move, value and nodes.
TEST(GrandmasterSearch, FixedDepthIsDeterministic) {
  const char *fens[] = {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
                        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"};
  for (const char *fen : fens) {
    CGrandmasterBoard board;
    ASSERT_TRUE(board.SetFen(fen));
    CGrandmasterSearch first(1), second(1);
    const SGmResult a = first.Search(board, FixedDepth(5));
    const SGmResult b = second.Search(board, FixedDepth(5));
    EXPECT_EQ(a.move, b.move) << fen;
    EXPECT_EQ(a.value, b.value) << fen;
    EXPECT_EQ(a.nodes, b.nodes) << fen;
    EXPECT_EQ(a.depth, 5);
  }
}

TEST(GrandmasterSearch, RootFilterKeepsOutRefusedMoves) {
  CGrandmasterBoard board;
  ASSERT_TRUE(board.SetFen("6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1"));
  CGrandmasterSearch search(1);
  const auto notTheMate = [](const CGrandmasterBoard &, SGmMove move) {
    return CGrandmasterBoard::MoveName(move) != "d1d8";
  };
  const SGmResult result = search.Search(board, FixedDepth(3), notTheMate);
  EXPECT_NE(CGrandmasterBoard::MoveName(result.move), "d1d8");
  EXPECT_FALSE(result.move.IsNone());
  const SGmResult none =
      search.Search(board, FixedDepth(3), [](const CGrandmasterBoard &, SGmMove) { return false; });
  EXPECT_TRUE(none.move.IsNone());
}

TEST(GrandmasterSearch, StopFlagEndsTheSearchWithAMove) {
  CGrandmasterBoard board;
  ASSERT_TRUE(board.SetFen("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"));
  CGrandmasterSearch search(1);
  std::atomic<bool> stop{true};
  SGmLimits limits;
  limits.stop = &stop;
  const SGmResult result = search.Search(board, limits);
  EXPECT_TRUE(result.stopped);
  EXPECT_FALSE(result.move.IsNone()); // still a legal move to play
  CGrandmasterBoard check = board;
  SGmMove legal[CGrandmasterBoard::kMaxMoves];
  const int count = check.GenerateLegalMoves(legal);
  EXPECT_NE(std::find(legal, legal + count, result.move), legal + count);
}

TEST(GrandmasterSearch, NodeLimitStops) {
  CGrandmasterBoard board;
  ASSERT_TRUE(board.SetFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"));
  CGrandmasterSearch search(1);
  SGmLimits limits;
  limits.nodes = 5000;
  const SGmResult result = search.Search(board, limits);
  EXPECT_TRUE(result.stopped);
  EXPECT_LT(result.nodes, 5000u + 2048u);
}

// A position met before in the match counts as even: ahead, the search will not go back to it.
TEST(GrandmasterSearch, AheadItDoesNotRepeat) {
  CGrandmasterBoard board;
  ASSERT_TRUE(board.SetFen("7k/8/8/8/8/8/8/R3K3 w - - 0 1"));
  CGrandmasterSearch search(1);
  const SGmResult free = search.Search(board, FixedDepth(4));
  // Every position the best move leads to has been seen before: the search picks another.
  CGrandmasterBoard after = board;
  CGrandmasterBoard::Undo undo;
  after.MakeMove(free.move, undo);
  search.Clear();
  search.SetPlayedPositions({after.Key()});
  const SGmResult avoided = search.Search(board, FixedDepth(4));
  EXPECT_NE(avoided.move, free.move);
  EXPECT_GT(avoided.value, 0);
}

// The engine's side plays the won ending against the Champion defending, move by move on a match
// board; it must win within `maxMoves` of its own moves.
struct EndingCase {
  const char *name;
  const char *fen;
  int maxMoves;
};

const EndingCase kEndings[] = {
    // A queen mates a lone king in at most 10 moves, a rook in at most 16; a bare king without a
    // move loses too, which only shortens them.
    {"QueenAgainstKingFromTheMiddle", "8/8/8/4k3/8/8/8/1Q2K3 w - - 0 1", 13},
    {"QueenAgainstKingForBlack", "4k1q1/8/8/8/3K4/8/8/8 b - - 0 1", 13},
    {"RookAgainstKingFromTheMiddle", "8/8/8/4k3/8/8/8/R3K3 w - - 0 1", 20},
    {"RookAgainstKingFromTheCorner", "7k/8/8/8/8/8/8/KR6 w - - 0 1", 20},
    // The pawn is queened (about 5 to 8 moves) and the queen mates.
    {"PawnAndKingAgainstKing", "8/8/4k3/8/4P3/4K3/8/8 w - - 0 1", 28},
    {"PawnFromItsStartingSquare", "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", 28},
};

class GrandmasterEndings : public ::testing::TestWithParam<EndingCase> {};

TEST_P(GrandmasterEndings, WonAgainstTheChampion) {
  const EndingCase &c = GetParam();
  CGrandmasterBoard board;
  ASSERT_TRUE(board.SetFen(c.fen));
  const Side us = board.SideToMove(), them = Opponent(us);
  board.SetPromotionKinds(us, 1 << Queen); // as the game gives a computer
  board.SetPromotionKinds(them, 1 << Queen);
  CGrandmasterSearch search(4);
  CComputerPlayer champion(them, them == White ? kTowardRow0 : kTowardRow7, "Champion", Champion);
  champion.openingPending = 0;
  std::vector<uint64_t> played;

  int moves = 0;
  for (int ply = 0; ply < 2 * c.maxMoves + 2; ++ply) {
    bool beaten = false, stalled = false;
    board.GameState(beaten, stalled);
    if (beaten) break;
    ASSERT_FALSE(stalled) << "stands still after " << moves << " moves";
    played.push_back(board.Key());
    SGmMove move;
    if (board.SideToMove() == us) {
      search.SetPlayedPositions(played);
      SGmLimits limits = FixedDepth(9);
      limits.nodes = 60000;
      move = search.Search(board, limits).move;
      ++moves;
    } else {
      CChessBoard match;
      board.PlaceOnto(match);
      champion.ForgetMove();
      champion.ChooseMove(match);
      ASSERT_EQ(champion.movePending, 1);
      const CMovePath &path = champion.pendingMove;
      SGmMove legal[CGrandmasterBoard::kMaxMoves];
      const int count = board.GenerateLegalMoves(legal);
      for (int i = 0; i < count; ++i)
        if (legal[i].From() == SquareIndex(path.startRow, path.startCol) &&
            legal[i].To() == SquareIndex(path.destRow, path.destCol))
          move = legal[i];
    }
    ASSERT_FALSE(move.IsNone()) << "no move at ply " << ply;
    CGrandmasterBoard::Undo undo;
    board.MakeMove(move, undo);
  }
  bool beaten = false, stalled = false;
  board.GameState(beaten, stalled);
  EXPECT_TRUE(beaten && board.SideToMove() == them) << "not won in " << moves << " moves";
  EXPECT_LE(moves, c.maxMoves);
  RecordProperty("moves", moves);
}

INSTANTIATE_TEST_SUITE_P(Positions, GrandmasterEndings, ::testing::ValuesIn(kEndings),
                         [](const ::testing::TestParamInfo<EndingCase> &info) {
                           return std::string(info.param.name);
                         });

} // namespace
