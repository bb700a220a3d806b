// Saving beside another copy of the game, and the order of a save's steps on disk: two copies that
// save and recover at once lose no confirmed name and leave no NUL byte in the list, a failed save
// takes back its own list line and nothing another writer added, a name saved again is listed once,
// and the list's newest 64 KB are read whole.
#include "saves/CSavesFolderLock.h"

#include "CTempFolder.h"
#include "TestFiles.h"
#include "rules/CChessBoard.h"
#include "saves/CSavedGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

CSavedGame StartingGame() {
  CChessBoard board;
  board.SetUpStartingPosition(true);
  return CSavedGame::FromMatch(board, "Sir Perrin", 0, "Talvine", 3, 0, 2, 0);
}

std::vector<std::string> LinesOfFile(const std::string &path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

// Every hook's calls, in order, for the test that checks the steps' order.
std::vector<std::string> recordedCalls;

class SavesTogetherTest : public ::testing::Test {
protected:
  void SetUp() override { fs::create_directory("Saves"); }
  void TearDown() override { CSavedGame::SetFileCallHookForTests(nullptr); }
  CTempFolder folder;
};

// Two copies of the game saving at once, each now and then under the name both use, while a third
// starts up and recovers unfinished saves again and again; every save waits a moment between
// listing its name and putting its file in place, where a recovery that did not wait would finish
// it under the saver's feet. Every name a copy was told was saved is listed once, with its file;
// nothing listed lacks its file; the list holds no NUL byte.
TEST_F(SavesTogetherTest, TwoCopiesSavingAndRecoveringAtOnceLoseNothing) {
  constexpr int kSaves = 60;
  const auto saver = [](char copy) {
    CSavedGame::SetFileCallHookForTests([](const char *call) {
      if (std::strcmp(call, "rename") == 0) usleep(2000);
      return 0;
    });
    const CSavedGame game = StartingGame();
    std::ofstream done(std::string(1, copy) + ".done");
    for (int i = 0; i < kSaves; ++i) {
      const std::string name = i % 4 == 3 ? std::string("Save") : std::string(1, copy) + std::to_string(i);
      std::string why;
      if (game.Save(name, &why)) {
        done << name << '\n' << std::flush;
      } else if (why != CSavesFolderLock::kBusy) {
        done << "failed " << name << ": " << why << '\n' << std::flush;
      }
    }
  };
  std::vector<pid_t> children;
  for (const char copy : {'A', 'B', 'R'}) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (copy == 'R') {
        for (int i = 0; i < 300; ++i) {
          CSavedGame::RecoverUnfinishedSaves();
          usleep(500);
        }
      } else {
        saver(copy);
      }
      _exit(0);
    }
    children.push_back(child);
  }
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  const std::vector<std::string> listed = CSavedGame::ReadSavesList();
  std::vector<std::string> confirmed;
  for (const char *copy : {"A.done", "B.done"})
    for (const std::string &line : LinesOfFile(copy)) {
      EXPECT_EQ(line.rfind("failed", 0), std::string::npos) << "a save failed for no reason: " << line;
      confirmed.push_back(line);
    }
  EXPECT_GT(confirmed.size(), static_cast<size_t>(kSaves)) << "most saves go through";
  for (const std::string &name : confirmed) {
    EXPECT_EQ(std::count(listed.begin(), listed.end(), name), 1) << name;
    CSavedGame game;
    std::string why;
    EXPECT_TRUE(CSavedGame::Load(name, game, &why)) << name << ": " << why;
  }
  for (const std::string &name : listed)
    EXPECT_TRUE(fs::is_regular_file("Saves/" + name)) << name << " is listed without its file";
  const std::string bytes = ReadTextFile(CSavedGame::kSavesListPath);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\0'), 0) << "NUL bytes in the list";
  for (const auto &entry : fs::directory_iterator("Saves")) {
    const std::string name = entry.path().filename().string();
    EXPECT_EQ(name.find('.'), name == "SavesList.csl" ? 9u : std::string::npos) << name << " left behind";
  }
}

