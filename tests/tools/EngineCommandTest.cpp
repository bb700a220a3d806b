#include "EngineCommand.h"
#include "CTempFolder.h"
#include "TestFiles.h"
#include "players/BenchmarkPositions.h"
#include "players/CPlayer.h"
#include "rules/CChessBoard.h"
#include "rules/Fen.h"
#include "saves/CSavedGame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <streambuf>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

struct Output {
  int status;
  std::string out, err;
};

// Whether a line has the words of `pattern`, where "#" stands for a whole number (maybe negative),
// "@" for a move in coordinates or "none" and "*" for any word.
bool Fits(const std::string &line, const std::string &pattern) {
  std::istringstream words(line), expected(pattern);
  std::string word, want;
  while (expected >> want) {
    if (!(words >> word)) return false;
    if (want == "*") continue;
    if (want == "#") {
      const size_t digits = word[0] == '-' ? 1 : 0;
      if (word.size() <= digits || word.find_first_not_of("0123456789", digits) != std::string::npos)
        return false;
      continue;
    }
    if (want == "@") {
      FenSquare a, b;
      if (word != "none" &&
          !(word.size() == 4 && ParseSquareName(word.substr(0, 2), a) && ParseSquareName(word.substr(2), b)))
        return false;
      continue;
    }
    if (word != want) return false;
  }
  return !(words >> word) && line.find('\n') == std::string::npos;
}

