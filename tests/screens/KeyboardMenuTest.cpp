// The menus and panels without the mouse: the main menu's banners, the set-up panels, Load Game and
// Options worked with the arrows, Tab, Enter and Escape through the whole game, headless, and the
// keyboard's focus frame looked at.
#include "CMatchDriver.h"
#include "TestPositions.h"
#include "app/CEngine.h"
#include "app/CManagedScreen.h"
#include "app/CScreenManager.h"
#include "match/CMatchSettings.h"
#include "platform/CDirectAudio8.h"
#include "platform/CDisplayWindow.h"
#include "platform/CMouse.h"
#include "rules/CChessBoard.h"
#include "saves/CSavedGame.h"
#include "screens/CFreePlaySetupScreen.h"
#include "screens/CLoadGameScreen.h"
#include "screens/CMainMenuScreen.h"
#include "screens/COptionsScreen.h"
#include "screens/CSetupPanel.h"
#include "screens/CTwoPlayerSetupScreen.h"
#include "widgets/CIndexBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr uint32_t kYellow = 0xFFFF00;
// Long enough for a toggle button to take the next click.
constexpr uint32_t kPastHoldOffMs = 400;

// Where each banner's focus frame runs: a point on the yellow of its left side (banners row by
// row, Tournament first).
struct SFramePoint {
  int x, y;
};
constexpr SFramePoint kBannerFrames[6] = {{75, 377},  {295, 377}, {515, 377},
                                          {110, 524}, {325, 524}, {540, 524}};

CMainMenuScreen &Menu(CGameHarness &game) {
  return *static_cast<CMainMenuScreen *>(game.Manager()->MainMenu());
}

// One key tapped (down in exactly one frame), then the clock moves on past the widgets' hold-offs.
void Tap(CMatchDriver &run, int code) {
  run.Game().PressKey(code);
  run.Game().Advance(kPastHoldOffMs);
}

void TapAll(CMatchDriver &run, const std::vector<int> &codes) {
  for (int code : codes)
    Tap(run, code);
}

// Which banners show the focus frame in the last frame.
std::vector<int> FramedBanners(CGameHarness &game) {
  std::vector<int> framed;
  for (int i = 0; i < 6; ++i)
    if (game.Pixel(kBannerFrames[i].x, kBannerFrames[i].y) == kYellow) framed.push_back(i);
  return framed;
}

// The first arrow, whichever it is, shows the focus on Tournament; the arrows then move it over
// the two rows of three, stopping at the edges.
TEST(KeyboardMenuTest, ArrowsMoveAFocusOverTheBannersInTwoRowsOfThree) {
  const int firstKeys[] = {harness::kUp, harness::kDown, harness::kLeft, harness::kRight};
  for (int first : firstKeys) {
    CMatchDriver run;
    run.Frame();
    EXPECT_EQ(Menu(run.Game()).bannerFocus.Focused(), CBannerFocus::kNone);
    EXPECT_TRUE(FramedBanners(run.Game()).empty());
    Tap(run, first);
    EXPECT_EQ(Menu(run.Game()).bannerFocus.Focused(), 0) << first;
    EXPECT_EQ(FramedBanners(run.Game()), std::vector<int>{0});
    EXPECT_EQ(run.CurrentId(), screen_id::kNone); // an arrow opens nothing
  }

  CMatchDriver run;
  struct Step {
    int key;
    int focused;
  } steps[] = {
      {harness::kRight, 0}, // the first arrow only shows the focus
      {harness::kLeft, 0},  {harness::kUp, 0},   {harness::kRight, 1}, {harness::kRight, 2},
      {harness::kRight, 2}, {harness::kDown, 5}, {harness::kDown, 5},  {harness::kLeft, 4},
      {harness::kLeft, 3},  {harness::kUp, 0},
  };
  for (const Step &step : steps) {
    Tap(run, step.key);
    EXPECT_EQ(Menu(run.Game()).bannerFocus.Focused(), step.focused);
    EXPECT_EQ(FramedBanners(run.Game()), std::vector<int>{step.focused});
  }
  Tap(run, harness::kRight);
  Tap(run, harness::kDown);
  EXPECT_TRUE(run.Game().SaveFrame("keyboard-menu-focus-options.png"));
}

