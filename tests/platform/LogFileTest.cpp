/*
 * Checks the log files the platform layer writes: a log is emptied when opened, each message is on
 * disk before Write returns, a log that cannot be opened drops its messages, and a link, folder or
 * pipe at the log's path is handled with a note on standard error. The last three tests read the
 * logs that the graphics, input and audio objects write in a normal run and in failing ones. Each
 * test holds a CTempFolder while it makes files by relative name.
 */
#include "CTempFolder.h"
#include "TestFiles.h"
#include "platform/CDirectAudio8.h"
#include "platform/CDirectGraphics8.h"
#include "platform/CDirectInput8.h"
#include "platform/CDisplayWindow.h"
#include "platform/CKeyboard.h"
#include "platform/CLogFile.h"
#include "platform/CMouse.h"
#include "platform/CSprite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

TEST(LogFile, EachRunStartsTheFileAfreshAndEveryMessageIsOnDiskAtOnce) {
  CTempFolder folder;
  // Stale bytes are put there first, so the empty read after construction shows the file was cut
  // at open, not just newly made.
  WriteBytes("Test Log.txt", {'o', 'l', 'd', ' ', 'r', 'u', 'n', '\n'});
  CLogFile log("Test Log.txt");
  EXPECT_EQ(ReadTextFile("Test Log.txt"), "");
  // Each read follows a Write with the log still open, so a match means the text was already
  // flushed to disk.
  log.Write("first");
  EXPECT_EQ(ReadTextFile("Test Log.txt"), "first");
  log.Write(" and ");
  log.Write(static_cast<uint64_t>(42));
  EXPECT_EQ(ReadTextFile("Test Log.txt"), "first and 42");
  // Whatever the second argument does, the line break still reaches the file, as the next check
  // shows.
  log.Write("\n", false);
  log.Write("next\n");
  EXPECT_EQ(ReadTextFile("Test Log.txt"), "first and 42\nnext\n");
}

TEST(LogFile, ALogThatCannotBeOpenedSwallowsItsMessages) {
  CTempFolder folder;
  CLogFile log("no such folder/Log.txt");
  log.Write("nothing");
  log.Write(7);
  // A 400-character name is not refused: Name() reports 255 characters, so the stored name is cut
  // to that length.
  std::string longName(400, 'n');
  CLogFile cut(longName.c_str());
  EXPECT_EQ(std::string(cut.Name()).size(), 255u);
}

