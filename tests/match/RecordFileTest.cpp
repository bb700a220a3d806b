// The record written beside a saved game: atomic like the game, and never taken for another game.
#include "CTempFolder.h"
#include "TestFiles.h"
#include "match/CMatchRecorder.h"
#include "players/CHumanPlayer.h"
#include "rules/CChessBoard.h"
#include "rules/Fen.h"
#include "saves/CRecordFile.h"
#include "saves/CSavedGame.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Exit code the child uses when the hook ends it; any other exit code means the save of the newer
// game ran to completion without reaching the target call.
constexpr int kEndedBeforeTheCall = 77;
// Counts every file call the hook sees in the child, so with hookTarget 3 the first two calls go
// ahead and the process ends at the third.
int hookCalls = 0;
int hookTarget = 0;
// _exit skips destructors and buffered output, so the child dies as abruptly as if it were killed
// at that call; returning 0 lets the call go ahead.
int EndAtTarget(const char *) {
  if (++hookCalls == hookTarget) _exit(kEndedBeforeTheCall);
  return 0;
}
int failing = 0;
const char *failedCall = "";
// Returns the error in failing only for the call whose name equals failedCall, and 0 for every
// other call, so exactly one step of a save fails.
int FailOneCall(const char *call) { return std::string(call) == failedCall ? failing : 0; }

// A match of two people played from the start: its record, board and saved game.
struct SPlayed {
  CMatchRecorder recorder;
  CChessBoard board;
  Side side = White;
  CSavedGame game;
};

// Starts the recorder from the starting position with White to move, then copies the record's
// latest position and side to move onto the board before building the saved game.
void Play(SPlayed &played, const std::vector<std::string> &moves) {
  played.recorder.Begin(nullptr, true, played.board, White);
  for (const std::string &move : moves)
    ASSERT_TRUE(played.recorder.Record().AddWritten(move)) << move;
  CopyPosition(played.recorder.Record().Latest(), played.board);
  played.side = played.recorder.Record().LatestSide();
  CHumanPlayer white(White, kTowardRow0, "Ann"), black(Black, kTowardRow7, "Bob");
  // The side to move becomes the saved turn index: 0 for White, 1 for Black.
  played.game = CSavedGame::FromMatch(played.board, white, black, 0, 1, played.side == White ? 0 : 1);
}

// Joins the written moves with single spaces; an empty record gives an empty string.
std::string Moves(const CMoveRecord &record) {
  std::string joined;
  for (std::size_t i = 0; i < record.Size(); ++i)
    joined += (i ? " " : "") + record.Written(i);
  return joined;
}

// Saves as the game screen does: the game, then its record.
bool SaveBoth(const SPlayed &played, const std::string &name) {
  std::string why;
  // The && means the record is written only after the game is saved; it is given the game's bytes,
  // which LoadBeside later checks against.
  return played.game.Save(name, &why) &&
         played.recorder.SaveBeside(name, SPgnTags(), played.game.ToBytes(), &why);
}

} // namespace

