/*
 * Checks the move record, the PGN writer and the PGN reader together. Moves go into a CMoveRecord
 * in their written form, are written out as PGN text with tags, then read back into a fresh record
 * and compared through their joined written form. The record tests cover numbering from either
 * side to move, trimming back to an earlier move, a promotion chosen after its move, and refused
 * moves or starts. The reader tests feed hand-made text with comments, variations, broken tags and
 * oversized files, and check the reason and move number it reports on failure.
 */
#include "CTempFolder.h"
#include "TestPositions.h"
#include "record/CMoveRecord.h"
#include "record/CPgnReader.h"
#include "record/CPgnWriter.h"
#include "rules/CChessBoard.h"
#include "rules/Fen.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Adds the written moves to `record`, failing the test at the first that does not play.
void Play(CMoveRecord &record, const std::vector<std::string> &moves) {
  // ASSERT_TRUE inside a void helper returns only from this helper, so the calling test goes on
  // after a refused move; the failure is still recorded with the move and the record's reason.
  for (const std::string &move : moves) {
    std::string why;
    ASSERT_TRUE(record.AddWritten(move, &why)) << move << ": " << why;
  }
}

// Splits on newlines with getline; a trailing newline yields no empty last line, so lines.back()
// is the last line of text.
std::vector<std::string> Lines(const std::string &text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

// Joins the written moves with single spaces and no leading space, so e4 then e5 gives "e4 e5"; an
// empty record gives an empty string.
std::string Joined(const CMoveRecord &record) {
  std::string joined;
  for (std::size_t i = 0; i < record.Size(); ++i)
    joined += (i ? " " : "") + record.Written(i);
  return joined;
}

// Binary mode writes the bytes as given, with no newline translation on platforms that do it.
void WriteFile(const std::string &path, const std::string &bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

} // namespace

TEST(MoveRecord, NumbersPairsFromTheFirstMoveAndTrimsBackExactly) {
  CMoveRecord record;
  Play(record, {"e4", "e5", "Nf3", "Nc6", "Bb5"});
  EXPECT_EQ(record.Numbered(0), "1. e4");
  EXPECT_EQ(record.Numbered(1), "1... e5");
  EXPECT_EQ(record.Numbered(4), "3. Bb5");
  EXPECT_EQ(record.LatestSide(), Black);

  // Trim(2) keeps the first two moves, so the latest position is the one after e5: White to move,
  // with e6 recorded for the pawn that just advanced two squares.
  record.Trim(2);
  EXPECT_EQ(Joined(record), "e4 e5");
  EXPECT_EQ(ToFen(record.Latest(), record.LatestSide()),
            "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 1");
  CChessBoard board;
  // PositionAfter counts moves, not indices: PositionAfter(1) fills the board as it stood after e4
  // alone and returns Black as the side to move.
  EXPECT_EQ(record.PositionAfter(1, board), Black);
  EXPECT_EQ(ToFen(board, Black), "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1");

  // Black first: the first move is "1...", the next pair 2.
  ASSERT_TRUE(record.StartFromFen("4k3/8/8/8/8/8/8/4K3 b - - 0 1"));
  // StartFromFen drops the moves played before, so index 0 is Kd7 here.
  Play(record, {"Kd7", "Kd2", "Kc6"});
  EXPECT_EQ(record.Numbered(0), "1... Kd7");
  EXPECT_EQ(record.Numbered(1), "2. Kd2");
  EXPECT_EQ(record.Numbered(2), "2... Kc6");
}

TEST(MoveRecord, APromotionChosenAfterTheMoveIsWrittenIntoIt) {
  CMoveRecord record;
  ASSERT_TRUE(record.StartFromFen("8/4P3/8/8/8/8/k7/4K3 w - - 0 1"));
  Play(record, {"e8"}); // the pawn waits for its choice
  EXPECT_EQ(record.Written(0), "e8");
  // SetLastPromotion rewrites both the written move and the latest position: the FEN now has a
  // knight on e8 with Black to move.
  ASSERT_TRUE(record.SetLastPromotion(Knight));
  EXPECT_EQ(record.Written(0), "e8=N");
  EXPECT_EQ(ToFen(record.Latest(), record.LatestSide()), "4N3/8/8/8/8/8/k7/4K3 b - - 0 1");
  EXPECT_FALSE(record.SetLastPromotion(Queen)) << "the choice is made once";
  Play(record, {"Kb2"});
  EXPECT_FALSE(record.SetLastPromotion(Queen)) << "a king's move promotes nothing";
}

TEST(MoveRecord, RefusesMovesThatAreNotLegalAndPositionsNoMatchReaches) {
  CMoveRecord record;
  EXPECT_FALSE(record.Add(CRecordedMove(6, 3, 3, 3))); // e2 to e5
  EXPECT_FALSE(record.AddWritten("Ke2"));
  EXPECT_TRUE(record.Empty());
  std::string why;
  EXPECT_FALSE(record.StartFromFen("8/8/8/8/8/8/8/4K3 w - - 0 1", &why));
  EXPECT_EQ(why, "Black has no king");
  EXPECT_TRUE(record.FromStandardStart()) << "a refused start keeps the record as it was";
}

TEST(PgnWriter, WritesTheTagRosterTheVariantLevelsAndWrappedMoves) {
  CMoveRecord record;
  // A long game: the moves must wrap.
  Play(record, {"e4",  "e5", "Nf3", "Nc6", "Bb5", "a6", "Ba4",  "Nf6",  "O-O", "Be7", "Re1", "b5",  "Bb3",
                "d6",  "c3", "O-O", "h3",  "Nb8", "d4", "Nbd7", "Nbd2", "Bb7", "Bc2", "Re8", "Nf1", "Bf8",
                "Ng3", "g6", "a4",  "c5",  "d5",  "c4", "Bg5",  "h6",   "Be3", "Nc5", "Qd2", "h5"});
  SPgnTags tags;
  tags.event = "Free Play";
  tags.site = "Mist Mountain";
  tags.date = "2026.12.13";
  tags.white = "Ann \"the Bold\"";
  tags.black = "Disciple";
  tags.blackLevel = "Disciple";
  const std::string pgn = CPgnWriter::Write(tags, record);
  const std::vector<std::string> lines = Lines(pgn);
  // The expected head: the seven roster tags in fixed order, with the unset Round as "-" and
  // Result "*" for an unfinished game, then the variant and level tags, then a blank line before
  // the moves; quotes in a name are escaped with backslashes.
  const std::vector<std::string> head = {"[Event \"Free Play\"]",
                                         "[Site \"Mist Mountain\"]",
                                         "[Date \"2026.12.13\"]",
                                         "[Round \"-\"]",
                                         "[White \"Ann \\\"the Bold\\\"\"]",
                                         "[Black \"Disciple\"]",
                                         "[Result \"*\"]",
                                         "[Variant \"Ravelmark\"]",
                                         "[BlackLevel \"Disciple\"]",
                                         ""};
  // At least two move lines after the head, so lines[head.size()] is in range and is not the last
  // line.
  ASSERT_GT(lines.size(), head.size() + 1);
  for (std::size_t i = 0; i < head.size(); ++i)
    EXPECT_EQ(lines[i], head[i]);
  EXPECT_EQ(lines[head.size()].rfind("1. e4 e5 2. Nf3 Nc6 3. Bb5 a6", 0), 0u) << lines[head.size()];
  // Every line, tag lines included, stays under 80 characters.
  for (const std::string &line : lines)
    EXPECT_LT(line.size(), 80u) << line;
  EXPECT_GT(lines.size(), head.size() + 1) << "the moves take more than one line";
  EXPECT_EQ(lines.back().substr(lines.back().size() - 5), " h5 *") << lines.back();

  // Read back: the same moves and tags.
  CMoveRecord again;
  CPgnReader::SResult result;
  ASSERT_TRUE(CPgnReader::Read(pgn, again, result)) << result.why;
  EXPECT_EQ(Joined(again), Joined(record));
  // The reader undoes the escaping, so the quotes in the White name come back as plain quotes.
  EXPECT_EQ(result.tags["White"], "Ann \"the Bold\"");
  EXPECT_EQ(result.tags["BlackLevel"], "Disciple");
  EXPECT_EQ(result.tags["Variant"], "Ravelmark");
}

TEST(PgnWriter, AStartFromALoadedPositionGetsItsFenAndAWinGetsItsResult) {
  CMoveRecord record;
  auto board = BoardFromFen("6k1/5ppp/8/8/8/8/8/R5K1 b - - 0 1");
  // Starting with Black to move makes the first move "1..." in the written moves.
  record.StartFrom(*board, Black);
  Play(record, {"Kf8", "Kf1", "Kg8", "Ra8#"});
  // Ra8# mates, so Result gives 1-0; the writer uses that result both for its tag and after the
  // last move.
  EXPECT_EQ(record.Result(), "1-0");
  const std::string pgn = CPgnWriter::Write(SPgnTags(), record);
  EXPECT_NE(pgn.find("[Result \"1-0\"]\n"), std::string::npos);
  // A record that does not start from the standard position gets SetUp and FEN tags holding its
  // starting FEN.
  EXPECT_NE(pgn.find("[SetUp \"1\"]\n[FEN \"6k1/5ppp/8/8/8/8/8/R5K1 b - - 0 1\"]\n"), std::string::npos)
      << pgn;
  EXPECT_NE(pgn.find("\n1... Kf8 2. Kf1 Kg8 3. Ra8# 1-0\n"), std::string::npos) << pgn;
  // No level was set for White, so no WhiteLevel tag is written.
  EXPECT_EQ(pgn.find("WhiteLevel"), std::string::npos);

  CMoveRecord again;
  CPgnReader::SResult result;
  ASSERT_TRUE(CPgnReader::Read(pgn, again, result)) << result.why;
  EXPECT_EQ(again.StartFen(), record.StartFen());
  EXPECT_EQ(Joined(again), "Kf8 Kf1 Kg8 Ra8#");

  // Black beaten the other way round.
  CMoveRecord blackWins;
  ASSERT_TRUE(blackWins.StartFromFen("r5k1/8/8/8/8/8/5PPP/6K1 b - - 0 1"));
  Play(blackWins, {"Ra1#"});
  EXPECT_EQ(blackWins.Result(), "0-1");
}

TEST(PgnReader, PassesOverCommentsVariationsGlyphsAndNumbers) {
  const std::string text =
      "% escape line\n"
      "[Event \"x\"] [Site \"y\"]\n"
      "{ before } 1.e4 $1 e5!? 2.Nf3 (2.f4 exf4 (2...d5 {inner})) 2...Nc6 ; rest of line 4. d4\n"
      "3. Bb5 a6 4. 0-0 *\n"
      "[Event \"the next game\"]\n1. d4 *\n";
  CMoveRecord record;
  CPgnReader::SResult result;
  ASSERT_TRUE(CPgnReader::Read(text, record, result)) << result.why;
  EXPECT_EQ(Joined(record), "e4 e5 Nf3 Nc6 Bb5 a6 O-O") << "';' hides the rest of its line";
  // Reading stops at the first game's '*': the second game's move and its Event tag are left out,
  // and 0-0 is read as castling.
  EXPECT_EQ(result.tags["Event"], "x");
  EXPECT_EQ(result.tags["Site"], "y");
}

// A match ended by the players' word gives its own result; comments after moves (the clocks) are
// written in braces and come back with the move they follow.
TEST(PgnWriter, AGivenResultAndMoveCommentsGoOutAndComeBack) {
  CMoveRecord record;
  record.StartFromStandard();
  Play(record, {"e4", "e5", "Nf3"});
  SPgnTags tags;
  tags.result = "1/2-1/2";
  // One comment for each move, empty for none; the braces inside the third are dropped on writing,
  // so it goes out as 0:04:57.
  tags.moveComments = {"[%clk 0:05:00]", "", "[%clk 0:04:{5}7]"};
  const std::string pgn = CPgnWriter::Write(tags, record);
  EXPECT_NE(pgn.find("[Result \"1/2-1/2\"]\n"), std::string::npos) << pgn;
  EXPECT_NE(pgn.find("\n1. e4 {[%clk 0:05:00]} e5 2. Nf3 {[%clk 0:04:57]} 1/2-1/2\n"), std::string::npos)
      << "a brace inside a comment is left out\n"
      << pgn;

  CMoveRecord again;
  CPgnReader::SResult result;
  ASSERT_TRUE(CPgnReader::Read(pgn, again, result)) << result.why;
  EXPECT_EQ(Joined(again), "e4 e5 Nf3");
  // An empty comment keeps its place, so each of the three moves has its entry.
  ASSERT_EQ(result.moveComments.size(), 3u);
  EXPECT_EQ(result.moveComments[0], "[%clk 0:05:00]");
  EXPECT_EQ(result.moveComments[1], "");
  EXPECT_EQ(result.moveComments[2], "[%clk 0:04:57]");
  EXPECT_EQ(result.tags["Result"], "1/2-1/2");

  // Comments before the first move belong to none; two after one move are joined.
  const std::string text = "{ opening } 1. e4 {a} {b} e5 *";
  // The same record and result are read into again; the earlier comments are replaced, not added
  // to.
  ASSERT_TRUE(CPgnReader::Read(text, again, result)) << result.why;
  // The list ends at the last move that has a comment: e5 has none, so the one entry is e4's, with
  // its two comments joined by a space.
  ASSERT_EQ(result.moveComments.size(), 1u);
  EXPECT_EQ(result.moveComments[0], "a b");
}

TEST(PgnReader, RefusesWhatItCannotReplayAndSaysWhere) {
  const struct {
    const char *text;
    const char *why;
    int moveNumber;
  } cases[] = {
      {"1. e4 e5 2. Qxf7 *", "move 2. Qxf7: no such move", 2},
      {"1. e4 e5 2. Nf3 Ke6 *", "move 2... Ke6: no such move", 2},
      {"1. Nc3 Nc6 2. Nb5 Nb4 3. Nd6+ Nd3+ *", "move 3... Nd3+: no such move", 3},
      {"[FEN \"4k3/8/8/8/8/8/8/1N2KN2 w - - 0 1\"]\n1. Nd2 *", "move 1. Nd2: ambiguous", 1},
      {"1. e4 { no end", "a comment never ends", 0},
      {"[Event \"no end]\n1. e4 *", "a tag is broken", 0},
      {"[Event x]\n1. e4 *", "a tag is broken", 0},
      {"1. e4 (1. d4 *", "a variation never ends", 0},
      {"1. e4 ) *", "a stray ')'", 0},
      {"[FEN \"8/8/8/8/8/8/8/4K3 w - - 0 1\"]\n1. Kd2 *",
       "the FEN tag is not a position of the game: Black has no king", 0},
      {"[FEN \"nonsense\"]\n*", "the FEN tag is not a position of the game", 0},
      {"1. e4 \x1b[2J *", "move 1... ?: not a move", 1},
  };
  // For each case Read fails, why begins with the expected text (rfind at 0 is a prefix test), and
  // failedMoveNumber is the game's move number, or 0 where the fault lies outside any move.
  for (const auto &c : cases) {
    CMoveRecord record;
    CPgnReader::SResult result;
    EXPECT_FALSE(CPgnReader::Read(c.text, record, result)) << c.text;
    EXPECT_EQ(result.why.rfind(c.why, 0), 0u) << c.text << ": " << result.why;
    EXPECT_EQ(result.failedMoveNumber, c.moveNumber) << c.text;
  }
  // Deep nesting is refused rather than followed.
  CMoveRecord record;
  CPgnReader::SResult result;
  // A hundred thousand opening brackets: the reader stops with its own reason instead of nesting
  // that deep.
  EXPECT_FALSE(CPgnReader::Read("1. e4 " + std::string(100000, '(') + " *", record, result));
  EXPECT_EQ(result.why, "variations nest too deep");
}

TEST(PgnReader, AFileOverOneMegabyteIsRefusedUnread) {
  CTempFolder folder;
  std::string big = "1. e4 e5 *\n";
  // A brace comment of kMaxBytes characters makes the text larger than the limit while it is still
  // a whole game.
  big += "{" + std::string(CPgnReader::kMaxBytes, 'x') + "}";
  WriteFile("big.pgn", big);
  WriteFile("fine.pgn", "1. e4 e5 *\n");
  CMoveRecord record;
  CPgnReader::SResult result;
  // ReadFile refuses by size before reading, so the record stays empty.
  EXPECT_FALSE(CPgnReader::ReadFile("big.pgn", record, result));
  EXPECT_EQ(result.why, "the record is larger than 1 MB");
  EXPECT_TRUE(record.Empty());
  // Read on the same text in memory refuses it too.
  EXPECT_FALSE(CPgnReader::Read(big, record, result));
  EXPECT_FALSE(CPgnReader::ReadFile("missing.pgn", record, result));
  // A missing file and a folder both fail; a small file in the same place then reads normally.
  EXPECT_FALSE(CPgnReader::ReadFile(".", record, result)) << "a folder is no record";
  ASSERT_TRUE(CPgnReader::ReadFile("fine.pgn", record, result)) << result.why;
  EXPECT_EQ(Joined(record), "e4 e5");
}