std::vector<std::string> Lines(const std::string &text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

Output RunTool(const std::vector<std::string> &args) {
  std::ostringstream out, err;
  const int status = RunEngineCommand(args, out, err);
  return {status, out.str(), err.str()};
}

TEST(EngineCommand, WrongArgumentsSayWhatIsWrongOnOneLine) {
  const std::string start = kStartFen;
  const struct {
    std::vector<std::string> args;
    const char *mentions;
  } cases[] = {
      {{}, "no command"},
      {{"play"}, "unknown command 'play'"},
      {{"bestmove"}, "needs a FEN"},
      {{"bestmove", start}, "needs a FEN"},
      {{"bestmove", "rnbqkbnr/pppppppp/8/8 w KQkq - 0 1", "2"}, "malformed FEN"},
      {{"bestmove", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x", "2"}, "malformed FEN"},
      {{"bestmove", start, "0"}, "depth '0'"},
      {{"bestmove", start, "13"}, "depth '13' is not a whole number from 1 to 12"},
      {{"bestmove", start, "64"}, "depth '64'"},
      {{"bestmove", start, "-1"}, "depth '-1'"},
      {{"bestmove", start, "two"}, "depth 'two'"},
      {{"bestmove", start, ""}, "depth ''"},
      {{"bestmove", start, "99999999999"}, "depth '99999999999'"},
      {{"bestmove", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", "w", "2"}, "takes two arguments"},
      {{"perft", start}, "needs a FEN"},
      {{"perft", start, "7"}, "depth '7' is not a whole number from 1 to 6"},
      {{"perft", start, "20"}, "depth '20'"},
      {{"perft", "--search", start, "7"}, "depth '7'"},
      {{"perft", "not a fen", "1"}, "malformed FEN"},
      {{"perft", "--search", start}, "needs a FEN"},
      {{"perft", "--search", start, "0"}, "depth '0'"},
      {{"perft", "--search", "not a fen", "1"}, "malformed FEN"},
      {{"fen"}, "fen takes --save"},
      {{"fen", start}, "fen takes --save"},
      {{"fen", "--save"}, "fen takes --save"},
      {{"fen", "--save", "a", "b"}, "fen takes --save"},
      // Positions no match of the game can reach.
      {{"bestmove", "4k3/8/8/8/8/8/8/3KK3 w - - 0 1", "2"}, "White has more than one king"},
      {{"bestmove", "8/8/8/8/8/8/8/4K3 w - - 0 1", "2"}, "Black has no king"},
      {{"perft", "4k3/8/8/8/8/8/8/P3K3 w - - 0 1", "2"}, "a pawn stands on its own side's back row"},
      {{"perft", "--search", "8/8/8/8/8/8/4k3/4K3 w - - 0 1", "2"}, "the two kings stand side by side"},
      {{"bestmove", "QQQQQQQQ/QQQQQQQQ/QQQQQQQQ/QQQQQQQQ/qqqqqqqq/qqqqqqqq/qqqqqqqq/kqqqqqqK w - - 0 1", "1"},
       "White has more than 16 pieces"},
      {{"bestmove", "4k3/8/8/8/8/8/4R3/4K3 w - - 0 1", "2"}, "Black's king is in check with White to move"},
      {{"perft", "4k3/8/8/8/8/8/8/3qK3 b - - 0 1", "1"}, "White's king is in check with Black to move"},
      {{"bench", "0"}, "depth '0'"},
      {{"bench", "13"}, "depth '13'"},
      {{"bench", "64"}, "depth '64'"},
      // What is echoed is escaped: no line break or escape byte reaches the terminal.
      {{"fen", "--save", "evil\n\x1b[2J\\name\xff"}, "'evil\\x0a\\x1b[2J\\\\name\\xff'"},
      {{"bestmove", start, "1\r\x07"}, "depth '1\\x0d\\x07'"},
      {{"play\x1b]0;title\x07"}, "unknown command 'play\\x1b]0;title\\x07'"},
      {{"bench", "6", "7"}, "at most one argument"},
      {{"think", start}, "needs a FEN in quotes and a time in milliseconds"},
      {{"think", start, "0"}, "time in milliseconds '0'"},
      {{"think", start, "60001"}, "time in milliseconds '60001' is not a whole number from 1 to 60000"},
      {{"think", start, "1s"}, "time in milliseconds '1s'"},
      {{"think", "not a fen", "100"}, "malformed FEN"},
      {{"think", "8/8/8/8/8/8/8/4K3 w - - 0 1", "100"}, "Black has no king"},
  };
  for (const auto &c : cases) {
    const Output output = RunTool(c.args);
    std::string joined;
    for (const std::string &a : c.args)
      joined += "[" + a + "]";
    EXPECT_EQ(output.status, kEngineUsageError) << joined;
    EXPECT_EQ(output.out, "") << joined;
    EXPECT_NE(output.err.find(c.mentions), std::string::npos) << joined << ": " << output.err;
    ASSERT_FALSE(output.err.empty()) << joined;
    EXPECT_EQ(output.err.find('\n'), output.err.size() - 1) << joined << ": one line: " << output.err;
    for (size_t i = 0; i + 1 < output.err.size(); ++i)
      EXPECT_TRUE(output.err[i] >= 0x20 && output.err[i] < 0x7f) << joined << ": byte " << i;
  }
}

// The Grandmaster's choice: a line for each depth it completed, then the move. A mate in one ends
// the search at once, so the answer does not depend on the machine's speed.
TEST(EngineCommand, ThinkPrintsTheGrandmastersSearchAndMove) {
  const Output output = RunTool({"think", "6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1", "10000"});
  EXPECT_EQ(output.status, 0);
  EXPECT_EQ(output.err, "");
  const std::vector<std::string> lines = Lines(output.out);
  ASSERT_GE(lines.size(), 2u) << output.out;
  EXPECT_EQ(lines.back(), "bestmove d1d8");
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    EXPECT_TRUE(Fits(lines[i].substr(0, lines[i].find(" pv ")), "info depth # score * # nodes # time #"))
        << lines[i];
    EXPECT_NE(lines[i].find(" pv d1d8"), std::string::npos) << lines[i];
  }
  EXPECT_NE(lines[lines.size() - 2].find("score mate 1 "), std::string::npos) << output.out;

  // With no move at all (checkmated here), "none".
  const Output none = RunTool({"think", "3R2k1/5ppp/8/8/8/8/5PPP/6K1 b - - 0 1", "100"});
  EXPECT_EQ(none.status, 0);
  EXPECT_EQ(none.out, "bestmove none\n");
}

TEST(EngineCommand, BestMovePrintsTheComputersChoiceAndItsSearch) {
  const struct {
    const char *fen;
    const char *depth;
    const char *move;
  } cases[] = {
      {"6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1", "1", "d1d8"},
      {"3r2k1/5ppp/8/8/8/8/5PPP/6K1 b - - 0 1", "3", "d8d1"},
      {"k7/p7/8/3q4/8/8/3R4/4K3 w - - 0 1", "2", "d2d5"},
      // Only castling is legal: the computer still moves.
      {"k7/8/8/8/b7/3npp1b/8/4K2R w K - 0 1", "2", "e1g1"},
      // Stalemated with a pawn left: nothing to play.
      {"7k/8/8/8/7p/7P/5q2/7K w - - 0 1", "4", "none"},
  };
  for (const auto &c : cases) {
    const Output output = RunTool({"bestmove", c.fen, c.depth});
    EXPECT_EQ(output.status, 0) << c.fen;
    EXPECT_EQ(output.err, "") << c.fen;
    const std::vector<std::string> lines = Lines(output.out);
    ASSERT_EQ(lines.size(), 2u) << c.fen << ":\n" << output.out;
    EXPECT_EQ(lines[0], std::string("bestmove ") + c.move) << c.fen;
    EXPECT_TRUE(Fits(lines[1], std::string("info depth ") + c.depth + " score # nodes # time #")) << lines[1];
    EXPECT_EQ(output.out.back(), '\n');
  }
  // The value of the top node: mate delivered on the last ply counts the mate bonus.
  EXPECT_NE(RunTool({"bestmove", cases[0].fen, "1"}).out.find(" score 100550 "), std::string::npos);
}

// Writes the position as a saved game with the given side to move; the FEN's own side is ignored.
void WriteSavedGame(const std::string &file, const char *fen, uint8_t turn) {
  CChessBoard board;
  Side ignored;
  ASSERT_TRUE(ParseFen(fen, board, ignored)) << fen;
  WriteBytes(file,
             CSavedGame::FromMatch(board, "Sir Perrin", Human, "Talvine", Champion, 0, 2, turn).ToBytes());
}

TEST(EngineCommand, BestMoveReadsASavedGameForItsSideToMove) {
  CTempFolder folder;
  // One position, each side with a mate in one along its back rank: the saved turn decides.
  const struct {
    const char *file;
    const char *fen;
    uint8_t turn;
    const char *move;
  } cases[] = {
      {"white", "3r2k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1", 0, "d1d8"},
      {"black", "3r2k1/5ppp/8/8/8/8/5PPP/3R2K1 b - - 0 1", 1, "d8d1"},
  };
  for (const auto &c : cases) {
    WriteSavedGame(c.file, c.fen, c.turn);
    const Output output = RunTool({"bestmove", "--save", c.file, "3"});
    EXPECT_EQ(output.status, 0) << c.file;
    EXPECT_EQ(output.err, "") << c.file;
    const std::vector<std::string> lines = Lines(output.out);
    ASSERT_EQ(lines.size(), 2u) << output.out;
    EXPECT_EQ(lines[0], std::string("bestmove ") + c.move);
    EXPECT_TRUE(Fits(lines[1], "info depth 3 score # nodes # time #")) << lines[1];
    // The same search as for the position given as FEN.
    const std::vector<std::string> fromFen = Lines(RunTool({"bestmove", c.fen, "3"}).out);
    ASSERT_EQ(fromFen.size(), 2u);
    EXPECT_EQ(fromFen[0], lines[0]);
    EXPECT_EQ(fromFen[1].substr(0, fromFen[1].find(" time ")), lines[1].substr(0, lines[1].find(" time ")));
  }
}

TEST(EngineCommand, SavedGameThatTheLoaderRefusesIsAWrongArgument) {
  CTempFolder folder;
  WriteBytes("short", std::vector<uint8_t>(77, 0));
  WriteSavedGame("kingless", "8/8/8/8/8/8/8/K7 w - - 0 1", 0);
  WriteSavedGame("good", kStartFen, 0);
  const struct {
    std::vector<std::string> args;
    const char *mentions;
  } cases[] = {
      {{"bestmove", "--save", "short", "2"}, "too short"},
      {{"bestmove", "--save", "kingless", "2"}, "Black has no king"},
      {{"bestmove", "--save", "missing", "2"}, "no such saved game"},
      {{"bestmove", "--save", ".", "2"}, "not a saved-game file"},
      {{"bestmove", "--save", "good", "0"}, "depth '0'"},
      {{"bestmove", "--save", "good"}, "two arguments"},
      {{"bestmove", "--save", "good", "2", "3"}, "two arguments"},
  };
  for (const auto &c : cases) {
    const Output output = RunTool(c.args);
    EXPECT_EQ(output.status, kEngineUsageError) << c.mentions;
    EXPECT_EQ(output.out, "") << c.mentions;
    EXPECT_NE(output.err.find(c.mentions), std::string::npos) << output.err;
    ASSERT_FALSE(output.err.empty());
    EXPECT_EQ(output.err.find('\n'), output.err.size() - 1) << "one line: " << output.err;
  }
}

TEST(EngineCommand, PerftCountsLegalMoveSequencesByTheRulesOrByTheSearch) {
  const struct {
    std::vector<std::string> args;
    const char *out;
  } cases[] = {
      {{"perft", kStartFen, "3"}, "nodes 8902\n"},
      {{"perft", "--search", kStartFen, "2"}, "nodes 400\n"},
      // The search's pawns keep their never-moved marks: one that stepped a square may step two.
      {{"perft", "--search", kStartFen, "3"}, "nodes 9194\n"},
      // The search's king never castles: two moves fewer than the rules' 26.
      {{"perft", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "1"}, "nodes 26\n"},
      {{"perft", "--search", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "1"}, "nodes 24\n"},
  };
  for (const auto &c : cases) {
    const Output output = RunTool(c.args);
    EXPECT_EQ(output.status, 0) << c.args[1];
    EXPECT_EQ(output.out, c.out) << c.args[1];
    EXPECT_EQ(output.err, "");
  }
}

// A count visits at most its budget of positions (every legal move made or counted is one), so a
// deep count of a crowded position ends in bounded time: past it, the count stops, prints nothing
// on standard output and says so on one line, with status 1. Counting from the start to depth 2
// visits 20 + 400 positions.
TEST(EngineCommand, PerftStopsAtItsBudgetOfPositions) {
  const std::string queens = "q3k2q/8/8/3qq3/3QQ3/8/8/Q3K2Q w - - 0 1";
  const struct {
    uint64_t budget;
    std::vector<std::string> args;
    const char *out; // empty: stopped
  } cases[] = {
      {420, {"perft", kStartFen, "2"}, "nodes 400\n"},
      {419, {"perft", kStartFen, "2"}, ""},
      {420, {"perft", "--search", kStartFen, "2"}, "nodes 400\n"},
      {419, {"perft", "--search", kStartFen, "2"}, ""},
      {20, {"perft", kStartFen, "1"}, "nodes 20\n"},
      {19, {"perft", "--search", kStartFen, "1"}, ""},
      {100000, {"perft", queens, "6"}, ""},
      {100000, {"perft", "--search", queens, "6"}, ""},
      {kEnginePerftBudget, {"perft", kStartFen, "3"}, "nodes 8902\n"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.budget) + " " + c.args[1] + " " + c.args.back());
    SetEnginePerftBudgetForTests(c.budget);
    const Output output = RunTool(c.args);
    SetEnginePerftBudgetForTests(kEnginePerftBudget);
    EXPECT_EQ(output.out, c.out);
    if (*c.out) {
      EXPECT_EQ(output.status, 0);
      EXPECT_EQ(output.err, "");
    } else {
      EXPECT_EQ(output.status, kEngineUnfinished);
      EXPECT_EQ(output.err, "ravelmark-engine: perft stopped after " + std::to_string(c.budget) +
                                " positions without finishing; count this position to a smaller depth\n");
    }
  }
}

// An answer that cannot be written (standard output on a full disk) is a failure said on standard
// error, with status 1, for every command: the tool itself on /dev/full, and the command on a stream
// that refuses everything.
TEST(EngineCommand, AnAnswerThatCannotBeWrittenEndsWithAFailure) {
  struct CRefusingBuffer : std::streambuf {
    int overflow(int) override { return traits_type::eof(); }
  } refusing;
  for (const std::vector<std::string> &args : std::vector<std::vector<std::string>>{
           {"perft", kStartFen, "1"}, {"bench", "1"}, {"bestmove", kStartFen, "1"}}) {
    SCOPED_TRACE(args[0]);
    std::ostream out(&refusing);
    std::ostringstream err;
    EXPECT_EQ(RunEngineCommand(args, out, err), kEngineUnfinished);
    EXPECT_EQ(err.str(), "ravelmark-engine: cannot write the answer to standard output\n");
  }

  CTempFolder folder;
  const std::string tool = std::string(RAVELMARK_DATA_DIR) + "/ravelmark-engine";
  for (const char *args :
       {"bench 1 >/dev/full", "perft 'k7/8/8/8/8/8/8/7K w - - 0 1' 2 >/dev/full", "bench 1 >out.txt"}) {
    SCOPED_TRACE(args);
    const bool full = std::string(args).find("full") != std::string::npos;
    const int status = std::system(("'" + tool + "' " + args + " 2>err.txt </dev/null").c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), full ? kEngineUnfinished : 0);
    EXPECT_EQ(ReadTextFile("err.txt"),
              full ? "ravelmark-engine: cannot write the answer to standard output\n" : "");
  }
}

TEST(EngineCommand, FenOfASavedGameHasItsSideCastlingFromUnmovedPiecesAndNoPassedPawn) {
  CTempFolder folder;
  const struct {
    const char *file;
    const char *fen;
    uint8_t turn;
    const char *printed;
  } cases[] = {
      {"start", kStartFen, 0, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"},
      // The passed pawn the FEN records is not saved; the saved turn decides the side to move.
      {"passed", "r3k2r/8/8/3pP3/8/8/8/R3K2R w KQkq d6 0 1", 1, "r3k2r/8/8/3pP3/8/8/8/R3K2R b KQkq - 0 1"},
      {"some", "r3k2r/8/8/8/8/8/8/R3K2R w Kq - 0 1", 0, "r3k2r/8/8/8/8/8/8/R3K2R w Kq - 0 1"},
      {"none", "r3k2r/8/8/8/8/8/8/R3K2R b - - 0 1", 1, "r3k2r/8/8/8/8/8/8/R3K2R b - - 0 1"},
  };
  for (const auto &c : cases) {
    WriteSavedGame(c.file, c.fen, c.turn);
    const Output output = RunTool({"fen", "--save", c.file});
    EXPECT_EQ(output.status, 0) << c.file;
    EXPECT_EQ(output.out, std::string(c.printed) + "\n");
    EXPECT_EQ(output.err, "");
  }
  // A file the game would refuse is a wrong argument, as for bestmove.
  WriteBytes("short", std::vector<uint8_t>(77, 0));
  const Output refused = RunTool({"fen", "--save", "short"});
  EXPECT_EQ(refused.status, kEngineUsageError);
  EXPECT_EQ(refused.out, "");
  EXPECT_NE(refused.err.find("too short"), std::string::npos) << refused.err;
}

TEST(EngineCommand, BenchSearchesEveryPositionAndSumsUp) {
  const Output output = RunTool({"bench", "1"});
  EXPECT_EQ(output.status, 0);
  EXPECT_EQ(output.err, "");
  const std::vector<std::string> lines = Lines(output.out);
  ASSERT_EQ(lines.size(), BenchmarkPositions().size() + 1) << output.out;
  for (size_t i = 0; i < BenchmarkPositions().size(); ++i) {
    EXPECT_TRUE(Fits(lines[i], std::string(BenchmarkPositions()[i].name) + " bestmove @ nodes # time #"))
        << lines[i];
  }
  EXPECT_TRUE(Fits(lines.back(), "bench: # nodes # ms # nps")) << lines.back();
}

} // namespace

namespace {

void WriteText(const std::string &file, const std::string &text) {
  WriteBytes(file, std::vector<uint8_t>(text.begin(), text.end()));
}

} // namespace

TEST(EngineCommand, PgnReplaysARecordToItsFinalPositionOrNamesTheMoveItCannotPlay) {
  CTempFolder folder;
  WriteText(
      "mate.pgn",
      "[Event \"Free Play\"]\n[Variant \"Ravelmark\"]\n\n1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 4. Qxf7# 1-0\n");
  WriteText("loaded.pgn", "[SetUp \"1\"]\n[FEN \"4k3/8/8/4p1N1/8/8/8/4K3 w - e6 0 1\"]\n\n1. Nxe6 Kd7 *\n");
  WriteText("wrong.pgn", "1. e4 e5 2. Nf3 Nc6 3. Bb5 Nf6 4. O-O Ke6 *\n");
  WriteText("broken.pgn", "[Event \"x\n1. e4 *\n");
  WriteText("big.pgn", std::string(1024 * 1024 + 1, ' '));

  const struct {
    const char *file;
    int status;
    const char *out;
  } cases[] = {
      {"mate.pgn", 0, "r1bqkb1r/pppp1Qpp/2n2n2/4p3/2B1P3/8/PPPP1PPP/RNB1K1NR b KQkq - 0 1\n"},
      // The knight takes the pawn it lands behind, as any piece may in this game.
      {"loaded.pgn", 0, "8/3k4/4N3/8/8/8/8/4K3 w - - 0 1\n"},
      {"wrong.pgn", 1, "cannot play move 4... Ke6: no such move\n"},
      {"broken.pgn", 1, "cannot read the record: a tag is broken\n"},
      {"big.pgn", 1, "cannot read the record: the record is larger than 1 MB\n"},
  };
  for (const auto &c : cases) {
    const Output output = RunTool({"pgn", c.file});
    EXPECT_EQ(output.status, c.status) << c.file;
    EXPECT_EQ(output.out, c.out) << c.file;
    EXPECT_EQ(output.err, "") << c.file;
  }

  for (const std::vector<std::string> &args :
       {std::vector<std::string>{"pgn"}, {"pgn", "mate.pgn", "extra"}, {"pgn", "missing.pgn"}}) {
    const Output output = RunTool(args);
    EXPECT_EQ(output.status, kEngineUsageError) << args.size();
    EXPECT_EQ(output.out, "");
    EXPECT_NE(output.err.find("pgn"), std::string::npos) << output.err;
  }
}