// Two games that end in the same position by different moves (each knight went out and back, the
// one on the other side): only the record saved with the game that was loaded may be taken.
TEST(RecordFile, ASaveKilledAtAnySystemCallNeverLeavesARecordTakenForTheWrongGame) {
  CTempFolder folder;
  fs::create_directories("Saves");
  SPlayed older, newer;
  Play(older, {"e4", "e5", "Nf3", "Nf6", "Ng1", "Ng8"});
  Play(newer, {"e4", "e5", "Nc3", "Nc6", "Nb1", "Nb8"});
  // Both games end on the same placement, so the position alone cannot tell which record belongs
  // to which game.
  ASSERT_TRUE(SamePlacement(older.board, newer.board));
  ASSERT_NE(older.game.ToBytes(), newer.game.ToBytes());
  bool reachedTheEnd = false;
  int runs = 0;
  // Each run lets the child live one file call longer, until a run finishes the whole save, with
  // at most 199 runs.
  for (hookTarget = 1; !reachedTheEnd && hookTarget < 200; ++hookTarget) {
    SCOPED_TRACE(hookTarget);
    fs::remove_all("Saves");
    fs::create_directories("Saves");
    // The older pair is saved in the parent without the hook, so every run starts from a complete
    // older game and record.
    ASSERT_TRUE(SaveBoth(older, "Game"));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The forked child carries the parent's count, so it is reset before the hook is set, and
      // the hook is set only in the child.
      hookCalls = 0;
      CSavedGame::SetFileCallHookForTests(EndAtTarget);
      _exit(SaveBoth(newer, "Game") ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    reachedTheEnd = WEXITSTATUS(status) != kEndedBeforeTheCall;
    if (reachedTheEnd) {
      EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    ++runs;

    // Finishes or undoes any save cut short, as a later start would, before the folder is checked.
    CSavedGame::RecoverUnfinishedSaves();
    for (const fs::directory_entry &entry : fs::directory_iterator("Saves"))
      EXPECT_NE(entry.path().extension(), ".saving") << entry.path();
    CSavedGame loaded;
    ASSERT_TRUE(CSavedGame::Load("Game", loaded));
    const bool isNewer = loaded.ToBytes() == newer.game.ToBytes();
    // The loaded game must be one of the two whole games, never a mix.
    ASSERT_TRUE(isNewer || loaded.ToBytes() == older.game.ToBytes());
    CChessBoard board;
    loaded.PlaceOnto(board);
    CMatchRecorder resumed;
    resumed.Begin(nullptr, false, board, loaded.turn == 0 ? White : Black);
    std::string why;
    if (resumed.LoadBeside("Game", loaded.ToBytes(), board, loaded.turn == 0 ? White : Black, &why)) {
      EXPECT_EQ(Moves(resumed.Record()), Moves((isNewer ? newer : older).recorder.Record()));
    } else {
      // A record that does not match the loaded game is refused and leaves the resumed record
      // empty.
      EXPECT_TRUE(resumed.Record().Empty());
    }
    if (reachedTheEnd) {
      EXPECT_TRUE(isNewer);
      EXPECT_EQ(Moves(resumed.Record()), "e4 e5 Nc3 Nc6 Nb1 Nb8");
    }
  }
  EXPECT_TRUE(reachedTheEnd);
  // More than eight runs shows the kill landed at many different calls.
  EXPECT_GT(runs, 8);
}

TEST(RecordFile, AFailedStepKeepsTheOlderRecordAndSaysWhy) {
  CTempFolder folder;
  fs::create_directories("Saves");
  ASSERT_TRUE(CRecordFile::Save("Game", "old"));
  const struct {
    const char *call;
    int error;
    const char *reason;
  } cases[] = {
      {"open", ENOSPC, "the disk is full"},
      {"write", EIO, "the disk reported an error"},
      {"fsync", ENOSPC, "the disk is full"},
      {"close", EIO, "the disk reported an error"},
      {"rename", EACCES, "the move record may not be written"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.call);
    failedCall = c.call;
    failing = c.error;
    CSavedGame::SetFileCallHookForTests(FailOneCall);
    std::string why;
    EXPECT_FALSE(CRecordFile::Save("Game", "new", &why));
    // Cleared right after the failing save so the checks below and later cases run without the
    // hook.
    CSavedGame::SetFileCallHookForTests(nullptr);
    EXPECT_EQ(why, c.reason);
    EXPECT_EQ(ReadTextFile("Saves/Game.pgn"), "old");
    EXPECT_FALSE(fs::exists("Saves/Game.pgn.saving"));
  }
  // Never through a link, and never for a name that is not a save name.
  fs::create_symlink("elsewhere", "Saves/Linked.pgn");
  std::string why;
  EXPECT_FALSE(CRecordFile::Save("Linked", "text", &why));
  // The link's target must not be created by the refused save.
  EXPECT_FALSE(fs::exists("Saves/elsewhere"));
  EXPECT_FALSE(CRecordFile::Save("../x", "text", &why));
  EXPECT_FALSE(CRecordFile::Save("Game.pgn", "text", &why));
  EXPECT_EQ(CRecordFile::PathFor("Game.pgn"), "");
  std::string text;
  EXPECT_FALSE(CRecordFile::Load("Linked", text, &why));
  EXPECT_EQ(why, "it is a link");
  ASSERT_TRUE(CRecordFile::Load("Game", text, &why));
  // None of the failed saves replaced the first record.
  EXPECT_EQ(text, "old");
}
