/*
 * Checks move notation both ways. CNotation::Write must produce the exact text for a move, and
 * CNotation::Read must turn that text back into the same move without touching the board. Playing
 * the move must then give the expected position. A table of positions drives a parameterized test,
 * and smaller tests cover other spellings that Read accepts, text that it refuses with a reason,
 * and illegal moves for which Write returns an empty string. A seeded random test plays a thousand
 * games, writes every move, and replays each game from the text alone, comparing every position
 * along with the board's passed-pawn record.
 */
#include "TestPositions.h"
#include "rules/CChessBoard.h"
#include "rules/CNotation.h"
#include "rules/CPiece.h"
#include "rules/CRecordedMove.h"
#include "rules/CheckRules.h"
#include "rules/Fen.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

// Builds a move from two square names. A name that fails to parse fails the expectation, but a
// move is still returned from the value-initialized squares, so the caller goes on and its own
// checks report too.
CRecordedMove MoveOf(const std::string &from, const std::string &to,
                     int8_t promotion = CRecordedMove::kNoPromotion) {
  FenSquare a{}, b{};
  EXPECT_TRUE(ParseSquareName(from, a) && ParseSquareName(to, b)) << from << to;
  return CRecordedMove(a.row, a.column, b.row, b.column, promotion);
}

// One table row: a starting position, the move as squares plus promotion, the exact text Write
// must give (also fed to Read), and the position after the move.
struct SNotationCase {
  const char *what;
  const char *fen;
  const char *from;
  const char *to;
  int8_t promotion;
  const char *written;
  // The position after the move, as FEN.
  const char *after;
};

// gtest finds this overload by argument-dependent lookup and prints only the case's label when a
// parameterized case fails, instead of the struct's raw bytes.
void PrintTo(const SNotationCase &c, std::ostream *out) { *out << c.what; }

constexpr int8_t kNone = CRecordedMove::kNoPromotion;

