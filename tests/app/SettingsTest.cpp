// The settings file: what it keeps, how a damaged one is read, that it is only ever replaced whole,
// and the game around it: remembered settings at start, Ctrl+M, a rewrite after a damaged file.
#include "app/CSettings.h"

#include "CGameHarness.h"
#include "CMatchDriver.h"
#include "CTempFolder.h"
#include "CTestClock.h"
#include "TestFiles.h"
#include "app/ArtManifest.h"
#include "app/CChessApp.h"
#include "app/CEngine.h"
#include "app/CSettingsKeeper.h"
#include "app/CommandLine.h"
#include "match/CGameScreen.h"
#include "platform/CDirectAudio8.h"
#include "platform/CDisplayWindow.h"
#include "platform/CMouse.h"
#include "platform/WritableFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string Lines(const std::vector<std::string> &lines) {
  std::string all;
  for (const std::string &line : lines)
    all += line + "\n";
  return all;
}

CSettings Make(int32_t mouse, int32_t volume, bool fullScreen, int32_t width, int32_t height,
               int32_t timeControl = 0) {
  CSettings settings;
  settings.timeControl = timeControl;
  settings.mouseChoice = mouse;
  settings.volume = volume;
  settings.fullScreen = fullScreen;
  settings.windowWidth = width;
  settings.windowHeight = height;
  return settings;
}

TEST(SettingsFile, EverySettingComesBackAsWritten) {
  const CSettings cases[] = {
      Make(1, 0, true, 800, 600),     Make(2, 1, false, 1024, 768),  Make(3, 2, false, 200, 150),
      Make(0, 3, true, 16384, 16384), Make(2, 3, false, 1921, 1079), Make(1, 2, false, 800, 600, 1),
      Make(3, 0, true, 1024, 768, 2),
  };
  for (const CSettings &written : cases) {
    std::vector<std::string> problems;
    const CSettings read = CSettings::Parse(written.Format(), problems);
    EXPECT_TRUE(read == written) << written.Format();
    EXPECT_TRUE(problems.empty()) << Lines(problems);
  }
  // Nothing written: today's defaults, full screen at full volume with no speed chosen yet.
  std::vector<std::string> problems;
  EXPECT_TRUE(CSettings::Parse("", problems) == CSettings());
  EXPECT_EQ(CSettings().Format(), "# Ravelmark settings, rewritten by the game whenever one changes.\n"
                                  "volume=high\nfull_screen=yes\nwindow_width=800\nwindow_height=600\n"
                                  "time_control=none\n");
}

// Each damaged line among good ones: the bad line gives its default and one problem naming its
// line, the good lines around it are kept.
TEST(SettingsFile, EachBadLineIsSkippedWithAProblemAndTheRestIsKept) {
  struct SCase {
    const char *what;
    std::string line;
    const char *problem; // a part of the problem line
  };
  const std::string megabyte = "window_height=" + std::string(1 << 20, '7');
  std::string binary = "volume=low";
  binary[3] = '\0';
  const SCase cases[] = {
      {"a bad speed", "mouse_speed=1.7", "bad value '1.7' for mouse_speed"},
      {"a speed that is no number", "mouse_speed=fast", "bad value 'fast'"},
      {"a volume that is no level", "volume=11", "bad value '11' for volume"},
      {"a size below the least", "window_width=199", "bad value '199'"},
      {"a size with a sign", "window_width=-800", "bad value '-800'"},
      {"a size too large for a number", "window_width=99999999999999999999",
       "bad value '9999999999999999999"},
      {"a size with a fraction", "window_width=800.5", "bad value '800.5'"},
      {"an empty value", "full_screen=", "bad value '' for full_screen"},
      {"an unknown key", "colour=blue", "unknown setting 'colour'"},
      {"a time control the panels do not offer", "time_control=300+5", "bad value '300+5' for time_control"},
      {"a damaged time control", "time_control=3OO+3", "bad value '3OO+3'"},
      {"no key and value", "just some words", "no '=' in 'just some words'"},
      {"bytes of another encoding", "volume=l\xc3\xb6w", "not text"},
      {"a NUL byte", binary, "not text"},
      {"a line of a megabyte", megabyte, "too long"},
  };
  for (const SCase &c : cases) {
    SCOPED_TRACE(c.what);
    // The bad line sits among good ones, and hides nothing after it.
    const std::string text = "# remembered\nmouse_speed=1.5\r\n\n" + c.line +
                             "\nfull_screen=no\nwindow_width=1024\n" + "window_height=700\nvolume=medium";
    std::vector<std::string> problems;
    const CSettings read = CSettings::Parse(text, problems);
    CSettings expected = Make(2, 2, false, 1024, 700);
    EXPECT_TRUE(read == expected) << read.Format();
    ASSERT_EQ(problems.size(), 1u) << Lines(problems);
    EXPECT_EQ(problems[0].rfind("line 4: ", 0), 0u) << problems[0];
    EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    EXPECT_LT(problems[0].size(), 120u) << "a problem line quotes only a little of what it found";
  }
}