// A copy that finds the saves busy waits its while, then says so and changes nothing; its start-up
// recovery leaves alone what the busy copy is in the middle of.
TEST_F(SavesTogetherTest, WhileAnotherCopyHoldsTheSavesASaveWaitsThenSaysTheyAreBusy) {
  ASSERT_TRUE(StartingGame().Save("Older"));
  WriteBytes("Saves/Midway.saving", StartingGame().ToBytes());
  const int held = open("Saves", O_RDONLY | O_DIRECTORY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(flock(held, LOCK_EX), 0); // another copy, in the middle of a save
  static int tries = 0, pauses = 0;
  tries = pauses = 0;
  CSavedGame::SetFileCallHookForTests([](const char *call) {
    tries += std::strcmp(call, "flock") == 0;
    pauses += std::strcmp(call, "nanosleep") == 0;
    return std::strcmp(call, "nanosleep") == 0 ? EINTR : 0; // no real waiting in the test
  });
  const std::string listBefore = ReadTextFile(CSavedGame::kSavesListPath);
  std::string why;
  EXPECT_FALSE(StartingGame().Save("Evening", &why));
  EXPECT_EQ(why, CSavesFolderLock::kBusy);
  EXPECT_EQ(tries, CSavesFolderLock::kAttempts);
  EXPECT_EQ(pauses, CSavesFolderLock::kAttempts - 1);
  EXPECT_EQ(ReadTextFile(CSavedGame::kSavesListPath), listBefore);
  EXPECT_FALSE(fs::exists("Saves/Evening"));
  EXPECT_FALSE(fs::exists("Saves/Evening.saving"));
  CSavedGame::RecoverUnfinishedSaves();
  EXPECT_TRUE(fs::exists("Saves/Midway.saving")) << "not this copy's to finish or remove";

  close(held); // the other copy is done
  ASSERT_TRUE(StartingGame().Save("Evening", &why)) << why;
  CSavedGame::RecoverUnfinishedSaves();
  EXPECT_FALSE(fs::exists("Saves/Midway.saving"));
}

// A save whose last step fails takes its name back out of the list; a line another writer added in
// the meantime (a copy of an older game that takes no lock, a hand edit) stays, and the list is
// never cut short or padded.
TEST_F(SavesTogetherTest, AFailedSaveTakesBackItsOwnLineAndNothingElse) {
  ASSERT_TRUE(StartingGame().Save("Older"));
  static bool appended = false;
  appended = false;
  CSavedGame::SetFileCallHookForTests([](const char *call) {
    if (std::strcmp(call, "rename") != 0 || appended) return 0;
    appended = true; // at the game's rename, the first
    const int list = open(CSavedGame::kSavesListPath, O_WRONLY | O_APPEND);
    if (list >= 0) {
      const ssize_t put = write(list, "Other\r\n", 7);
      (void)put;
      close(list);
    }
    return EIO;
  });
  std::string why;
  EXPECT_FALSE(StartingGame().Save("Evening", &why));
  CSavedGame::SetFileCallHookForTests(nullptr);
  EXPECT_EQ(ReadTextFile(CSavedGame::kSavesListPath), "Older\r\nOther\r\n");
  EXPECT_FALSE(fs::exists("Saves/Evening"));
  EXPECT_FALSE(fs::exists("Saves/Evening.saving"));
}

// Saved again and again under the same names, a name is listed once, at the place of its newest
// save; every other line of the list (a hand-written one, junk) keeps its bytes.
TEST_F(SavesTogetherTest, ANameSavedAgainIsListedOnceAtItsNewestPlace) {
  WriteBytes(CSavedGame::kSavesListPath, {'#', ' ', 'm', 'i', 'n', 'e', '\n', 'O', 'l', 'd', '\r'});
  const CSavedGame game = StartingGame();
  for (const char *name : {"Save", "Evening", "Save", "Save", "Morning", "Evening", "Save"})
    ASSERT_TRUE(game.Save(name)) << name;
  EXPECT_EQ(ReadTextFile(CSavedGame::kSavesListPath), "# mine\nOld\rMorning\r\nEvening\r\nSave\r\n");
  EXPECT_EQ(CSavedGame::ReadSavesListNewestFirst(),
            (std::vector<std::string>{"Save", "Evening", "Morning", "Old"}));
  // A list written before names were kept once shows each once all the same, at its newest place.
  WriteBytes(CSavedGame::kSavesListPath, {'A', '\n', 'B', '\n', 'A', '\n', 'C', '\n', 'B', '\n'});
  EXPECT_EQ(CSavedGame::ReadSavesListNewestFirst(), (std::vector<std::string>{"B", "C", "A"}));
}

// The steps of a save reach the disk in the order that makes a kill at any moment safe: the game's
// temporary file is written and synced before its name is listed, the list is synced before the
// file is renamed into place, and the folder is synced after the rename.
TEST_F(SavesTogetherTest, ASavesStepsReachTheDiskInOrder) {
  ASSERT_TRUE(StartingGame().Save("Older"));
  recordedCalls.clear();
  CSavedGame::SetFileCallHookForTests([](const char *call) {
    recordedCalls.push_back(call);
    return 0;
  });
  ASSERT_TRUE(StartingGame().Save("Evening"));
  CSavedGame::SetFileCallHookForTests(nullptr);
  std::string calls;
  for (const std::string &call : recordedCalls)
    calls += call + " ";
  EXPECT_EQ(
      calls,
      "lstat flock open fstat pread lstat open write fsync close write fsync rename open fsync close close ");
}

// Of a list longer than 64 KB only the newest 64 KB are read; when they begin exactly at a line's
// start, that line is whole and listed: 5,000 lines of 16 bytes give the newest 4,096 names.
TEST_F(SavesTogetherTest, TheNewest64KBOfAListAreReadWhole) {
  std::string list;
  std::vector<std::string> names;
  for (int i = 0; i < 5000; ++i) {
    char name[15];
    std::snprintf(name, sizeof name, "Name%010d", i);
    names.push_back(name);
    list += std::string(name) + "\r\n";
  }
  ASSERT_EQ(list.size(), 80000u);
  WriteBytes(CSavedGame::kSavesListPath, std::vector<uint8_t>(list.begin(), list.end()));
  const std::vector<std::string> read = CSavedGame::ReadSavesList();
  ASSERT_EQ(read.size(), 4096u);
  EXPECT_EQ(read.front(), names[5000 - 4096]);
  EXPECT_EQ(read.back(), names.back());
  // Three bytes more at the end, and the window's first line is cut by its start and left out.
  list += "Y\r\n";
  WriteBytes(CSavedGame::kSavesListPath, std::vector<uint8_t>(list.begin(), list.end()));
  const std::vector<std::string> shifted = CSavedGame::ReadSavesList();
  ASSERT_EQ(shifted.size(), 4096u);
  EXPECT_EQ(shifted.front(), names[5000 - 4096 + 1]);
  EXPECT_EQ(shifted.back(), "Y");
}

} // namespace