// Enter opens the focused banner's panel as a click does; Escape closes it, leaving the focus on
// its banner; the focus is not drawn while the panel is open, and the panel's own keys do not move
// it.
TEST(KeyboardMenuTest, EnterOpensTheFocusedBannersPanelAndEscapeClosesIt) {
  const struct {
    std::vector<int> keys;
    int banner;
    int32_t panel;
  } cases[] = {
      {{harness::kDown}, 0, screen_id::kTournamentSetup},
      {{harness::kDown, harness::kRight}, 1, screen_id::kFreePlaySetup},
      {{harness::kDown, harness::kRight, harness::kRight}, 2, screen_id::kTwoPlayerSetup},
      {{harness::kDown, harness::kDown}, 3, screen_id::kLoadGame},
      {{harness::kDown, harness::kDown, harness::kRight}, 4, screen_id::kOptions},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.panel);
    CMatchDriver run;
    TapAll(run, c.keys);
    ASSERT_EQ(Menu(run.Game()).bannerFocus.Focused(), c.banner);
    Tap(run, harness::kEnter);
    EXPECT_EQ(run.CurrentId(), c.panel);
    run.Frame();
    EXPECT_TRUE(FramedBanners(run.Game()).empty());
    EXPECT_EQ(run.Game().Audio().PlayCount(art::kSoundCheck.path), 1);
    Tap(run, harness::kRight); // the panel's, not the menu's
    EXPECT_EQ(Menu(run.Game()).bannerFocus.Focused(), c.banner);
    if (c.panel == screen_id::kTournamentSetup) {
      EXPECT_TRUE(run.Game().SaveFrame("keyboard-menu-panel-open.png"));
    }
    Tap(run, harness::kEscape);
    run.Frame();
    EXPECT_EQ(run.CurrentId(), screen_id::kNone);
    EXPECT_EQ(CMainMenuScreen::selectedBanner, CMainMenuScreen::kNoBanner);
    EXPECT_EQ(FramedBanners(run.Game()), std::vector<int>{c.banner});
  }
}

// Escape with no panel open does nothing; a mouse click hides the focus until the next arrow,
// which shows it where it was.
TEST(KeyboardMenuTest, TheMouseHidesTheFocusAndEscapeWithoutAPanelDoesNothing) {
  CMatchDriver run;
  TapAll(run, {harness::kDown, harness::kRight});
  Tap(run, harness::kEscape);
  EXPECT_EQ(run.CurrentId(), screen_id::kNone);
  EXPECT_EQ(Menu(run.Game()).bannerFocus.Focused(), 1);
  run.ClickAt(400, 50); // on the background, away from every banner
  run.Frame();
  EXPECT_TRUE(FramedBanners(run.Game()).empty());
  EXPECT_EQ(run.CurrentId(), screen_id::kNone);
  Tap(run, harness::kRight);
  EXPECT_EQ(Menu(run.Game()).bannerFocus.Focused(), 1);
  Tap(run, harness::kRight);
  EXPECT_EQ(Menu(run.Game()).bannerFocus.Focused(), 2);
}