// A file of junk (megabytes of bad lines) names its first few bad lines and then counts the rest in
// one line, so the log stays a few lines long however large the file; the good lines among the junk
// are still used.
TEST(SettingsFile, AFileOfJunkNamesItsFirstBadLinesAndCountsTheRest) {
  const size_t told = CSettings::kMostProblemsTold;
  const struct {
    size_t badLines;
    const char *last; // the last problem line, in part
  } cases[] = {
      {1, "line 2: unknown setting 'junk'"},          {told, "unknown setting 'junk'"},
      {told + 1, "and 1 more bad line, skipped"},     {told + 2, "and 2 more bad lines, skipped"},
      {200000, "and 199995 more bad lines, skipped"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.badLines);
    std::string text = "volume=low\n";
    for (size_t i = 0; i < c.badLines; ++i)
      text += i % 3 == 2 ? "\x01\x02\n" : "junk=junk\n";
    text += "full_screen=no\n";
    std::vector<std::string> problems;
    const CSettings read = CSettings::Parse(text, problems);
    EXPECT_EQ(read.volume, 1);
    EXPECT_FALSE(read.fullScreen) << "a good line after the junk is used";
    ASSERT_EQ(problems.size(), std::min(c.badLines, told) + (c.badLines > told ? 1 : 0)) << Lines(problems);
    EXPECT_EQ(problems.front().rfind("line 2: ", 0), 0u) << problems.front();
    EXPECT_NE(problems.back().find(c.last), std::string::npos) << problems.back();
  }

  // A file of four megabytes and more of junk, through the game's keeper: a log of a few lines.
  CTempFolder folder;
  {
    std::string junk;
    while (junk.size() <= CSettings::kMaxFileBytes)
      junk += "colour=blue; this is not a setting at all\n";
    WriteBytes("settings.ini", std::vector<uint8_t>(junk.begin(), junk.end()));
    CSettingsKeeper keeper((fs::path(folder.Path()) / "settings.ini").string());
  }
  const std::string log = ReadTextFile("CSettings Log.txt");
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), static_cast<long>(told + 2)) << log;
  EXPECT_NE(log.find("more bad lines, skipped"), std::string::npos) << log;
  EXPECT_NE(log.find("the rest is not read"), std::string::npos) << log;
}

// A file that cannot be used at all gives the defaults, once said; a missing one says nothing.
TEST(SettingsFile, AFileThatCannotBeReadGivesTheDefaults) {
  CTempFolder folder;
  WriteBytes("elsewhere.ini", {'v', 'o', 'l', 'u', 'm', 'e', '=', 'o', 'f', 'f', '\n'});
  fs::create_symlink("elsewhere.ini", "link.ini");
  fs::create_directory("folder.ini");
  struct SCase {
    const char *path;
    size_t problems;
    const char *problem;
  } cases[] = {{"missing.ini", 0, ""}, {"link.ini", 1, "link"}, {"folder.ini", 1, "not a file"}};
  for (const SCase &c : cases) {
    std::vector<std::string> problems;
    EXPECT_TRUE(CSettings::ReadFile(c.path, problems) == CSettings()) << c.path;
    ASSERT_EQ(problems.size(), c.problems) << c.path << ": " << Lines(problems);
    if (c.problems) {
      EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    }
  }
  // The superuser reads anything, so a file without permission is only tried for others.
  if (geteuid() != 0) {
    WriteBytes("locked.ini", {'v', 'o', 'l', 'u', 'm', 'e', '=', 'o', 'f', 'f', '\n'});
    chmod("locked.ini", 0);
    std::vector<std::string> problems;
    EXPECT_TRUE(CSettings::ReadFile("locked.ini", problems) == CSettings());
    EXPECT_EQ(problems.size(), 1u);
  }
}

