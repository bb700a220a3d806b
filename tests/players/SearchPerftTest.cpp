// Two independent move generators counting the same trees: the rules' pieces with the tentative-move
// check test, and the search's bitboards with its own make, unmake and check test. Where the search
// plays by other rules on purpose, the rules' count is told to play by them too:
//   - the search's king never castles;
//   - a piece moved inside the search keeps its never-moved mark, so a pawn that has stepped one
//     square may still advance two later in the same line;
//   - the search takes nothing in passing, where in the game any piece landing behind a pawn that
//     has just advanced two squares removes it.
// Each row also says whether the game's own rules give another count, so that every difference
// between the two is one of these three.
#include "players/SearchPerft.h"
#include "TestPositions.h"
#include "rules/CChessBoard.h"
#include "rules/Fen.h"
#include "rules/Perft.h"

#include <gtest/gtest.h>

namespace {

PerftRules SearchRules() {
  PerftRules rules;
  rules.castling = false;
  rules.movesClearNeverMoved = false;
  return rules;
}

struct PerftCase {
  const char *name;
  const char *fen;
  int depth;
  // Whether the game's own rules give a different count at this depth, and why.
  bool gameRulesDiffer;
};

void PrintTo(const PerftCase &c, std::ostream *os) { *os << c.name; }

class SearchPerftAgrees : public ::testing::TestWithParam<PerftCase> {};

TEST_P(SearchPerftAgrees, WithTheRulesCount) {
  const PerftCase &c = GetParam();
  Side side;
  auto board = BoardFromFen(c.fen, &side);
  const std::string before = ToFen(*board, side);
  const uint64_t bySearch = SearchPerft(*board, side, c.depth);
  const uint64_t byRules = Perft(*board, side, c.depth, SearchRules());
  EXPECT_EQ(bySearch, byRules);
  EXPECT_GT(bySearch, 0u);
  PerftRules gameRules;
  gameRules.capturesInPassing = true;
  EXPECT_EQ(Perft(*board, side, c.depth, gameRules) != byRules, c.gameRulesDiffer);
  EXPECT_EQ(ToFen(*board, side), before);
}

const PerftCase kPerftCases[] = {
    // A pawn's second advance in a line: at depth 3 a pawn that stepped one square steps two.
    {"StartingPosition", kStartFen, 3, true},
    {"StartingPositionTwoPlies", kStartFen, 2, false},
    // Castling both ways for both sides, and a rook or king that has moved and returned.
    {"CastlingEveryWay", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", 3, true},
    {"CastlingBlack", "r3k2r/p6p/8/8/8/8/P6P/R3K2R b KQkq - 0 1", 3, true},
    {"NoCastlingRights", "r3k2r/8/8/8/8/8/8/R3K2R w - - 0 1", 3, false},
    // A passed pawn recorded for White and for Black, with every kind of piece able to land behind
    // it: the game takes the pawn, the search does not.
    {"WhitePassedPawnAnyPieceBehindIt", "1B4k1/8/7R/3pP3/2N5/Q7/8/4K3 w - d6 0 1", 3, true},
    {"BlackPassedPawnAnyPieceBehindIt", "1K4k1/8/q7/2n5/3Pp3/7r/8/1b6 b - d3 0 1", 3, true},
    {"PassedPawnWithNothingToLandBehindIt", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", 2, false},
    // Pawns one step from their last row, with pieces to take there; on the last row a pawn stays
    // a pawn and has no move.
    {"PawnsNearTheirLastRow", "n1n1k3/1P6/8/8/8/8/1p6/N1N1K3 w - - 0 1", 3, false},
    {"PawnsOnTheirLastRow", "1P2k3/8/8/8/8/8/8/1p2K3 b - - 0 1", 3, false},
    // Checks: by a rook (castling out of check is a move of the game's king), by a knight, by a
    // pawn, and a discovered check with pinned pieces.
    {"InCheckByRookWithCastlingRight", "4k3/8/8/8/8/8/4r3/R3K3 w Q - 0 1", 3, true},
    {"InCheckByKnight", "4k3/8/8/8/8/5n2/8/R3K2R w - - 0 1", 3, false},
    {"InCheckByPawn", "4k3/8/8/8/8/8/3p4/4K3 w - - 0 1", 4, false},
    {"PinsAndDiscoveredChecks", "4k3/4r3/8/1b6/8/3N4/4B3/r3K2R w - - 0 1", 3, false},
    {"Middlegame", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 2, true},
};

INSTANTIATE_TEST_SUITE_P(Positions, SearchPerftAgrees, ::testing::ValuesIn(kPerftCases),
                         [](const ::testing::TestParamInfo<PerftCase> &info) { return info.param.name; });

} // namespace

TEST(Perft, GameRulesTakeThePassedPawnWhenAnyPieceLandsBehindIt) {
  // Black has just played d7-d5; one White piece of each kind can land on d6 without giving check.
  // After that landing the pawn is gone in the game, so Black lacks exactly one reply, d5-d4.
  const char *const fens[] = {
      "7k/8/8/3p4/8/Q7/8/4K3 w - d6 0 1",  // queen, a3-d6
      "7k/8/R7/3p4/8/8/8/4K3 w - d6 0 1",  // rook, a6-d6
      "1B5k/8/8/3p4/8/8/8/4K3 w - d6 0 1", // bishop, b8-d6
      "7k/8/8/3p4/2N5/8/8/4K3 w - d6 0 1", // knight, c4-d6
      "7k/8/4K3/3p4/8/8/8/8 w - d6 0 1",   // king, e6-d6
  };
  PerftRules gameRules;
  gameRules.capturesInPassing = true;
  for (const char *fen : fens) {
    Side side;
    auto board = BoardFromFen(fen, &side);
    const std::string before = ToFen(*board, side);
    EXPECT_EQ(Perft(*board, side, 1, gameRules), Perft(*board, side, 1)) << fen;
    EXPECT_EQ(Perft(*board, side, 2, gameRules) + 1, Perft(*board, side, 2)) << fen;
    EXPECT_EQ(ToFen(*board, side), before) << fen; // the pawn and the record are back
  }
}

TEST(SearchPerft, DepthZeroIsOneAndKnownCountsHold) {
  Side side;
  auto board = BoardFromFen(kStartFen, &side);
  EXPECT_EQ(SearchPerft(*board, side, 0), 1u);
  EXPECT_EQ(SearchPerft(*board, side, 1), 20u);
  EXPECT_EQ(SearchPerft(*board, side, 2), 400u);
}