// From the title to a Free Play match on the keyboard alone: the banner, the name typed after a
// Tab, the board chosen with the arrows, the skill with Tab and the arrows, and Enter.
TEST(KeyboardMenuTest, AFreePlayMatchIsSetUpWithTheKeyboardAlone) {
  CMatchDriver run;
  TapAll(run, {harness::kRight, harness::kRight, harness::kEnter});
  ASSERT_EQ(run.CurrentId(), screen_id::kFreePlaySetup);
  run.Frame();
  auto *panel = dynamic_cast<CFreePlaySetupScreen *>(run.Game().Manager()->Current());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->keyFocus.Focused(), -1);

  Tap(run, harness::kTab); // the first key shows the focus on the name box
  EXPECT_EQ(panel->keyFocus.Focused(), 0);
  EXPECT_EQ(panel->nameBox->focused, 1);
  for (int i = 0; i < 6; ++i)
    Tap(run, harness::kBackspace);
  run.Game().TypeText("Ann");
  EXPECT_STREQ(panel->nameBox->text, "Ann");
  EXPECT_TRUE(run.Game().SaveFrame("keyboard-free-play-name.png"));

  Tap(run, harness::kTab); // the clock beside the name: Right chooses 5 minutes + 3 seconds
  EXPECT_EQ(panel->keyFocus.Focused(), 1);
  EXPECT_EQ(panel->nameBox->focused, 0);
  Tap(run, harness::kRight);
  run.Frame();
  EXPECT_EQ(panel->clock.Choice(), 1);
  EXPECT_TRUE(run.Game().SaveFrame("keyboard-free-play-clock.png"));

  Tap(run, harness::kTab); // the map row
  EXPECT_EQ(panel->keyFocus.Focused(), 2);
  Tap(run, harness::kRight); // no map chosen yet: the first
  run.Frame();
  EXPECT_EQ(freePlayArenaChoice, 1);
  Tap(run, harness::kRight);
  run.Frame();
  EXPECT_EQ(freePlayArenaChoice, 2);
  Tap(run, harness::kRight);
  Tap(run, harness::kLeft);
  run.Frame();
  EXPECT_EQ(freePlayArenaChoice, 2);
  EXPECT_EQ(run.Game().Pixel(224, 151), kYellow); // the frame's left side, round the three boards
  EXPECT_TRUE(run.Game().SaveFrame("keyboard-free-play-maps.png"));

  Tap(run, harness::kDown); // on to Initiate, then along the row of skills
  Tap(run, harness::kRight);
  EXPECT_EQ(panel->keyFocus.Focused(), 4);
  // The frame drawn in the frame of the key: round Disciple, no longer round Initiate.
  EXPECT_EQ(run.Game().Pixel(290, 235), kYellow);
  EXPECT_NE(run.Game().Pixel(176, 235), kYellow);
  EXPECT_TRUE(run.Game().SaveFrame("keyboard-free-play-disciple.png"));
  Tap(run, harness::kEnter);
  ASSERT_EQ(run.CurrentId(), screen_id::kMatch);
  ASSERT_NE(currentMatchSettings, nullptr);
  EXPECT_STREQ(currentMatchSettings->player1Name, "Ann");
  EXPECT_EQ(currentMatchSettings->player2Skill, 2);
  EXPECT_EQ(currentMatchSettings->arena, 2);
  EXPECT_TRUE(currentMatchSettings->timeControl == (STimeControl{300000, 3000}));
}

// A new visit shows the boards unpushed, yet the arrows go on from the board chosen before; and
// an arrow with Ctrl held is a chord, not a move of the choice.
TEST(KeyboardMenuTest, TheBoardRowGoesOnFromTheChoiceOfAnEarlierVisitAndIgnoresCtrlChords) {
  CMatchDriver run;
  TapAll(run, {harness::kRight, harness::kRight, harness::kEnter}); // Free Play
  ASSERT_EQ(run.CurrentId(), screen_id::kFreePlaySetup);
  TapAll(run, {harness::kTab, harness::kTab, harness::kTab, harness::kRight, harness::kRight});
  run.Frame();
  ASSERT_EQ(freePlayArenaChoice, 2);
  Tap(run, harness::kEscape);
  run.Frame();
  ASSERT_EQ(run.CurrentId(), screen_id::kNone);
  Tap(run, harness::kEnter); // the focus stayed on Free Play
  ASSERT_EQ(run.CurrentId(), screen_id::kFreePlaySetup);
  run.Frame();
  auto *panel = dynamic_cast<CFreePlaySetupScreen *>(run.Game().Manager()->Current());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->maps.buttons[1]->pressed, 0); // a new visit: unpushed
  TapAll(run, {harness::kTab, harness::kTab, harness::kTab, harness::kRight});
  run.Frame();
  EXPECT_EQ(freePlayArenaChoice, 3);

  run.Game().HoldKey(harness::kLeftControl);
  Tap(run, harness::kLeft);
  run.Game().ReleaseKey(harness::kLeftControl);
  run.Frame();
  run.Frame();
  EXPECT_EQ(freePlayArenaChoice, 3);
  EXPECT_EQ(panel->keyFocus.Focused(), 2);
}

