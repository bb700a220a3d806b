// The Options panel through the whole game, headless: opened over the real main menu, its segments
// clicked with the game's own cursor on the test clock, its effect read off the cursor, the audio
// recorder, the headless window and the settings file.
#include "CMatchDriver.h"
#include "PanelTesting.h"
#include "TestFiles.h"
#include "app/ArtManifest.h"
#include "app/CEngine.h"
#include "app/CScreenManager.h"
#include "app/CSettings.h"
#include "platform/CDirectAudio8.h"
#include "platform/CDisplayWindow.h"
#include "platform/CMouse.h"
#include "platform/WritableFolder.h"
#include "screens/COptionsScreen.h"

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Middles of the three segments on the display (panel at 150, 20).
constexpr int kSegmentY = 20 + 83;
constexpr int kLeftX = 150 + 192, kCentreX = 150 + 255, kRightX = 150 + 318;
// The volume's segments (off, low, medium, high) and the display's (full screen, window) below.
constexpr int kVolumeY = 20 + 148, kDisplayY = 20 + 213;
constexpr int kVolumeX[4] = {150 + 192, 150 + 255, 150 + 318, 150 + 381};
constexpr int kFullScreenX = 150 + 192, kWindowX = 150 + 255;
// A toggle takes a second click only 300 ms after the first.
constexpr uint32_t kAfterHoldOffMs = 301;

class OptionsScreenTest : public ::testing::Test {
protected:
  OptionsScreenTest() { StartProgram(); }

  // A fresh run of the program with the Options panel open.
  void StartProgram() {
    run.reset();
    run = std::make_unique<CMatchDriver>();
    game = &run->Game();
    OpenPanel();
  }
  // The Options banner, lit or put out; a banner flips at most every 300 ms.
  void OpenPanel() {
    game->Advance(kAfterHoldOffMs);
    ASSERT_EQ(run->OpenPanel(banner::kOptions), screen_id::kOptions);
  }
  void ClosePanel() {
    game->Advance(kAfterHoldOffMs);
    ASSERT_EQ(run->OpenPanel(banner::kOptions), screen_id::kNone);
  }

  COptionsScreen &Panel() {
    auto *panel = dynamic_cast<COptionsScreen *>(game->Manager()->Find(screen_id::kOptions));
    EXPECT_NE(panel, nullptr);
    return *panel;
  }
  float Sensitivity() { return game->Engine()->mouse->sensitivity; }
  // Which segments show pushed, left to right, as "100".
  std::string Pushed() {
    COptionsScreen &panel = Panel();
    if (!panel.leftSegment) return "not loaded";
    return std::string(1, panel.leftSegment->pressed ? '1' : '0') +
           (panel.centreSegment->pressed ? '1' : '0') + (panel.rightSegment->pressed ? '1' : '0');
  }
  // Which volume and display segments show pushed, as "0001 10".
  std::string PushedBelow() {
    COptionsScreen &panel = Panel();
    std::string shown;
    for (int32_t i = 0; i < panel.volumeSegments.Count(); ++i)
      shown += panel.volumeSegments.Segment(i)->pressed ? '1' : '0';
    shown += ' ';
    for (int32_t i = 0; i < panel.displaySegments.Count(); ++i)
      shown += panel.displaySegments.Segment(i)->pressed ? '1' : '0';
    return shown;
  }
  void ClickSegment(int x, int y = kSegmentY) {
    game->Click(x, y);
    game->Advance(kAfterHoldOffMs);
    game->Frame();
  }

  std::unique_ptr<CMatchDriver> run;
  CGameHarness *game = nullptr;
};

TEST_F(OptionsScreenTest, FirstVisitShowsTheLeftSegmentPushedAtTheStartingSpeed) {
  ASSERT_EQ(game->Manager()->CurrentId(), screen_id::kOptions);
  game->Frame();
  EXPECT_EQ(Pushed(), "100");
  EXPECT_EQ(Sensitivity(), 1.0f);
  EXPECT_EQ(COptionsScreen::sensitivityChoice, 0);
  // Full volume and full screen, as the game has always started.
  EXPECT_EQ(PushedBelow(), "0001 10");
  // The first frame draws the segments as built, the next one with the left segment pushed.
  game->Frame();
  game->SaveFrame("options-panel.png");
}

// Right after start nothing has been chosen yet, although the left segment shows pushed: the first
// click on another segment is taken by the left segment's rule and a second click chooses it.
TEST_F(OptionsScreenTest, FirstClickOnAnotherSegmentAfterStartIsTakenByTheLeftRule) {
  struct SCase {
    const char *segment;
    int x;
    float value;
    const char *pushed;
    int32_t choice;
  };
  const SCase cases[] = {{"centre", kCentreX, 1.5f, "010", 2}, {"right", kRightX, 2.0f, "001", 3}};
  for (const SCase &c : cases) {
    SCOPED_TRACE(c.segment);
    StartProgram();
    game->Frame();
    ASSERT_EQ(Pushed(), "100");

    ClickSegment(c.x);
    EXPECT_EQ(Sensitivity(), 1.0f);
    EXPECT_EQ(Pushed(), "100");
    EXPECT_EQ(COptionsScreen::sensitivityChoice, 1);

    ClickSegment(c.x);
    EXPECT_EQ(Sensitivity(), c.value);
    EXPECT_EQ(Pushed(), c.pushed);
    EXPECT_EQ(COptionsScreen::sensitivityChoice, c.choice);
  }
}

