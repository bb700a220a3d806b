// The Grandmaster level's board against the rules: the same number of legal move sequences as the
// rules' own count under the game's full rules (castling, captures in passing by any piece with the
// record kept as play keeps it, promotions to a new never-moved piece), over positions holding every
// special move; and make/unmake giving back the very same position.
#include "TestPositions.h"
#include "players/CGrandmasterBoard.h"
#include "rules/CChessBoard.h"
#include "rules/CPiece.h"
#include "rules/Fen.h"
#include "rules/Perft.h"

#include <gtest/gtest.h>

#include <string>

namespace {

PerftRules GameRules() {
  PerftRules rules;
  rules.castling = true;
  rules.movesClearNeverMoved = true;
  rules.capturesInPassing = true;
  rules.promotions = true;
  return rules;
}

struct PerftCase {
  const char *name;
  const char *fen;
  int depth;
};

const PerftCase kPerftCases[] = {
    {"StartingPosition", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 4},
    {"CastlingEveryWay", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", 3},
    {"CastlingBlack", "r3k2r/p6p/8/8/8/8/P6P/R3K2R b KQkq - 0 1", 3},
    {"CastlingThroughAttackedSquares", "r3k2r/8/b6b/8/8/8/8/R3K2R w KQkq - 0 1", 3},
    {"CastlingOutOfCheck", "r3k2r/8/8/8/8/8/4r3/R3K2R w KQkq - 0 1", 3},
    {"NoCastlingRights", "r3k2r/8/8/8/8/8/8/R3K2R w - - 0 1", 3},
    {"WhitePassedPawnAnyPieceBehindIt", "1B4k1/8/7R/3pP3/2N5/Q7/8/4K3 w - d6 0 1", 3},
    {"BlackPassedPawnAnyPieceBehindIt", "1K4k1/8/q7/2n5/3Pp3/7r/8/1b6 b - d3 0 1", 3},
    {"PassedPawnWithNothingToLandBehindIt", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", 3},
    {"RecordOutlivesQuietMoves", "4k3/8/8/8/3Pp3/8/8/1N2K3 b - d3 0 1", 4},
    // Taking in passing may uncover the mover's own king, which the game's test does not see; the
    // king may then be taken (counted to there: with no king the rules look at square h8).
    {"CaptureInPassingUncoversOwnKing", "8/5N2/8/K2p3r/8/8/8/7k w - d6 0 1", 2},
    {"PawnsNearTheirLastRow", "n1n1k3/1P6/8/8/8/8/1p6/N1N1K3 w - - 0 1", 3},
    {"PromotionByCapture", "1r2k3/P7/8/8/8/8/7p/4K1R1 w - - 0 1", 3},
    // The new rook is never moved, so the other king generates castling with it; the rook then
    // attacks the king's destination, and the game's test refuses it.
    {"PromotedRookBesideTheOtherKing", "4k3/P7/8/8/8/8/8/4K3 w k - 0 1", 3},
    {"PawnsOnTheirLastRow", "1P2k3/8/8/8/8/8/8/1p2K3 b - - 0 1", 3},
    {"InCheckByRookWithCastlingRight", "4k3/8/8/8/8/8/4r3/R3K3 w Q - 0 1", 3},
    {"InCheckByKnight", "4k3/8/8/8/8/5n2/8/R3K2R w - - 0 1", 3},
    {"InCheckByPawn", "4k3/8/8/8/8/8/3p4/4K3 w - - 0 1", 4},
    {"PinsAndDiscoveredChecks", "4k3/4r3/8/1b6/8/3N4/4B3/r3K2R w - - 0 1", 3},
    {"Middlegame", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 3},
};

class GrandmasterPerft : public ::testing::TestWithParam<PerftCase> {};

TEST_P(GrandmasterPerft, CountsAsTheRulesDo) {
  const PerftCase &c = GetParam();
  Side side;
  auto board = BoardFromFen(c.fen, &side);
  CGrandmasterBoard engine;
  engine.FillFrom(*board, side);
  const uint64_t keyBefore = engine.Key();
  for (int depth = 1; depth <= c.depth; ++depth)
    EXPECT_EQ(engine.Perft(depth), Perft(*board, side, depth, GameRules())) << c.fen << " depth " << depth;
  EXPECT_EQ(engine.Key(), keyBefore);
}

INSTANTIATE_TEST_SUITE_P(Positions, GrandmasterPerft, ::testing::ValuesIn(kPerftCases),
                         [](const ::testing::TestParamInfo<PerftCase> &info) {
                           return std::string(info.param.name);
                         });

// Every square, the record, the marks and the key are back after each move is taken back; and the
// key made move by move is the key of the position set up afresh.
TEST(GrandmasterBoard, MakeAndUnmakeRestoreEverything) {
  for (const PerftCase &c : kPerftCases) {
    CGrandmasterBoard board;
    ASSERT_TRUE(board.SetFen(c.fen));
    SGmMove moves[CGrandmasterBoard::kMaxMoves];
    const int count = board.GenerateLegalMoves(moves);
    for (int i = 0; i < count; ++i) {
      const CGrandmasterBoard before = board;
      CGrandmasterBoard::Undo undo;
      board.MakeMove(moves[i], undo);
      board.UnmakeMove(moves[i], undo);
      for (int square = 0; square < kSquareCount; ++square) {
        ASSERT_EQ(board.At(square), before.At(square))
            << c.name << " " << CGrandmasterBoard::MoveName(moves[i]);
        ASSERT_EQ(board.NeverMoved(square), before.NeverMoved(square)) << c.name;
      }
      ASSERT_EQ(board.PassedSquare(), before.PassedSquare()) << c.name;
      ASSERT_EQ(board.Key(), before.Key()) << c.name;
      ASSERT_EQ(board.KingSquare(White), before.KingSquare(White)) << c.name;
      ASSERT_EQ(board.KingSquare(Black), before.KingSquare(Black)) << c.name;
    }
  }
}

TEST(GrandmasterBoard, MovesLandAsPlayedOut) {
  // Moves made one after another, against the position they lead to written out; the key too where
  // FEN can say every never-moved mark (a castled rook keeps its mark in play, which FEN cannot say).
  struct Line {
    const char *fen;
    const char *moves[4];
    const char *after;
    bool sameKey;
  };
  const Line lines[] = {
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1",
       {"e1g1", "e8c8", nullptr, nullptr},
       "2kr3r/8/8/8/8/8/8/R4RK1 w - - 0 1",
       false},
      // Pawn and knight moves keep the passed-pawn record, a king move clears it.
      {"4k3/8/8/8/3Pp3/8/8/1N2K3 b - d3 0 1",
       {"e4e3", "b1c3", nullptr, nullptr},
       "4k3/8/8/8/3P4/2N1p3/8/4K3 b - d3 0 1",
       true},
      {"4k3/8/8/8/3Pp3/8/8/1N2K3 b - d3 0 1",
       {"e8f7", "b1d2", nullptr, nullptr},
       "8/5k2/8/8/3Pp3/8/3N4/4K3 b - - 0 1",
       true},
      // A knight landing behind the pawn takes it.
      {"4k3/8/8/8/3Pp3/8/1n6/4K3 b - d3 0 1",
       {"b2d3", nullptr, nullptr, nullptr},
       "4k3/8/8/8/4p3/3n4/8/4K3 w - - 0 1",
       true},
  };
  for (const Line &line : lines) {
    CGrandmasterBoard board;
    ASSERT_TRUE(board.SetFen(line.fen));
    for (const char *text : line.moves) {
      if (!text) break;
      const SGmMove move = board.ParseMove(text);
      ASSERT_FALSE(move.IsNone()) << text;
      CGrandmasterBoard::Undo undo;
      board.MakeMove(move, undo);
    }
    CGrandmasterBoard fresh;
    ASSERT_TRUE(fresh.SetFen(line.after));
    // The castled rook keeps its never-moved mark in play, which FEN cannot say: compare squares,
    // and the key only where the marks agree.
    for (int square = 0; square < kSquareCount; ++square)
      EXPECT_EQ(board.At(square), fresh.At(square)) << line.fen << " square " << square;
    EXPECT_EQ(board.PassedSquare(), fresh.PassedSquare()) << line.fen;
    if (line.sameKey) {
      EXPECT_EQ(board.Key(), fresh.Key()) << line.fen;
    }
  }
}

// The game's end as the game decides it, for the side to move.
TEST(GrandmasterBoard, GameStateFollowsTheGamesEnd) {
  struct Case {
    const char *fen;
    bool beaten;
    bool stalled;
  };
  const Case cases[] = {
      {"7k/6Q1/6K1/8/8/8/8/8 b - - 0 1", true, false},      // mated
      {"7k/8/6QK/8/8/8/8/8 b - - 0 1", true, false},        // a bare king that cannot move loses
      {"7k/5Q1p/7K/8/8/8/8/8 b - - 0 1", false, true},      // stalemated with a pawn: the match stands
      {"7k/8/8/8/8/8/8/R3K3 b - - 0 1", false, false},      // plays on
      {"4k3/8/8/8/8/8/4r3/R3K2R w KQ - 0 1", false, false}, // castling is a way out of check
  };
  for (const Case &c : cases) {
    CGrandmasterBoard board;
    ASSERT_TRUE(board.SetFen(c.fen));
    bool beaten = false, stalled = false;
    board.GameState(beaten, stalled);
    EXPECT_EQ(beaten, c.beaten) << c.fen;
    EXPECT_EQ(stalled, c.stalled) << c.fen;
  }
}

TEST(GrandmasterBoard, MoveNamesReadBack) {
  CGrandmasterBoard board;
  ASSERT_TRUE(board.SetFen("r3k3/1P6/8/8/8/8/8/4K2R w K - 0 1"));
  for (const char *name : {"e1g1", "b7b8q", "b7a8n", "h1h8"})
    EXPECT_EQ(CGrandmasterBoard::MoveName(board.ParseMove(name)), name);
  EXPECT_EQ(CGrandmasterBoard::MoveName(board.ParseMove("b7b8")), "b7b8q");
  EXPECT_TRUE(board.ParseMove("e1e3").IsNone());
  EXPECT_TRUE(board.ParseMove("zz").IsNone());
  // A side that the game always gives a queen has no other promotion.
  board.SetPromotionKinds(White, 1 << Queen);
  EXPECT_TRUE(board.ParseMove("b7b8n").IsNone());
  EXPECT_FALSE(board.ParseMove("b7b8q").IsNone());
}

} // namespace