// Tab visits every control of each set-up panel in order and wraps round; Shift+Tab goes back.
TEST(KeyboardMenuTest, TabVisitsEveryControlOfEachPanelAndWrapsRound) {
  const struct {
    std::vector<int> toBanner;
    int32_t panel;
    int stops;
  } cases[] = {
      {{harness::kDown}, screen_id::kTournamentSetup, 5},                // name, four skills
      {{harness::kDown, harness::kRight}, screen_id::kFreePlaySetup, 7}, // name, clock, maps, four skills
      {{harness::kDown, harness::kRight, harness::kRight},
       screen_id::kTwoPlayerSetup,
       5},                                                                         // 2 names, maps, clock, Play
      {{harness::kDown, harness::kDown}, screen_id::kLoadGame, 2},                 // the list, Play
      {{harness::kDown, harness::kDown, harness::kRight}, screen_id::kOptions, 3}, // three rows
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.panel);
    CMatchDriver run;
    TapAll(run, c.toBanner);
    Tap(run, harness::kEnter);
    ASSERT_EQ(run.CurrentId(), c.panel);
    run.Frame();
    auto *panel = dynamic_cast<CPanelScreen *>(run.Game().Manager()->Current());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->keyFocus.StopCount(), c.stops);
    for (int i = 0; i <= c.stops; ++i) {
      Tap(run, harness::kTab);
      EXPECT_EQ(panel->keyFocus.Focused(), i % c.stops);
    }
    // Shift and Tab both let go within the frame (a key let go still counts in its frame).
    run.Game().HoldKey(harness::kLeftShift);
    run.Game().HoldKey(harness::kTab);
    run.Game().ReleaseKey(harness::kTab);
    run.Game().ReleaseKey(harness::kLeftShift);
    run.Frame();
    EXPECT_EQ(panel->keyFocus.Focused(), c.stops - 1);
    Tap(run, harness::kTab);
    EXPECT_EQ(panel->keyFocus.Focused(), 0);
    // A click hides the focus until the next key.
    run.ClickOnPanel(500, 10);
    run.Frame();
    EXPECT_EQ(panel->keyFocus.Focused(), -1);
  }
}

// Two players: both names typed, the board, and Play pressed with Enter.
TEST(KeyboardMenuTest, ATwoPlayerMatchIsSetUpWithTheKeyboardAlone) {
  CMatchDriver run;
  TapAll(run, {harness::kDown, harness::kRight, harness::kRight, harness::kEnter});
  ASSERT_EQ(run.CurrentId(), screen_id::kTwoPlayerSetup);
  run.Frame();
  auto *panel = dynamic_cast<CTwoPlayerSetupScreen *>(run.Game().Manager()->Current());
  ASSERT_NE(panel, nullptr);
  Tap(run, harness::kTab);
  run.Game().TypeText("A");
  Tap(run, harness::kEnter); // a name box: Enter moves on
  EXPECT_EQ(panel->keyFocus.Focused(), 1);
  run.Game().TypeText("B");
  TapAll(run, {harness::kTab, harness::kLeft});  // no map yet: Left takes the last
  TapAll(run, {harness::kTab, harness::kRight, harness::kRight}); // the clock: from none to 15 + 10
  TapAll(run, {harness::kTab, harness::kSpace});
  ASSERT_EQ(run.CurrentId(), screen_id::kMatch);
  ASSERT_NE(currentMatchSettings, nullptr);
  EXPECT_STREQ(currentMatchSettings->player1Name, "Player1A");
  EXPECT_STREQ(currentMatchSettings->player2Name, "Player2B");
  EXPECT_EQ(currentMatchSettings->arena, 3);
  EXPECT_TRUE(currentMatchSettings->timeControl == (STimeControl{900000, 10000}));
}