TEST_F(OptionsScreenTest, ChosenSpeedOutlivesThePanelAndMovesTheCursorFaster) {
  game->Frame();
  ClickSegment(kCentreX);
  ClickSegment(kCentreX);
  ASSERT_EQ(Sensitivity(), 1.5f);

  // Leave the panel and come back: the segments are rebuilt, the one of the mouse's speed pushed.
  ClosePanel();
  EXPECT_EQ(Panel().leftSegment, nullptr);
  OpenPanel();
  game->Frame();
  EXPECT_EQ(Pushed(), "010");
  EXPECT_EQ(Sensitivity(), 1.5f);
  EXPECT_EQ(COptionsScreen::sensitivityChoice, 2);

  // 1.5 times the mouse's movement, fractions dropped at every read: fed as the test input and as
  // the window's own motion events (the same path whether the game is windowed or full screen).
  game->MoveCursorTo(400, 300);
  game->Frame();
  const int x = game->CursorX(), y = game->CursorY();
  game->Input().MouseMotion(10, 3);
  game->Frame();
  EXPECT_EQ(game->CursorX(), x + 15);
  EXPECT_EQ(game->CursorY(), y + 4);
  ASSERT_TRUE(game->Window()->PostMouseMotion(-20, 6));
  game->Frame();
  EXPECT_EQ(game->CursorX(), x + 15 - 30);
  EXPECT_EQ(game->CursorY(), y + 4 + 9);

  // The right segment from there, then back to the left: each rule in turn.
  ClickSegment(kRightX);
  EXPECT_EQ(Pushed(), "001");
  EXPECT_EQ(Sensitivity(), 2.0f);
  ClickSegment(kLeftX);
  EXPECT_EQ(Pushed(), "100");
  EXPECT_EQ(Sensitivity(), 1.0f);
  EXPECT_EQ(COptionsScreen::sensitivityChoice, 1);
}

TEST_F(OptionsScreenTest, ClickingTheChosenSegmentOnlyPlaysItsClick) {
  game->Frame();
  ClickSegment(kCentreX);
  ClickSegment(kCentreX);
  ASSERT_EQ(Pushed(), "010");
  const int clicks = game->Audio().PlayCount(art::kSoundClick.path);

  ClickSegment(kCentreX);
  EXPECT_EQ(game->Audio().PlayCount(art::kSoundClick.path), clicks + 1);
  EXPECT_EQ(Pushed(), "010");
  EXPECT_EQ(Sensitivity(), 1.5f);
  EXPECT_EQ(COptionsScreen::sensitivityChoice, 2);

  // A click on the panel beside the segments does nothing at all.
  game->Click(150 + 400, kSegmentY);
  game->Advance(kAfterHoldOffMs);
  game->Frame();
  EXPECT_EQ(game->Audio().PlayCount(art::kSoundClick.path), clicks + 1);
  EXPECT_EQ(Pushed(), "010");
}

TEST_F(OptionsScreenTest, SettingsAreWrittenOnlyWhenOneChanges) {
  const std::string before = FolderListing(".", false) + FolderListing("Saves");
  game->Frame();
  ClickSegment(kCentreX); // taken by the left segment's rule: the speed stays 1.0
  ClickSegment(kLeftX);   // the speed in use
  ClickSegment(kVolumeX[3], kVolumeY);
  ClickSegment(kFullScreenX, kDisplayY);
  EXPECT_EQ(FolderListing(".", false) + FolderListing("Saves"), before);

  ClickSegment(kRightX);
  ASSERT_EQ(Sensitivity(), 2.0f);
  ClosePanel();
  EXPECT_EQ(ReadTextFile(CSettings::kFileName),
            "# Ravelmark settings, rewritten by the game whenever one changes.\n"
            "mouse_speed=2.0\nvolume=high\nfull_screen=yes\n"
            "window_width=800\nwindow_height=600\ntime_control=none\n");
  EXPECT_EQ(FolderListing("Saves"), "");
}