// One case of each kind of move, written and read back, and the position it leads to.
const SNotationCase kCases[] = {
    {"pawn advance", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "e2", "e4", kNone, "e4",
     "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1"},
    {"knight", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "g1", "f3", kNone, "Nf3",
     "rnbqkbnr/pppppppp/8/8/8/5N2/PPPPPPPP/RNBQKB1R b KQkq - 0 1"},
    {"pawn capture", "rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 1", "e4", "d5", kNone,
     "exd5", "rnbqkbnr/ppp1pppp/8/3P4/8/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1"},
    {"bishop", "4k3/8/8/8/8/8/8/2B1K3 w - - 0 1", "c1", "g5", kNone, "Bg5",
     "4k3/8/8/6B1/8/8/8/4K3 b - - 0 1"},
    {"rook", "4k3/8/8/8/8/8/8/R3K3 w Q - 0 1", "a1", "a7", kNone, "Ra7", "4k3/R7/8/8/8/8/8/4K3 b - - 0 1"},
    {"queen captures with check", "4k3/4r3/8/8/8/8/8/4QK2 w - - 0 1", "e1", "e7", kNone, "Qxe7+",
     "4k3/4Q3/8/8/8/8/8/5K2 b - - 0 1"},
    {"king", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", "e1", "d2", kNone, "Kd2", "4k3/8/8/8/8/8/3K4/8 b - - 0 1"},
    {"castling toward h", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1", "g1", kNone, "O-O",
     "r3k2r/8/8/8/8/8/8/R4RK1 b kq - 0 1"},
    {"castling toward a", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1", "c1", kNone, "O-O-O",
     "r3k2r/8/8/8/8/8/8/2KR3R b kq - 0 1"},
    {"Black castles toward h", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8", "g8", kNone, "O-O",
     "r4rk1/8/8/8/8/8/8/R3K2R w KQ - 0 1"},
    {"castling toward h through an attacked square", "4k3/8/8/8/8/8/5r2/4K2R w K - 0 1", "e1", "g1", kNone,
     "O-O", "4k3/8/8/8/8/8/5r2/5RK1 b - - 0 1"},
    {"castling toward a through an attacked square", "4k3/8/8/8/8/8/3r4/R3K3 w Q - 0 1", "e1", "c1", kNone,
     "O-O-O", "4k3/8/8/8/8/8/3r4/2KR4 b - - 0 1"},
    // The pawn on d4 has just advanced two squares; a pawn that takes the knight on d3 behind it
    // takes the pawn too.
    {"capture in passing by a pawn", "4k3/8/8/8/3Pp3/3N4/8/4K3 b - d3 0 1", "e4", "d3", kNone, "exd3",
     "4k3/8/8/8/8/3p4/8/4K3 w - - 0 1"},
    {"capture in passing by a knight", "4k3/8/8/4p1N1/8/8/8/4K3 w - e6 0 1", "g5", "e6", kNone, "Nxe6",
     "4k3/8/4N3/8/8/8/8/4K3 b - - 0 1"},
    {"Black's knight takes in passing with check", "4k3/8/8/8/3P1n2/8/8/4K3 b - d3 0 1", "f4", "d3", kNone,
     "Nxd3+", "4k3/8/8/8/8/3n4/8/4K3 w - - 0 1"},
    {"promotion to a queen", "8/4P3/8/8/8/8/k7/4K3 w - - 0 1", "e7", "e8", Queen, "e8=Q",
     "4Q3/8/8/8/8/8/k7/4K3 b - - 0 1"},
    {"promotion to a rook", "8/4P3/8/8/8/8/k7/4K3 w - - 0 1", "e7", "e8", Rook, "e8=R",
     "4R3/8/8/8/8/8/k7/4K3 b - - 0 1"},
    {"promotion to a bishop", "8/4P3/8/8/8/8/k7/4K3 w - - 0 1", "e7", "e8", Bishop, "e8=B",
     "4B3/8/8/8/8/8/k7/4K3 b - - 0 1"},
    {"promotion to a knight", "8/4P3/8/8/8/8/k7/4K3 w - - 0 1", "e7", "e8", Knight, "e8=N",
     "4N3/8/8/8/8/8/k7/4K3 b - - 0 1"},
    {"promotion with capture", "3r4/4P3/8/8/8/8/k7/4K3 w - - 0 1", "e7", "d8", Queen, "exd8=Q",
     "3Q4/8/8/8/8/8/k7/4K3 b - - 0 1"},
    {"promotion with capture to a knight", "3r4/4P3/8/8/8/8/k7/4K3 w - - 0 1", "e7", "d8", Knight, "exd8=N",
     "3N4/8/8/8/8/8/k7/4K3 b - - 0 1"},
    {"Black's promotion gives check", "4k3/8/8/8/8/8/3p4/K7 b - - 0 1", "d2", "d1", Queen, "d1=Q+",
     "4k3/8/8/8/8/8/8/K2q4 w - - 0 1"},
    {"pawn left waiting on its last row", "8/4P3/8/8/8/8/k7/4K3 w - - 0 1", "e7", "e8", kNone, "e8",
     "4P3/8/8/8/8/8/k7/4K3 b - - 0 1"},
    {"knights told apart by file", "4k3/8/8/8/8/8/8/1N2KN2 w - - 0 1", "b1", "d2", kNone, "Nbd2",
     "4k3/8/8/8/8/8/3N4/4KN2 b - - 0 1"},
    {"rooks told apart by rank", "4k3/8/8/R7/8/8/8/R3K3 w - - 0 1", "a1", "a3", kNone, "R1a3",
     "4k3/8/8/R7/8/R7/8/4K3 b - - 0 1"},
    {"queen told apart by file and rank", "2k5/8/K7/8/4Q2Q/8/8/7Q w - - 0 1", "h4", "e1", kNone, "Qh4e1",
     "2k5/8/K7/8/4Q3/8/8/4Q2Q b - - 0 1"},
    {"queen told apart by rank alone", "2k5/8/K7/8/4Q2Q/8/8/7Q w - - 0 1", "h1", "e1", kNone, "Q1e1",
     "2k5/8/K7/8/4Q2Q/8/8/4Q3 b - - 0 1"},
    {"queen told apart by file alone", "2k5/8/K7/8/4Q2Q/8/8/7Q w - - 0 1", "e4", "e1", kNone, "Qee1",
     "2k5/8/K7/8/7Q/8/8/4Q2Q b - - 0 1"},
    // A knight pinned to its king could not go there: no need to tell the two apart.
    {"a pinned piece does not count", "4k3/8/8/8/8/8/8/1N2KN1q w - - 0 1", "b1", "d2", kNone, "Nd2",
     "4k3/8/8/8/8/8/3N4/4KN1q b - - 0 1"},
    {"the winning move: checkmate", "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "a1", "a8", kNone, "Ra8#",
     "R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1"},
    {"the winning move: a lone king that cannot move", "k7/2K5/8/8/8/8/8/1Q6 w - - 0 1", "b1", "b6", kNone,
     "Qb6#", "k7/2K5/1Q6/8/8/8/8/8 b - - 0 1"},
};

class NotationTable : public ::testing::TestWithParam<SNotationCase> {};

// Write and Read run before Play because Play changes the board. The FEN taken first proves that
// neither of them changed it.
TEST_P(NotationTable, WritesReadsAndPlaysTheMove) {
  const SNotationCase &c = GetParam();
  Side side = White;
  // The side to move comes from the FEN's side field through the pointer. It is White for most
  // rows and Black for rows such as "Black castles toward h".
  auto board = BoardFromFen(c.fen, &side);
  const std::string before = ToFen(*board, side);
  const CRecordedMove move = MoveOf(c.from, c.to, c.promotion);

  EXPECT_EQ(CNotation::Write(*board, side, move), c.written);
  CRecordedMove read;
  std::string why;
  EXPECT_TRUE(CNotation::Read(*board, side, c.written, read, &why)) << why;
  // Compares the whole move, promotion included, so reading "e8=R" as a queen promotion would fail
  // here.
  EXPECT_EQ(read, move);
  EXPECT_EQ(ToFen(*board, side), before) << "writing and reading leave the board alone";

  // ASSERT so that a refused move does not go on to compare a board that never changed.
  ASSERT_TRUE(move.Play(*board, side));
  // The board is written with the opponent to move, which is why a White move's expected position
  // ends in " b ".
  EXPECT_EQ(ToFen(*board, Opponent(side)), c.after);
}

// ValuesIn makes one test per row of kCases, and PrintTo names each one by its label.
INSTANTIATE_TEST_SUITE_P(EveryKindOfMove, NotationTable, ::testing::ValuesIn(kCases));

// What players type besides what Write writes.
TEST(Notation, ReadsTheUsualVariants) {
  // Only reading is checked here; the table already fixes what Write produces for these moves.
  struct SVariant {
    const char *fen;
    const char *text;
    const char *from;
    const char *to;
    int8_t promotion;
  };
  const SVariant variants[] = {
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "0-0", "e1", "g1", kNone},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "0-0-0", "e1", "c1", kNone},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "O-O+", "e1", "g1", kNone},
      {"4k3/4r3/8/8/8/8/8/4QK2 w - - 0 1", "Qxe7", "e1", "e7", kNone},   // "+" left out
      {"4k3/4r3/8/8/8/8/8/4QK2 w - - 0 1", "Qe7", "e1", "e7", kNone},    // "x" left out
      {"4k3/4r3/8/8/8/8/8/4QK2 w - - 0 1", "Qxe7!?", "e1", "e7", kNone}, // marks
      {"8/4P3/8/8/8/8/k7/4K3 w - - 0 1", "e8Q", "e7", "e8", Queen},
      {"8/4P3/8/8/8/8/k7/4K3 w - - 0 1", "e8=q", "e7", "e8", Queen},
      {"8/4P3/8/8/8/8/k7/4K3 w - - 0 1", "e7e8n", "e7", "e8", Knight},
      {"8/4P3/8/8/8/8/k7/4K3 w - - 0 1", "e7e8b", "e7", "e8", Bishop},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "g1f3", "g1", "f3", kNone},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "Ng1f3", "g1", "f3", kNone},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "e2-e4", "e2", "e4", kNone},
      {"4k3/8/8/8/8/8/8/1N2KN2 w - - 0 1", "Nb1d2", "b1", "d2", kNone},
  };
  for (const SVariant &v : variants) {
    Side side = White;
    auto board = BoardFromFen(v.fen, &side);
    CRecordedMove read;
    std::string why;
    EXPECT_TRUE(CNotation::Read(*board, side, v.text, read, &why)) << v.text << ": " << why;
    // For example, "e7e8n" must read as e7 to e8 with a knight promotion, and "0-0" as the king
    // going e1 to g1.
    EXPECT_EQ(read, MoveOf(v.from, v.to, v.promotion)) << v.text;
  }
}