// Load Game: Up and Down choose a save, scrolling the list to show it; Enter plays it.
TEST(KeyboardMenuTest, LoadGameUpAndDownChooseASaveAndEnterPlaysIt) {
  CMatchDriver run;
  // Six saves, more than the four rows the box shows; the newest on top.
  const char *names[] = {"First", "Second", "Third", "Fourth", "Fifth", "Sixth"};
  for (const char *name : names) {
    std::unique_ptr<CChessBoard> board = BoardFromFen("4k3/8/8/8/8/8/8/4K2R w K - 0 1");
    std::string reason;
    ASSERT_TRUE(CSavedGame::FromMatch(*board, name, 0, "Oro", 1, 0, 1, 0).Save(name, &reason)) << reason;
  }
  TapAll(run, {harness::kDown, harness::kDown, harness::kEnter});
  ASSERT_EQ(run.CurrentId(), screen_id::kLoadGame);
  run.Frame();
  auto *panel = dynamic_cast<CLoadGameScreen *>(run.Game().Manager()->Current());
  ASSERT_NE(panel, nullptr);
  auto selected = [&] { return std::string(panel->savesList->GetSelectedItem()->name); };
  ASSERT_EQ(selected(), "Sixth");

  const struct {
    int key;
    const char *selected;
    const char *topRow;
  } steps[] = {
      {harness::kDown, "Fifth", "Sixth"},  {harness::kDown, "Fourth", "Sixth"},
      {harness::kDown, "Third", "Sixth"},  {harness::kDown, "Second", "Fifth"},
      {harness::kDown, "First", "Fourth"}, {harness::kDown, "First", "Fourth"},
      {harness::kUp, "Second", "Fourth"},  {harness::kUp, "Third", "Fourth"},
      {harness::kUp, "Fourth", "Fourth"},  {harness::kUp, "Fifth", "Fifth"},
  };
  for (const auto &step : steps) {
    Tap(run, step.key);
    EXPECT_EQ(selected(), step.selected);
    EXPECT_STREQ(panel->savesList->firstVisible->name, step.topRow) << step.selected;
  }
  EXPECT_TRUE(run.Game().SaveFrame("keyboard-load-game.png"));
  Tap(run, harness::kEnter);
  ASSERT_EQ(run.CurrentId(), screen_id::kMatch);
  ASSERT_NE(currentMatchSettings, nullptr);
  EXPECT_STREQ(currentMatchSettings->saveName, "Fifth");
}

// Options: Up and Down choose a row, Left and Right its segment, applied at once as a click is.
TEST(KeyboardMenuTest, OptionsRowsAndSegmentsAreChosenWithTheArrows) {
  CMatchDriver run;
  CGameHarness &game = run.Game();
  TapAll(run, {harness::kDown, harness::kDown, harness::kRight, harness::kEnter});
  ASSERT_EQ(run.CurrentId(), screen_id::kOptions);
  run.Frame();
  auto *panel = dynamic_cast<COptionsScreen *>(game.Manager()->Current());
  ASSERT_NE(panel, nullptr);
  CMouse &mouse = *game.Engine()->mouse;
  CDirectAudio8 &audio = *game.Engine()->audio;
  CDisplayWindow &window = *game.Engine()->window;
  const int startVolume = audio.Volume();

  Tap(run, harness::kDown); // shows the focus on the mouse's row
  EXPECT_EQ(panel->keyFocus.Focused(), 0);
  Tap(run, harness::kRight);
  // Right after a start with no speed chosen, the first click on the centre only settles the left
  // segment's choice; a key does what the click does.
  if (mouse.sensitivity == 1.0f) Tap(run, harness::kRight);
  EXPECT_EQ(mouse.sensitivity, 1.5f);
  Tap(run, harness::kRight);
  EXPECT_EQ(mouse.sensitivity, 2.0f);
  Tap(run, harness::kRight); // the end of the row
  EXPECT_EQ(mouse.sensitivity, 2.0f);
  Tap(run, harness::kLeft);
  EXPECT_EQ(mouse.sensitivity, 1.5f);

  Tap(run, harness::kDown); // the volume
  EXPECT_EQ(panel->keyFocus.Focused(), 1);
  Tap(run, harness::kLeft);
  EXPECT_LT(audio.Volume(), startVolume);
  EXPECT_TRUE(game.SaveFrame("keyboard-options-volume.png"));

  Tap(run, harness::kDown); // full screen or window
  const bool fullScreen = window.IsFullScreen();
  Tap(run, fullScreen ? harness::kRight : harness::kLeft);
  EXPECT_NE(window.IsFullScreen(), fullScreen);
  Tap(run, harness::kUp);
  EXPECT_EQ(panel->keyFocus.Focused(), 1);
}

} // namespace