// Each volume segment sets the mixer's volume for every sound, and the segment of the volume in use
// stays pushed; Off plays nothing, not even the clicks, until Ctrl+M gives the sound back.
TEST_F(OptionsScreenTest, TheVolumeReachesTheMixerAndOffPlaysNothing) {
  game->Frame();
  const struct {
    int level;
    const char *pushed;
  } steps[] = {{1, "0100 10"}, {2, "0010 10"}, {3, "0001 10"}, {1, "0100 10"}};
  for (const auto &step : steps) {
    ClickSegment(kVolumeX[step.level], kVolumeY);
    EXPECT_EQ(game->Audio().Volume(), CSettings::kMixerVolumes[step.level]) << step.level;
    EXPECT_EQ(PushedBelow(), step.pushed) << step.level;
    // Its own click sounded at the volume it had been at, the next sound at the new one.
    game->Audio().ClearEvents();
    ClickSegment(kVolumeX[step.level], kVolumeY);
    ASSERT_EQ(game->Audio().PlayCount(art::kSoundClick.path), 1);
    EXPECT_EQ(game->Audio().Events().back().volume, CSettings::kMixerVolumes[step.level]);
  }
  game->SaveFrame("options-panel-low-volume.png");

  ClickSegment(kVolumeX[0], kVolumeY);
  EXPECT_EQ(game->Audio().Volume(), 0);
  EXPECT_EQ(PushedBelow(), "1000 10");
  game->Audio().ClearEvents();
  ClickSegment(kRightX);
  ClickSegment(kVolumeX[0], kVolumeY);
  EXPECT_EQ(game->Audio().PlayCount(art::kSoundClick.path), 0);

  // Ctrl+M brings back the volume last heard, and the panel shows it.
  ASSERT_TRUE(game->PressControl('m'));
  game->Frame();
  EXPECT_EQ(game->Audio().Volume(), CSettings::kMixerVolumes[1]);
  EXPECT_EQ(PushedBelow(), "0100 10");
  ASSERT_TRUE(game->PressControl('m'));
  game->Frame();
  EXPECT_EQ(PushedBelow(), "1000 10");
}

// The display choice switches the window as Alt+Enter does, and follows Alt+Enter.
TEST_F(OptionsScreenTest, TheDisplayChoiceSwitchesTheWindow) {
  game->Frame();
  ASSERT_TRUE(game->Window()->IsFullScreen());
  ClickSegment(kWindowX, kDisplayY);
  EXPECT_FALSE(game->Window()->IsFullScreen());
  EXPECT_EQ(PushedBelow(), "0001 01");
  game->SaveFrame("options-panel-window.png");
  ClickSegment(kWindowX, kDisplayY); // the choice in use: nothing changes
  EXPECT_FALSE(game->Window()->IsFullScreen());
  EXPECT_EQ(PushedBelow(), "0001 01");

  ASSERT_TRUE(CDisplayWindow::PostKeyEvent("Return", true, true)); // Alt+Enter
  game->Frame();
  CDisplayWindow::PostKeyEvent("Return", false);
  game->Frame();
  EXPECT_TRUE(game->Window()->IsFullScreen());
  EXPECT_EQ(PushedBelow(), "0001 10");
  ClickSegment(kWindowX, kDisplayY);
  ClickSegment(kFullScreenX, kDisplayY);
  EXPECT_TRUE(game->Window()->IsFullScreen());
}

// What the player chose in one run is where the next run starts: the cursor's speed, the segment
// shown pushed, the volume of every sound and the window. The speed counts as chosen, so the
// rules go on from it (a click on another segment chooses it at once).
TEST_F(OptionsScreenTest, ARestartStartsFromTheRememberedChoices) {
  // The settings are kept outside the folders of the two runs (and this folder is not the working
  // folder, which the runs' own folders change).
  std::string pattern = (std::filesystem::temp_directory_path() / "ravelmark-settings-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path kept = pattern;
  SetSettingsPath((kept / CSettings::kFileName).string());
  StartProgram();
  game->Frame();
  ClickSegment(kCentreX);
  ClickSegment(kCentreX);
  ClickSegment(kVolumeX[1], kVolumeY);
  ClickSegment(kWindowX, kDisplayY);
  ASSERT_EQ(Sensitivity(), 1.5f);
  game->RequestClose();
  game->Frame();

  StartProgram();
  EXPECT_EQ(Sensitivity(), 1.5f);
  EXPECT_EQ(COptionsScreen::sensitivityChoice, 2);
  EXPECT_EQ(game->Audio().Volume(), CSettings::kMixerVolumes[1]);
  EXPECT_FALSE(game->Window()->IsFullScreen());
  game->Frame();
  EXPECT_EQ(Pushed(), "010");
  EXPECT_EQ(PushedBelow(), "0100 01");
  game->Frame();
  game->SaveFrame("options-panel-remembered.png");
  // 1.5 times the motion, from the first frame of the run.
  game->MoveCursorTo(400, 300);
  game->Frame();
  const int x = game->CursorX();
  game->Input().MouseMotion(10, 0);
  game->Frame();
  EXPECT_EQ(game->CursorX(), x + 15);
  ClickSegment(kRightX);
  EXPECT_EQ(Sensitivity(), 2.0f);
  EXPECT_EQ(Pushed(), "001");
  EXPECT_EQ(COptionsScreen::sensitivityChoice, 3);
  run.reset();
  ResetWritableFolderForTests();
  std::filesystem::remove_all(kept);
}

} // namespace
