// Where the game reads and writes: run from its build folder everything stays beside the data; an
// installed game reads its installed data and writes its saved games and logs to the user's folder,
// never into the installation.
#include "app/DataFolder.h"

#include "CGameHarness.h"
#include "CTempFolder.h"
#include "TestFiles.h"
#include "app/CScreenFactory.h"
#include "platform/BitmapLoader.h"
#include "platform/CLogFile.h"
#include "platform/WritableFolder.h"
#include "rules/CChessBoard.h"
#include "saves/CSavedGame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Sets an environment variable (or unsets it, for nullopt) and puts the old value back afterwards.
class CScopedEnv {
public:
  CScopedEnv(const char *name, std::optional<std::string> value) : name(name) {
    if (const char *old = std::getenv(name)) previous = old;
    Set(value);
  }
  ~CScopedEnv() { Set(previous); }

private:
  void Set(const std::optional<std::string> &value) {
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  const char *name;
  std::optional<std::string> previous;
};

// Every file and folder below `root` with its size and change time: a tree written to compares
// unequal afterwards.
std::map<std::string, std::string> Snapshot(const fs::path &root) {
  std::map<std::string, std::string> files;
  for (const fs::directory_entry &entry : fs::recursive_directory_iterator(root)) {
    struct stat status;
    lstat(entry.path().c_str(), &status);
    files[entry.path().string()] = std::to_string(status.st_size) + " " + std::to_string(status.st_mtime) +
                                   "." + std::to_string(status.st_mtim.tv_nsec) + " " +
                                   std::to_string(status.st_mode);
  }
  return files;
}

mode_t ModeOf(const fs::path &path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// A read-only installation PREFIX/bin, PREFIX/share/ravelmark/{Graphics,Sounds} with one picture,
// and a user folder that does not exist yet; the writable folder is put back to the working folder
// afterwards.
class DataFolderTest : public ::testing::Test {
protected:
  void SetUp() override {
    prefix = fs::path(temp.Path()) / "prefix";
    data = prefix / "share" / "ravelmark";
    fs::create_directories(prefix / "bin");
    fs::create_directories(data / "Graphics" / "Gui");
    fs::create_directories(data / "Sounds");
    WriteSolidBmp((data / "Graphics" / "Gui" / "Picture.bmp").string(), 4, 2, 0x336699);
    user = fs::path(temp.Path()) / "home" / "data" / "ravelmark";
    for (const fs::directory_entry &entry : fs::recursive_directory_iterator(prefix))
      fs::permissions(entry.path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                      fs::perm_options::remove);
    fs::permissions(prefix, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
  }
  void TearDown() override {
    ResetWritableFolderForTests();
    fs::current_path(temp.Path());
    for (const fs::directory_entry &entry : fs::recursive_directory_iterator(prefix))
      fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add);
    fs::permissions(prefix, fs::perms::owner_write, fs::perm_options::add);
  }

  CTempFolder temp;
  fs::path prefix, data, user;
};

TEST_F(DataFolderTest, AnInstalledGameReadsItsDataAndWritesOnlyToTheUserFolder) {
  const auto before = Snapshot(prefix);

  SGameFolders folders;
  ASSERT_TRUE(FindGameFolders((prefix / "bin").string(), user.string(), folders));
  EXPECT_EQ(fs::path(folders.data), data);
  EXPECT_EQ(fs::path(folders.writable), user);

  // What EnterGameFolders does with them at start.
  fs::current_path(folders.data);
  ASSERT_TRUE(MakeUserFolder(folders.writable));
  SetWritableFolder(folders.writable);
  EXPECT_EQ(ModeOf(user), 0700u);
  EXPECT_EQ(ModeOf(user / "Saves"), 0700u);
  EXPECT_EQ(ModeOf(user.parent_path()), 0700u) << "a missing parent is made for the user alone too";

  // Pictures come from the installed data, by the game's relative paths.
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  EXPECT_TRUE(LoadTexturePixels("Graphics/Gui/Picture.bmp", 0, 0, pixels, width, height));
  EXPECT_EQ(width, 4);

  // Logs, saved games and the saves list go to the user folder, and read back from it.
  { CLogFile("CDirectGraphics8 Log.txt").Write("started\n"); }
  EXPECT_EQ(ReadTextFile((user / "CDirectGraphics8 Log.txt").string()), "started\n");
  CChessBoard board;
  board.SetUpStartingPosition(true);
  const CSavedGame game = CSavedGame::FromMatch(board, "Player", 0, "Morgan", 2, 0, 1, 0);
  std::string why;
  ASSERT_TRUE(game.Save("Evening", &why)) << why;
  EXPECT_TRUE(fs::is_regular_file(user / "Saves" / "Evening"));
  EXPECT_EQ(CSavedGame::ReadSavesList(), std::vector<std::string>{"Evening"});
  CSavedGame loaded;
  EXPECT_TRUE(CSavedGame::Load("Evening", loaded, &why)) << why;
  EXPECT_EQ(loaded.pieces.size(), 32u);

  // A second start finds everything in place.
  EXPECT_TRUE(MakeUserFolder(folders.writable));
  EXPECT_EQ(before, Snapshot(prefix)) << "nothing is written into the installation";
}

TEST_F(DataFolderTest, TheWholeGameWritesItsLogsToTheUserFolder) {
  ASSERT_TRUE(MakeUserFolder(user.string()));
  SetWritableFolder(user.string());
  {
    CGameHarness game;
    EXPECT_TRUE(game.Frames(3, 16));
    EXPECT_FALSE(fs::exists("CDirectGraphics8 Log.txt"));
  }
  for (const char *log : {"CDirectGraphics8 Log.txt", "CDirectInput8 Log.txt", "CDirectAudio8 Log.txt"})
    EXPECT_TRUE(fs::is_regular_file(user / log)) << log;
}

TEST_F(DataFolderTest, RunFromItsBuildFolderTheGameWritesBesideItsData) {
  const fs::path build = fs::path(temp.Path()) / "build";
  fs::create_directories(build / "Graphics");
  SGameFolders folders;
  ASSERT_TRUE(FindGameFolders(build.string(), user.string(), folders));
  EXPECT_EQ(fs::path(folders.data), build);
  EXPECT_EQ(folders.writable, "");

  // A build folder that cannot be written (the superuser can write anywhere, so not checked then).
  if (geteuid() != 0) {
    fs::permissions(build, fs::perms::owner_write, fs::perm_options::remove);
    ASSERT_TRUE(FindGameFolders(build.string(), user.string(), folders));
    EXPECT_EQ(fs::path(folders.writable), user);
    fs::permissions(build, fs::perms::owner_write, fs::perm_options::add);
  }

  // No data anywhere: nothing is chosen.
  EXPECT_FALSE(FindGameFolders((fs::path(temp.Path()) / "home").string(), user.string(), folders));
  // An installed game whose user has no home writes nowhere rather than into the installation.
  ASSERT_TRUE(FindGameFolders((prefix / "bin").string(), "", folders));
  EXPECT_FALSE(MakeUserFolder(folders.writable));
  EXPECT_NE(fs::path(folders.writable).parent_path(), data);
}

TEST(DataFolderEnvTest, TheUserFolderFollowsXdgDataHomeOrTheHomeFolder) {
  struct Case {
    std::optional<std::string> xdg;
    std::optional<std::string> home;
    std::string expected;
  } cases[] = {
      {std::string("/x/data"), std::string("/home/p"), "/x/data/ravelmark"},
      {std::nullopt, std::string("/home/p"), "/home/p/.local/share/ravelmark"},
      {std::string(""), std::string("/home/p"), "/home/p/.local/share/ravelmark"},
      {std::string("relative/data"), std::string("/home/p"), "/home/p/.local/share/ravelmark"},
  };
  for (const Case &c : cases) {
    CScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    CScopedEnv home("HOME", c.home);
    EXPECT_EQ(UserDataFolder(), c.expected) << c.xdg.value_or("(unset)");
  }
}

TEST(DataFolderEnvTest, TheConfigFolderFollowsXdgConfigHomeOrTheHomeFolder) {
  struct Case {
    std::optional<std::string> xdg;
    std::string expected;
  } cases[] = {
      {std::string("/x/config"), "/x/config/ravelmark"},
      {std::nullopt, "/home/p/.config/ravelmark"},
      {std::string(""), "/home/p/.config/ravelmark"},
      {std::string("relative/config"), "/home/p/.config/ravelmark"},
  };
  CScopedEnv home("HOME", std::string("/home/p"));
  for (const Case &c : cases) {
    CScopedEnv xdg("XDG_CONFIG_HOME", c.xdg);
    EXPECT_EQ(UserConfigFolder(), c.expected) << c.xdg.value_or("(unset)");
  }
}

// The settings file sits beside the saved games of a game that writes beside its data, and in the
// config folder otherwise; with no config folder known it is kept nowhere.
TEST_F(DataFolderTest, TheSettingsFileGoesBesideTheSavesOrIntoTheConfigFolder) {
  const fs::path build = fs::path(temp.Path()) / "build";
  fs::create_directories(build / "Graphics");
  const std::string config = (fs::path(temp.Path()) / "home" / "config" / "ravelmark").string();
  SGameFolders folders;
  ASSERT_TRUE(FindGameFolders(build.string(), user.string(), folders, config));
  EXPECT_EQ(fs::path(folders.settings), build / "settings.ini");
  ASSERT_TRUE(FindGameFolders((prefix / "bin").string(), user.string(), folders, config));
  EXPECT_EQ(fs::path(folders.settings), fs::path(config) / "settings.ini");
  ASSERT_TRUE(FindGameFolders((prefix / "bin").string(), user.string(), folders, ""));
  EXPECT_EQ(folders.settings, "");
}

} // namespace