TEST(Notation, RefusesWhatNamesNoSingleLegalMove) {
  struct SRefusal {
    const char *fen;
    const char *text;
  };
  // Each entry must make Read return false. Cases include ambiguity, no matching move, a blocked
  // castle, a promotion off the last row or to a king, a pinned piece, empty text, and text that
  // is too long or not notation.
  const SRefusal refusals[] = {
      {"4k3/8/8/8/8/8/8/1N2KN2 w - - 0 1", "Nd2"},                          // ambiguous
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "e5"},   // no such move
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "O-O"},  // blocked
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "e4=Q"}, // not a last row
      {"8/4P3/8/8/8/8/k7/4K3 w - - 0 1", "e8=K"},                           // no king from a pawn
      {"4k3/8/8/8/8/8/8/1N2KN1q w - - 0 1", "Nfd2"},                        // pinned
      {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", ""},
      {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", "Kd2Kd2Kd2Kd2Kd2"},
      {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", "Ki2"},
      {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", "xx"},
      {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", "+"},
      {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", "Zd2"},
  };
  for (const SRefusal &r : refusals) {
    Side side = White;
    auto board = BoardFromFen(r.fen, &side);
    CRecordedMove read;
    std::string why;
    EXPECT_FALSE(CNotation::Read(*board, side, r.text, read, &why)) << r.text;
    // Every refusal must also fill in a reason, even for an empty string.
    EXPECT_FALSE(why.empty()) << r.text;
  }
}

TEST(Notation, WritesNothingForAMoveThatIsNotLegal) {
  // The queen on h1 pins the knight on f1 to the king on e1 along the first row, so only the b1
  // knight may reach d2.
  auto board = BoardFromFen("4k3/8/8/8/8/8/8/1N2KN1q w - - 0 1");
  EXPECT_EQ(CNotation::Write(*board, White, MoveOf("f1", "d2")), "");        // pinned knight
  EXPECT_EQ(CNotation::Write(*board, White, MoveOf("b1", "b3")), "");        // not a knight's move
  // A legal-looking knight move is still refused when the mover's side does not own the piece.
  EXPECT_EQ(CNotation::Write(*board, Black, MoveOf("b1", "d2")), "");        // not Black's piece
  EXPECT_EQ(CNotation::Write(*board, White, MoveOf("b1", "d2", Queen)), ""); // no promotion there
}

// A thousand games of random legal moves under the game's rules (captures in passing by any piece and
// promotions to every piece included), each move written, then the games read back from their
// written moves alone: every position along the way is the same.
TEST(Notation, AThousandRandomGamesReadBackToTheSamePositions) {
  // A fixed seed plays the same games on every run, so a failure reported as "game N ply M" can be
  // reproduced.
  std::mt19937 rng(20261213);
  constexpr PieceKind kPromotions[] = {Queen, Rook, Bishop, Knight};
  // These counters prove at the end that the random games really reached captures in passing,
  // promotions and castling.
  int plies = 0, inPassing = 0, promotions = 0, castlings = 0;
  for (int game = 0; game < 1000; ++game) {
    Side side = White;
    auto board = BoardFromFen(kStartFen, &side);
    std::vector<std::string> written, positions;
    // Each game runs from 10 to 79 plies, unless it ends earlier for lack of a legal move.
    const int length = 10 + static_cast<int>(rng() % 70);
    for (int ply = 0; ply < length; ++ply) {
      // A random pseudo-legal move, the next one tried while it leaves the king attacked.
      std::vector<CRecordedMove> candidates;
      CMoveList paths;
      // Collects every destination of every piece of the side to move as a move without promotion.
      // Legality is checked only when a candidate is tried.
      for (int32_t r = 0; r < kBoardSize; ++r) {
        for (int32_t c = 0; c < kBoardSize; ++c) {
          CPiece *piece = board->PieceAt(r, c);
          if (!piece || piece->side != side) continue;
          piece->GenerateMoves(*board, paths);
          for (const CMovePath &path : paths)
            candidates.emplace_back(r, c, path.destRow, path.destCol);
        }
      }
      // Not one generated move for the side means the game stops here.
      if (candidates.empty()) break;
      // Trying the candidates from a random start and wrapping around visits each candidate once.
      // The first legal one is played, and if none is legal, played stays false.
      const std::size_t first = rng() % candidates.size();
      bool played = false;
      for (std::size_t k = 0; k < candidates.size() && !played; ++k) {
        CRecordedMove move = candidates[(first + k) % candidates.size()];
        if (!move.IsLegal(*board, side)) continue;
        // A move reaching the last row gets a random promotion kind before it is written, so Write
        // must spell the promotion out.
        if (move.ReachesLastRow(*board)) {
          move.promotion = kPromotions[rng() % 4];
          ++promotions;
        }
        // The piece count before the move, compared below with the count after it.
        const int before = [&] {
          int n = 0;
          for (const CBoardSquare &s : board->squares)
            n += s.piece != nullptr;
          return n;
        }();
        const CPiece *target = board->PieceAt(move.toRow, move.toCol);
        // A king moving two columns either way is taken as castling.
        const bool castles = board->PieceAt(move.fromRow, move.fromCol)->kind == King &&
                             (move.toCol - move.fromCol == 2 || move.fromCol - move.toCol == 2);
        const std::string text = CNotation::Write(*board, side, move);
        ASSERT_FALSE(text.empty());
        ASSERT_TRUE(move.Play(*board, side));
        int after = 0;
        for (const CBoardSquare &s : board->squares)
          after += s.piece != nullptr;
        // Capturing in passing removes a piece that is not on the destination. With an empty
        // destination, one piece lost means a capture in passing (for example exd3 onto an empty
        // d3 loses the d4 pawn). With an occupied destination, two pieces lost means the same. An
        // ordinary capture loses one piece with a target present, so it is not counted.
        if (before - after == (target ? 2 : 1)) ++inPassing;
        castlings += castles;
        written.push_back(text);
        // The passed-pawn row and column are appended, so the replay must also reproduce that
        // record exactly as the board holds it.
        positions.push_back(ToFen(*board, Opponent(side)) + " " + std::to_string(board->passedPawnRow) + "," +
                            std::to_string(board->passedPawnCol));
        played = true;
      }
      // Ends the game when every candidate left the king attacked, as in checkmate or stalemate.
      if (!played) break;
      side = Opponent(side);
      ++plies;
    }

    // The replay knows only the written text, never the squares, so any ambiguity or misspelling
    // in Write shows up as a failed read or a different position.
    Side replaySide = White;
    auto replay = BoardFromFen(kStartFen, &replaySide);
    for (std::size_t i = 0; i < written.size(); ++i) {
      CRecordedMove move;
      std::string why;
      // ASSERT stops at the first mismatch, since every later ply of that game would differ as
      // well.
      ASSERT_TRUE(CNotation::Read(*replay, replaySide, written[i], move, &why))
          << "game " << game << " ply " << i << " " << written[i] << ": " << why;
      ASSERT_TRUE(move.Play(*replay, replaySide));
      replaySide = Opponent(replaySide);
      // The side is flipped before the comparison, matching the Opponent(side) used when the
      // positions were recorded.
      ASSERT_EQ(ToFen(*replay, replaySide) + " " + std::to_string(replay->passedPawnRow) + "," +
                    std::to_string(replay->passedPawnCol),
                positions[i])
          << "game " << game << " ply " << i << " " << written[i];
    }
  }
  // The games reach what the table tests one by one.
  EXPECT_GT(plies, 20000);
  // Zero here would mean the round trip never exercised the passed-pawn path for any piece.
  EXPECT_GT(inPassing, 0);
  EXPECT_GT(promotions, 0);
  // castlings counts king moves of two columns, whichever wing.
  EXPECT_GT(castlings, 0);
}

} // namespace