// The file is replaced whole through a temporary file and a rename, in a folder the user alone
// reads, as a file the user alone reads; a link in its place is replaced, not followed.
TEST(SettingsFile, WritingReplacesTheFileWholeInAPrivateFolder) {
  CTempFolder folder;
  const fs::path config = fs::path(folder.Path()) / "config" / "ravelmark";
  const std::string path = (config / "settings.ini").string();
  const CSettings chosen = Make(2, 1, false, 1024, 768);
  std::string why;
  ASSERT_TRUE(chosen.WriteFile(path, &why)) << why;
  struct stat status;
  ASSERT_EQ(stat(config.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0700u);
  ASSERT_EQ(stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  EXPECT_EQ(ReadTextFile(path), chosen.Format());
  EXPECT_EQ(std::distance(fs::directory_iterator(config), fs::directory_iterator()), 1)
      << "no temporary file is left beside it";

  // A link where the file was: the link goes, what it pointed at stays as it was.
  WriteBytes("target", {'k', 'e', 'e', 'p'});
  fs::remove(path);
  fs::create_symlink(fs::path(folder.Path()) / "target", path);
  ASSERT_TRUE(Make(3, 0, true, 800, 600).WriteFile(path, &why)) << why;
  EXPECT_FALSE(fs::is_symlink(path));
  EXPECT_EQ(ReadTextFile("target"), "keep");
  std::vector<std::string> problems;
  EXPECT_TRUE(CSettings::ReadFile(path, problems) == Make(3, 0, true, 800, 600));

  // A folder in its place is not the game's to remove: the write fails and says so.
  fs::remove(path);
  fs::create_directory(path);
  EXPECT_FALSE(chosen.WriteFile(path, &why));
  EXPECT_NE(why.find("cannot be replaced"), std::string::npos) << why;
  EXPECT_TRUE(fs::is_directory(path));
  EXPECT_FALSE(fs::exists(path + ".new"));
}

// A writer killed at the rename (after its temporary file is complete) leaves the old file whole;
// the next write replaces the stale temporary file and the settings with it.
TEST(SettingsFile, AWriterKilledAtItsRenameLeavesTheOldFile) {
  CTempFolder folder;
  const std::string path = (fs::path(folder.Path()) / "settings.ini").string();
  const CSettings before = Make(1, 3, true, 800, 600), after = Make(3, 0, false, 640, 480);
  ASSERT_TRUE(before.WriteFile(path));

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    CSettings::SetBeforeRenameHookForTests([] { raise(SIGKILL); });
    after.WriteFile(path);
    _exit(0); // not reached
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child was not killed at its rename";
  std::vector<std::string> problems;
  EXPECT_TRUE(CSettings::ReadFile(path, problems) == before);
  EXPECT_TRUE(problems.empty()) << Lines(problems);
  EXPECT_EQ(ReadTextFile(path + ".new"), after.Format()) << "the killed writer had its new file complete";

  ASSERT_TRUE(after.WriteFile(path));
  EXPECT_TRUE(CSettings::ReadFile(path, problems) == after);
  EXPECT_FALSE(fs::exists(path + ".new"));
}

// A write that fails at any of its system calls, the temporary file's sync among them, reports the
// failure and leaves the old file as it was, with no temporary file beside it.
TEST(SettingsFile, AWriteThatFailsAtAnyStepLeavesTheOldFile) {
  static const char *failing = nullptr;
  static int error = 0;
  CSettings::SetFileCallHookForTests([](const char *call) {
    if (!failing || std::string(call) != failing) return 0;
    failing = nullptr; // the first such call only
    return error;
  });
  CTempFolder folder;
  const std::string path = (fs::path(folder.Path()) / "settings.ini").string();
  const CSettings before = Make(1, 3, true, 800, 600), after = Make(3, 0, false, 640, 480);
  ASSERT_TRUE(before.WriteFile(path));
  const struct {
    const char *call;
    int error;
  } cases[] = {{"lstat", EIO}, {"open", EACCES}, {"fchmod", EPERM}, {"write", ENOSPC},
               {"fsync", EIO}, {"close", EIO},   {"rename", EXDEV}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.call);
    failing = c.call;
    error = c.error;
    std::string why;
    EXPECT_FALSE(after.WriteFile(path, &why));
    EXPECT_EQ(failing, nullptr) << "the call was made";
    failing = nullptr;
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(ReadTextFile(path), before.Format());
    EXPECT_FALSE(fs::exists(path + ".new"));
  }
  CSettings::SetFileCallHookForTests(nullptr);
  ASSERT_TRUE(after.WriteFile(path));
  EXPECT_EQ(ReadTextFile(path), after.Format());
}

// The settings folder may be a link only when the link and the folder it leads to are the player's
// own, as the Saves folder: through anyone else's link nothing is read or written.
TEST(SettingsFile, ASettingsFolderThatIsALinkIsUsedOnlyWhenItIsThePlayersOwn) {
  CTempFolder folder;
  fs::create_directory("Elsewhere");
  fs::create_symlink(fs::absolute("Elsewhere"), "config");
  const std::string path = (fs::path(folder.Path()) / "config" / "settings.ini").string();
  const CSettings chosen = Make(2, 1, false, 1024, 768);
  std::string why;
  ASSERT_TRUE(chosen.WriteFile(path, &why)) << why;
  std::vector<std::string> problems;
  EXPECT_TRUE(CSettings::ReadFile(path, problems) == chosen) << Lines(problems);
  EXPECT_TRUE(fs::is_symlink("config"));

  if (geteuid() != 0) GTEST_SKIP() << "needs root to give the link or the folder to another user";
  const struct {
    const char *what;
    bool linkForeign, folderForeign;
    const char *reason;
  } cases[] = {
      {"someone else's link", true, false, "is a link that is not yours"},
      {"a link to someone else's folder", false, true, "leads to a folder that is not yours"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(lchown("config", c.linkForeign ? 1 : 0, c.linkForeign ? 1 : 0), 0);
    ASSERT_EQ(chown("Elsewhere", c.folderForeign ? 1 : 0, c.folderForeign ? 1 : 0), 0);
    EXPECT_FALSE(Make(3, 0, true, 800, 600).WriteFile(path, &why));
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    EXPECT_EQ(ReadTextFile("Elsewhere/settings.ini"), chosen.Format()) << "nothing written through it";
    EXPECT_FALSE(fs::exists("Elsewhere/settings.ini.new"));
    problems.clear();
    EXPECT_TRUE(CSettings::ReadFile(path, problems) == CSettings()) << "nothing read through it";
    ASSERT_EQ(problems.size(), 1u) << Lines(problems);
    EXPECT_NE(problems[0].find(c.reason), std::string::npos) << problems[0];
  }
  ASSERT_EQ(lchown("config", 0, 0), 0);
  ASSERT_EQ(chown("Elsewhere", 0, 0), 0);
}

// --- The game around the file ----------------------------------------------------------------------

// A settings file of the test's own, outside the folders of the game runs, read at every start.
class SettingsGameTest : public ::testing::Test {
protected:
  SettingsGameTest() : path((fs::path(outer.Path()) / "settings.ini").string()) { SetSettingsPath(path); }
  ~SettingsGameTest() override { ResetWritableFolderForTests(); }

  std::string Log() const {
    return ReadTextFile((fs::path(run->Game().FolderPath()) / "CSettings Log.txt").string());
  }

  CTempFolder outer;
  std::string path;
  std::unique_ptr<CMatchDriver> run;
};

TEST_F(SettingsGameTest, ADamagedFileNeverStopsTheGameAndIsRewrittenWholeOnTheNextChange) {
  const std::string damaged = "mouse_speed=1.5\nvolume=loud\n\x01\x02\xff\xfe\ncolour=blue\nfull_screen=no\n";
  WriteBytes(path, std::vector<uint8_t>(damaged.begin(), damaged.end()));
  run = std::make_unique<CMatchDriver>();
  CGameHarness &game = run->Game();
  // The good lines are in use, the bad ones at their defaults, each bad line logged.
  EXPECT_EQ(game.Engine()->mouse->sensitivity, 1.5f);
  EXPECT_EQ(game.Engine()->audio->Volume(), CDirectAudio8::kMaxVolume);
  EXPECT_FALSE(game.Window()->IsFullScreen());
  const std::string log = Log();
  EXPECT_NE(log.find("line 2: bad value 'loud' for volume"), std::string::npos) << log;
  EXPECT_NE(log.find("line 3: not text"), std::string::npos) << log;
  EXPECT_NE(log.find("line 4: unknown setting 'colour'"), std::string::npos) << log;
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 3) << log;
  run->Frames(5);
  EXPECT_EQ(ReadTextFile(path), damaged) << "nothing is written before a setting changes";

  ASSERT_TRUE(game.PressControl('m'));
  EXPECT_EQ(game.Engine()->audio->Volume(), 0);
  EXPECT_EQ(ReadTextFile(path), Make(2, CSettings::kVolumeOff, false, 800, 600).Format());
}

// A link or a folder where the file should be: the game starts with the defaults and plays on; the
// next change replaces a link with the file (what it pointed at untouched), and a folder, which is
// not the game's to remove, is left with a line in the log.
TEST_F(SettingsGameTest, ALinkOrAFolderInPlaceOfTheFileNeverStopsTheGame) {
  const std::string target = (fs::path(outer.Path()) / "elsewhere").string();
  WriteBytes(target, {'v', 'o', 'l', 'u', 'm', 'e', '=', 'o', 'f', 'f', '\n'});
  for (const bool link : {true, false}) {
    SCOPED_TRACE(link ? "a link" : "a folder");
    fs::remove_all(path);
    if (link) {
      fs::create_symlink(target, path);
    } else {
      fs::create_directory(path);
    }
    run = std::make_unique<CMatchDriver>();
    CGameHarness &game = run->Game();
    EXPECT_EQ(game.Audio().Volume(), CDirectAudio8::kMaxVolume);
    EXPECT_NE(Log().find(link ? "link" : "not a file"), std::string::npos) << Log();
    ASSERT_TRUE(game.PressControl('m'));
    run->Frames(3);
    EXPECT_FALSE(game.IsClosed());
    if (link) {
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
      EXPECT_EQ(ReadTextFile(target), "volume=off\n");
    } else {
      EXPECT_TRUE(fs::is_directory(path));
      EXPECT_NE(Log().find("the settings were not saved"), std::string::npos) << Log();
    }
    run.reset();
  }
}

TEST_F(SettingsGameTest, RememberedSettingsReachTheDevicesAtStart) {
  ASSERT_TRUE(Make(2, 1, false, 1024, 700).WriteFile(path));
  run = std::make_unique<CMatchDriver>();
  CGameHarness &game = run->Game();
  EXPECT_EQ(game.Engine()->mouse->sensitivity, 1.5f);
  EXPECT_EQ(game.Audio().Volume(), CSettings::kMixerVolumes[1]);
  EXPECT_FALSE(game.Window()->IsFullScreen());
  int width = 0, height = 0;
  game.Window()->WindowedSize(width, height);
  EXPECT_EQ(width, 1024);
  EXPECT_EQ(height, 700);
  // The menu's sounds play at the low volume.
  game.Audio().ClearEvents();
  run->OpenPanel(banner::kOptions);
  ASSERT_FALSE(game.Audio().Events().empty());
  for (const CAudioRecorder::Event &event : game.Audio().Events())
    EXPECT_EQ(event.volume, CSettings::kMixerVolumes[1]) << event.file;
}

// Ctrl+M at any moment silences every sound and brings the volume back; in a match the message line
// says so for a moment. Silenced, nothing plays at all.
TEST_F(SettingsGameTest, ControlMSilencesAndRestoresTheSoundAndTheMatchSaysSo) {
  run = std::make_unique<CMatchDriver>();
  CGameHarness &game = run->Game();
  game.Advance(301);
  ASSERT_TRUE(game.PressControl('m')); // at the menu: no message line, the volume goes all the same
  EXPECT_EQ(game.Audio().Volume(), 0);
  game.Audio().ClearEvents();
  run->OpenPanel(banner::kFreePlay);
  EXPECT_EQ(game.Audio().PlayCount(art::kSoundCheck.path), 0) << "a silenced game plays nothing";
  run->ClickOnPanel(95, 215); // Initiate
  run->Frames(3);
  ASSERT_NE(run->GameScreen(), nullptr);
  EXPECT_EQ(run->GameScreen()->ShownMessage().find("Sound"), std::string::npos)
      << "a press before the match is not told in it";

  game.Advance(301);
  ASSERT_TRUE(game.PressControl('m'));
  run->Frame();
  EXPECT_EQ(run->GameScreen()->ShownMessage(), CSettingsKeeper::kSoundOn);
  EXPECT_EQ(game.Audio().Volume(), CDirectAudio8::kMaxVolume);
  game.SaveFrame("settings-sound-on-notice.png");
  game.Advance(301);
  ASSERT_TRUE(game.PressControl('m'));
  run->Frame();
  EXPECT_EQ(run->GameScreen()->ShownMessage(), CSettingsKeeper::kSoundOff);
  EXPECT_EQ(game.Audio().Volume(), 0);
  std::vector<std::string> problems;
  EXPECT_EQ(CSettings::ReadFile(path, problems).volume, CSettings::kVolumeOff) << "the silence is remembered";
  // Held, the chord counts once.
  const uint32_t toggles = game.App().Settings()->MuteToggles();
  game.HoldKey(harness::kLeftControl);
  game.HoldKey(harness::KeyCode('m'));
  run->Frames(5);
  game.ReleaseKey(harness::KeyCode('m'));
  game.ReleaseKey(harness::kLeftControl);
  EXPECT_EQ(game.App().Settings()->MuteToggles(), toggles + 1);
  EXPECT_EQ(game.Audio().Volume(), CDirectAudio8::kMaxVolume);
  // The notice goes after its time.
  game.Advance(3100);
  run->Frame();
  EXPECT_EQ(run->GameScreen()->ShownMessage().find("Sound"), std::string::npos);
}

// The window's mode and size, however changed, are remembered; a size only once it stands still.
TEST_F(SettingsGameTest, TheWindowsModeAndSizeAreRemembered) {
  run = std::make_unique<CMatchDriver>();
  CGameHarness &game = run->Game();
  EXPECT_TRUE(game.Window()->IsFullScreen()) << "full screen the first time";
  ASSERT_TRUE(CDisplayWindow::PostKeyEvent("Return", true, true)); // Alt+Enter
  run->Frame();
  CDisplayWindow::PostKeyEvent("Return", false);
  run->Frame();
  EXPECT_FALSE(game.Window()->IsFullScreen());
  std::vector<std::string> problems;
  EXPECT_FALSE(CSettings::ReadFile(path, problems).fullScreen);

  ASSERT_TRUE(CDisplayWindow::PostWindowResized(1000, 700));
  run->Frame();
  ASSERT_TRUE(CDisplayWindow::PostWindowResized(1100, 720));
  run->Frame();
  EXPECT_EQ(CSettings::ReadFile(path, problems).windowWidth, 800) << "not while it is being dragged";
  game.Advance(CSettingsKeeper::kSizeSettleMs);
  run->Frame();
  const CSettings read = CSettings::ReadFile(path, problems);
  EXPECT_EQ(read.windowWidth, 1100);
  EXPECT_EQ(read.windowHeight, 720);

  // A size taken in full screen is the screen's, not the window's.
  ASSERT_TRUE(game.Window()->SetFullScreen(true));
  run->Frame();
  ASSERT_TRUE(CDisplayWindow::PostWindowResized(1920, 1080));
  run->Frame();
  game.Advance(CSettingsKeeper::kSizeSettleMs);
  run->Frame();
  EXPECT_TRUE(CSettings::ReadFile(path, problems) == Make(0, 3, true, 1100, 720));

  // A size outside what the file keeps, as a window system may report it, is written clamped to the
  // nearest it keeps, and so the next start reads it back rather than skipping it as a bad line.
  ASSERT_TRUE(game.Window()->SetFullScreen(false));
  run->Frame();
  const struct {
    int width, height, keptWidth, keptHeight;
  } sizes[] = {
      {120, 30000, CSettings::kMinWindowWidth, CSettings::kMaxWindowSide},
      {40000, 90, CSettings::kMaxWindowSide, CSettings::kMinWindowHeight},
      {CSettings::kMinWindowWidth - 1, CSettings::kMaxWindowSide + 1, CSettings::kMinWindowWidth,
       CSettings::kMaxWindowSide},
  };
  for (const auto &size : sizes) {
    SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
    ASSERT_TRUE(CDisplayWindow::PostWindowResized(size.width, size.height));
    run->Frame();
    game.Advance(CSettingsKeeper::kSizeSettleMs);
    run->Frame();
    problems.clear();
    EXPECT_TRUE(CSettings::ReadFile(path, problems) == Make(0, 3, false, size.keptWidth, size.keptHeight))
        << ReadTextFile(path);
    EXPECT_TRUE(problems.empty()) << Lines(problems);
    const CSettingsKeeper nextStart(path);
    EXPECT_EQ(nextStart.Values().windowWidth, size.keptWidth);
    EXPECT_EQ(nextStart.Values().windowHeight, size.keptHeight);
  }

  // A resize just before the game closes is written as it closes.
  ASSERT_TRUE(game.Window()->SetFullScreen(false));
  run->Frame();
  ASSERT_TRUE(CDisplayWindow::PostWindowResized(900, 650));
  run->Frame();
  game.RequestClose();
  game.Frame();
  EXPECT_TRUE(CSettings::ReadFile(path, problems) == Make(0, 3, false, 900, 650));
}

// A window asked for on the command line is for that run: the remembered full screen stays.
TEST_F(SettingsGameTest, AWindowForcedForOneRunIsNotRemembered) {
  CTempFolder folder;
  CTestClock clock;
  CAudioRecorder recorder;
  CSettingsKeeper keeper(path);
  ASSERT_TRUE(keeper.Values().fullScreen);
  {
    std::unique_ptr<CDisplayWindow> window(CDisplayWindow::OpenHeadless());
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(window->IsFullScreen()); // as a window opened for this run
    CEngine engine(window.get(), nullptr, 800, 600, 0);
    engine.UseSettings(&keeper);
    for (int i = 0; i < 3; ++i) {
      window->PumpEvents();
      engine.Frame();
    }
  }
  EXPECT_FALSE(fs::exists(path));
}

TEST(CommandLine, ArgumentsChooseTheRunOrAreRefused) {
  struct SCase {
    std::vector<const char *> arguments;
    SCommandLine::Action action;
    CChessApp::Display display;
    bool frameLimit;
    const char *wrong = ""; // the argument named as wrong
  } cases[] = {
      {{}, SCommandLine::Action::Play, CChessApp::Display::Remembered, true},
      {{"--windowed"}, SCommandLine::Action::Play, CChessApp::Display::Windowed, true},
      {{"--no-frame-limit", "--windowed"}, SCommandLine::Action::Play, CChessApp::Display::Windowed, false},
      {{"--version"}, SCommandLine::Action::Version, CChessApp::Display::Remembered, true},
      {{"--windowed", "--help"}, SCommandLine::Action::Help, CChessApp::Display::Windowed, true},
      {{"--fullscreen"}, SCommandLine::Action::Wrong, CChessApp::Display::Remembered, true, "--fullscreen"},
      {{"--windowed", ""}, SCommandLine::Action::Wrong, CChessApp::Display::Windowed, true, ""},
      // A wrong argument followed by a good one: the wrong one is named, whatever comes after it.
      {{"--fullscreen", "--help"},
       SCommandLine::Action::Wrong,
       CChessApp::Display::Remembered,
       true,
       "--fullscreen"},
      {{"--windowed", "-x", "--version"},
       SCommandLine::Action::Wrong,
       CChessApp::Display::Windowed,
       true,
       "-x"},
      {{"--no-frame-limit", "--windowd", "--windowed"},
       SCommandLine::Action::Wrong,
       CChessApp::Display::Remembered,
       false,
       "--windowd"},
  };
  for (const SCase &c : cases) {
    std::vector<const char *> argv{"ravelmark"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    const SCommandLine line = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    const std::string what = c.arguments.empty() ? "(none)" : c.arguments[0];
    EXPECT_EQ(line.action, c.action) << what;
    EXPECT_EQ(line.display, c.display) << what;
    EXPECT_EQ(line.frameLimit, c.frameLimit) << what;
    EXPECT_EQ(line.wrong, c.wrong) << what;
  }
}

// The built game itself: --version and --help on standard output with status 0, a wrong argument
// the usage on standard error with status 2, and none of them opens a window or writes a file. What
// it echoes of an argument or of its own name is escaped, so no control byte reaches the terminal;
// an answer that cannot be written (a full disk) ends with status 1 and says so.
TEST(CommandLine, TheGameAnswersVersionHelpAndWrongArguments) {
  CTempFolder folder;
  const std::string game = std::string(RAVELMARK_DATA_DIR) + "/ravelmark";
  // The game under a name with an escape sequence and a line break in it.
  const std::string oddName = "rav\x1b]0;x\x07\nmark";
  fs::create_symlink(game, oddName);
  struct SCase {
    std::string program;
    const char *arguments; // as the shell reads them
    int status;
    const char *out;
    const char *err;
    const char *output = "out.txt";
  } cases[] = {
      {game, "--version", 0, "Ravelmark 1.1\n", ""},
      {game, "--help", 0, "usage: ", ""},
      {game, "--no-such-thing", 2, "", "usage: "},
      {game, "--fullscreen --help", 2, "", "unknown argument '--fullscreen'\n"},
      {game, "--windowed --versio --version", 2, "", "unknown argument '--versio'\n"},
      {game, "\"$(printf 'x\\033[2J\\nbad\\\\')\"", 2, "", "unknown argument 'x\\x1b[2J\\x0abad\\\\'\n"},
      {"./" + oddName, "--help", 0, "usage: ./rav\\x1b]0;x\\x07\\x0amark [--windowed]", ""},
      {"./" + oddName, "--bad", 2, "", "./rav\\x1b]0;x\\x07\\x0amark: unknown argument '--bad'"},
      {game, "--version", 1, "", "cannot write", "/dev/full"},
      {game, "--help", 1, "", "cannot write", "/dev/full"},
  };
  for (const SCase &c : cases) {
    const std::string what = std::string(c.arguments) + " > " + c.output;
    const std::string command =
        "'" + c.program + "' " + c.arguments + " >" + c.output + " 2>err.txt </dev/null";
    WriteBytes("out.txt", {});
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << what;
    EXPECT_EQ(WEXITSTATUS(status), c.status) << what;
    const std::string out = ReadTextFile("out.txt"), err = ReadTextFile("err.txt");
    EXPECT_EQ(out.rfind(c.out, 0), 0u) << what << ": " << out;
    EXPECT_NE(err.find(c.err), std::string::npos) << what << ": " << err;
    if (!*c.out) {
      EXPECT_EQ(out, "") << what;
    }
    if (!*c.err) {
      EXPECT_EQ(err, "") << what;
    }
    for (const std::string &text : {out, err})
      for (const char ch : text)
        EXPECT_TRUE(ch == '\n' || (ch >= 0x20 && ch < 0x7f)) << what << ": a raw byte " << int(ch);
  }
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 3) << "out, err, the link";
}

} // namespace
