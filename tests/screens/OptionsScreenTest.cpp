// The Options panel through the whole game, headless: opened over the real main menu, its segments
// clicked with the game's own cursor on the test clock, its effect read off the cursor.
#include "CMatchDriver.h"
#include "PanelTesting.h"
#include "app/ArtManifest.h"
#include "app/CEngine.h"
#include "app/CScreenManager.h"
#include "platform/CDisplayWindow.h"
#include "platform/CMouse.h"
#include "screens/COptionsScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Middles of the three segments on the display (panel at 150, 20).
constexpr int kSegmentY = 20 + 83;
constexpr int kLeftX = 150 + 192, kCentreX = 150 + 255, kRightX = 150 + 318;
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
  void ClickSegment(int x) {
    game->Click(x, kSegmentY);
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

TEST_F(OptionsScreenTest, NothingIsWrittenToDisk) {
  const std::string before = FolderListing(".", false) + FolderListing("Saves");
  game->Frame();
  ClickSegment(kRightX);
  ClickSegment(kRightX);
  ASSERT_EQ(Sensitivity(), 2.0f);
  ClosePanel();
  EXPECT_EQ(FolderListing(".", false) + FolderListing("Saves"), before);
}

} // namespace