// A link planted where a log goes (to make the game empty and overwrite another file) is replaced by
// the log; a folder or a pipe there is left alone and the log stays silent. Each is said on standard
// error, and what the link led to is never touched.
TEST(LogFile, ALogIsNeverWrittenThroughALinkOrIntoWhatIsNotAFile) {
  CTempFolder folder;
  WriteBytes("precious.txt", {'k', 'e', 'e', 'p'});
  // The link's target is read after every case, so any write through a link would show up as a
  // change to "keep".
  fs::create_symlink(fs::absolute("precious.txt"), "CSettings Log.txt");
  fs::create_symlink("no such file", "Dangling Log.txt");
  fs::create_directory("Folder Log.txt");
  ASSERT_EQ(mkfifo("Pipe Log.txt", 0600), 0);
  const struct {
    const char *name;
    bool logged;
    const char *said;
  } cases[] = {
      {"CSettings Log.txt", true, "was a link"},
      {"Dangling Log.txt", true, "was a link"},
      {"Folder Log.txt", false, "is not a file"},
      {"Pipe Log.txt", false, "is not a file"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    testing::internal::CaptureStderr();
    {
      CLogFile log(c.name);
      log.Write("line\n");
      log.Write(7);
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_NE(said.find(c.name), std::string::npos) << said;
    EXPECT_EQ(ReadTextFile("precious.txt"), "keep");
    if (c.logged) {
      // symlink_status does not follow links, so this passes only if the link itself was replaced
      // by a regular file.
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(c.name)));
      EXPECT_EQ(ReadTextFile(c.name), "line\n7");
    }
  }
  EXPECT_TRUE(fs::is_directory("Folder Log.txt"));
  EXPECT_TRUE(fs::is_fifo("Pipe Log.txt"));
  // The folder is still empty, so nothing was made inside it in the log's place.
  EXPECT_TRUE(fs::is_empty("Folder Log.txt"));

  // An ordinary log says nothing.
  testing::internal::CaptureStderr();
  { CLogFile log("Plain Log.txt"); }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(LogFile, ANormalRunLogsTheDisplayModeAndEndsWithEnd) {
  CTempFolder folder;
  WriteBytes("CDirectGraphics8 Log.txt", {'s', 't', 'a', 'l', 'e'});
  {
    std::unique_ptr<CDisplayWindow> window(CDisplayWindow::OpenHeadless());
    CDirectGraphics8 graphics(window.get());
    EXPECT_EQ(ReadTextFile("CDirectGraphics8 Log.txt"), "");
    ASSERT_TRUE(graphics.CreateFullScreenDisplayMode(false, 800, 600, D3DFMT_A8R8G8B8));
    CDirectAudio8 audio(window.get(), 64);
    CDirectInput8 input(window.get(), nullptr);
    std::unique_ptr<CMouse> mouse(input.CreateMouse(800, 600));
    std::unique_ptr<CKeyboard> keyboard(input.CreateKeyboard());
    // The log is read while the graphics object still lives; find returning 0 means the mode line
    // opens the file.
    std::string log = ReadTextFile("CDirectGraphics8 Log.txt");
    EXPECT_EQ(log.find(" Width: 800 Height: 600 Format: D3DFMT_A8R8G8B8\nObtained screen mode!\n"
                       "Available video memory amount: "),
              0u)
        << log;
    EXPECT_EQ(log.back(), '\n');
  }
  // Once the scope ends and the objects are destroyed, the graphics log ends with a blank line and
  // END.
  std::string log = ReadTextFile("CDirectGraphics8 Log.txt");
  ASSERT_GE(log.size(), 6u);
  EXPECT_EQ(log.substr(log.size() - 6), "\n\nEND\n");
  // The input and audio logs hold nothing after a run with no failures.
  EXPECT_EQ(ReadTextFile("CDirectInput8 Log.txt"), "");
  EXPECT_EQ(ReadTextFile("CDirectAudio8 Log.txt"), "");
}

TEST(LogFile, FailuresWithoutLineBreaksRunTogether) {
  CTempFolder folder;
  std::unique_ptr<CDisplayWindow> window(CDisplayWindow::OpenHeadless());
  {
    CDirectGraphics8 graphics(window.get());
    graphics.CreateFullScreenDisplayMode(false, 800, 600, D3DFMT_A8R8G8B8);
    delete graphics.CreateSprite(0, 0, 10, 10, "Graphics/Gui/Missing.bmp", 255, 255, 255, 255);
    delete graphics.CreateSprite(0, 0, 10, 10, "Graphics/Gui/Missing.bmp", 255, 255, 255, 255);
    delete graphics.CreateSprite(0, 0, 10, 10, nullptr, 255, 255, 255, 255); // no file: nothing to fail
    std::string log = ReadTextFile("CDirectGraphics8 Log.txt");
    // The two missing files give two messages with no break between them; the sprite with a null
    // file name adds none, as the next check shows.
    EXPECT_NE(log.find("\nFAIL TO LOAD TEXTUREFAIL TO LOAD TEXTURE"), std::string::npos) << log;
    EXPECT_EQ(log.find("FAIL TO LOAD TEXTUREFAIL TO LOAD TEXTUREFAIL"), std::string::npos) << log;
  }
  {
    // With no window the input fails to start, and each later Create call returns null and adds
    // its own unbroken message.
    CDirectInput8 input(nullptr, nullptr);
    EXPECT_EQ(input.CreateMouse(800, 600), nullptr);
    EXPECT_EQ(input.CreateKeyboard(), nullptr);
  }
  EXPECT_EQ(ReadTextFile("CDirectInput8 Log.txt"),
            "Could not initialize DirectInput8Could not create mouse!Could not create keyboard!");
}

TEST(LogFile, AGraphicsDeviceWithoutAWindowLogsEachFailedAttempt) {
  CTempFolder folder;
  {
    CDirectGraphics8 graphics(nullptr);
    for (int format : {D3DFMT_A8R8G8B8, D3DFMT_R5G6B5, D3DFMT_X1R5G5B5})
      EXPECT_FALSE(graphics.CreateFullScreenDisplayMode(false, 800, 600, format));
  }
  // Each of the three attempts logs its mode line and then this pair; the constructor's message
  // has no line break, so the first mode line follows straight on from it.
  const std::string failed = "CreateFullScreenDisplayMode(): Could not do software vertex handling\n"
                             "Could not obtain screen mode!\n";
  EXPECT_EQ(ReadTextFile("CDirectGraphics8 Log.txt"),
            "CDirectGraphics8 failed to initialize - Direct3D interface == NULL"
            " Width: 800 Height: 600 Format: D3DFMT_A8R8G8B8\n" +
                failed + " Width: 800 Height: 600 Format: D3DFMT_R5G6B5\n" + failed +
                " Width: 800 Height: 600 Format: D3DFMT_X1R5G5B5\n" + failed + "\n\nEND\n");
}

} // namespace
