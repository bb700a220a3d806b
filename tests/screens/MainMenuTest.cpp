// The main menu through the real engine and screen manager: its banners and their radio logic, the
// title on the first load only, Escape during the title, a menu built again after a match, and Exit.
#include "CGameHarness.h"
#include "CMatchDriver.h"
#include "GameStart.h"
#include "TestFiles.h"
#include "TestScreens.h"
#include "app/ArtManifest.h"
#include "app/CChessApp.h"
#include "app/CEngine.h"
#include "app/CScreenManager.h"
#include "match/CGameScreen.h"
#include "screens/CExitScreen.h"
#include "screens/CMainMenuScreen.h"
#include "screens/CTitleSequence.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

CMainMenuScreen &Menu(CGameHarness &game) {
  return *static_cast<CMainMenuScreen *>(game.Manager()->MainMenu());
}

enum Banner { kTournament, kFreePlay, kTwoPlayer, kLoadGame, kOptions, kExit, kBannerCount };
constexpr const char *kBannerNames[kBannerCount] = {"Tournament", "Free Play", "Two Player",
                                                    "Load Game",  "Options",   "Exit"};
// The middle of each banner's clickable rectangle.
constexpr int kBannerX[kBannerCount] = {170, 390, 610, 205, 420, 635};
constexpr int kBannerY[kBannerCount] = {377, 377, 377, 524, 524, 524};

CToggleButton *BannerOf(CMainMenuScreen &menu, Banner banner) {
  CToggleButton *banners[kBannerCount] = {menu.tournamentBanner, menu.freePlayBanner, menu.twoPlayerBanner,
                                          menu.loadGameBanner,   menu.optionsBanner,  menu.exitBanner};
  return banners[banner];
}

// The names of the lit banners, in table order.
std::vector<std::string> Lit(CMainMenuScreen &menu) {
  std::vector<std::string> lit;
  for (int b = 0; b < kBannerCount; ++b)
    if (BannerOf(menu, static_cast<Banner>(b))->pressed) lit.push_back(kBannerNames[b]);
  return lit;
}

// One click on the banner, then time for the banner's hold-off to pass.
void ClickBanner(CGameHarness &game, Banner banner) {
  game.Click(kBannerX[banner], kBannerY[banner]);
  game.Advance(CToggleButton::kHoldOffMs);
}

// The game past its title, with the menu drawn once.
class MainMenuTest : public ::testing::Test {
protected:
  MainMenuTest() {
    SkipTitle(game);
    game.Frame();
  }
  CGameHarness game;
};

TEST_F(MainMenuTest, TheBannersLightAsARadioGroupAndRequestTheirPanels) {
  struct Case {
    std::vector<Banner> clicks;
    std::vector<std::string> lit;
    int32_t selected;
    int32_t requested;
  } cases[] = {
      {{kFreePlay}, {"Free Play"}, 1, screen_id::kFreePlaySetup},
      {{kTournament}, {"Tournament"}, 2, screen_id::kTournamentSetup},
      {{kOptions}, {"Options"}, 3, screen_id::kOptions},
      {{kTwoPlayer}, {"Two Player"}, 4, screen_id::kTwoPlayerSetup},
      {{kLoadGame}, {"Load Game"}, 5, screen_id::kLoadGame},
      // The banner clicked last wins; the one lit before goes dark in the same update.
      {{kFreePlay, kTwoPlayer}, {"Two Player"}, 4, screen_id::kTwoPlayerSetup},
      {{kTwoPlayer, kFreePlay}, {"Free Play"}, 1, screen_id::kFreePlaySetup},
      {{kTwoPlayer, kTournament, kOptions}, {"Options"}, 3, screen_id::kOptions},
      // Load Game, looked at last, against one looked at before it, both ways.
      {{kLoadGame, kFreePlay}, {"Free Play"}, 1, screen_id::kFreePlaySetup},
      {{kFreePlay, kLoadGame}, {"Load Game"}, 5, screen_id::kLoadGame},
      {{kOptions, kLoadGame, kTournament}, {"Tournament"}, 2, screen_id::kTournamentSetup},
      // Clicking the lit banner turns it off, and the menu asks for no panel.
      {{kOptions, kOptions}, {}, 0, screen_id::kNone},
      {{kLoadGame, kLoadGame}, {}, 0, screen_id::kNone},
      {{kFreePlay, kTwoPlayer, kTwoPlayer}, {}, 0, screen_id::kNone},
      {{kOptions, kOptions, kOptions}, {"Options"}, 3, screen_id::kOptions},
  };
  for (const Case &c : cases) {
    std::string name;
    for (Banner b : c.clicks)
      name += std::string(kBannerNames[b]) + "; ";
    SCOPED_TRACE(name);
    CGameHarness fresh;
    SkipTitle(fresh);
    fresh.Frame();
    fresh.Audio().ClearEvents();
    for (Banner b : c.clicks)
      ClickBanner(fresh, b);
    CMainMenuScreen &menu = Menu(fresh);
    EXPECT_EQ(Lit(menu), c.lit);
    EXPECT_EQ(CMainMenuScreen::selectedBanner, c.selected);
    EXPECT_EQ(menu.requestedScreen, c.requested);
    // Each banner clicks with its own sound.
    EXPECT_EQ(fresh.Audio().PlayCount(art::kSoundCheck.path), static_cast<int>(c.clicks.size()));
    // The panel asked for is open over the menu; with no banner lit, none is.
    EXPECT_TRUE(fresh.Frame());
    EXPECT_EQ(fresh.Manager()->CurrentId(), c.requested);
  }
}

TEST_F(MainMenuTest, ShowsItsBackgroundLogoAndBanners) {
  EXPECT_EQ(Menu(game).layer, 5);
  EXPECT_EQ(Menu(game).toggleButtons.Count(), 6);
  EXPECT_TRUE(game.Engine()->cursorVisible);
  game.MoveCursorTo(700, 250);
  game.Frame();
  EXPECT_TRUE(game.SaveFrame("menu.png"));
  uint32_t off = game.Pixel(390, 377);
  ClickBanner(game, kFreePlay);
  game.Frame();
  EXPECT_TRUE(game.SaveFrame("menu-free-play-lit.png"));
  EXPECT_NE(game.Pixel(390, 377), off); // the green picture in place of the blue
  EXPECT_NE(game.Pixel(400, 150), 0u);  // the logo
}

TEST_F(MainMenuTest, EscapeDuringTheTitleEndsItInThatFrame) {
  for (uint32_t at : {0u, 2000u, 4000u}) {
    SCOPED_TRACE(at);
    CGameHarness fresh;
    fresh.RunFor(at, 20);
    ASSERT_NE(Menu(fresh).title, nullptr);
    EXPECT_FALSE(fresh.Engine()->cursorVisible);
    fresh.Audio().ClearEvents();
    // Clicks on a banner during the title are ignored.
    fresh.Click(kBannerX[kFreePlay], kBannerY[kFreePlay]);
    EXPECT_TRUE(Lit(Menu(fresh)).empty());

    fresh.HoldKey(harness::kEscape);
    fresh.Frame();
    fresh.ReleaseKey(harness::kEscape);
    EXPECT_EQ(Menu(fresh).title, nullptr);
    EXPECT_TRUE(fresh.Engine()->cursorVisible);
    // Everything stopped, then the drums started.
    const auto &events = fresh.Audio().Events();
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[events.size() - 2].kind, CAudioRecorder::EventKind::StoppedAll);
    EXPECT_EQ(events.back().file, art::kSoundDrums.path);
    EXPECT_TRUE(fresh.Audio().IsFilePlaying(art::kSoundDrums.path));
    // The menu draws from the next frame, and works.
    fresh.Frame();
    EXPECT_NE(fresh.Pixel(20, 20), 0u);
    ClickBanner(fresh, kOptions);
    EXPECT_EQ(Menu(fresh).requestedScreen, screen_id::kOptions);
  }
}

// The real main menu with a stand-in match screen (6), to leave the menu for a match and come back.
class CMenuAndMatchFactory : public CScreenFactory {
public:
  std::unique_ptr<CMainMenuBase> CreateMainMenu(CEngine *engine) override {
    ++menusMade;
    return std::make_unique<CMainMenuScreen>(engine);
  }
  std::vector<SManagedScreen> CreateManagedScreens(CEngine *engine) override {
    std::vector<SManagedScreen> screens;
    screens.push_back({screen_id::kMatch, std::make_unique<CTestScreen>(engine, log, STestScreenSetup{"6"})});
    return screens;
  }
  std::shared_ptr<STestLog> log = std::make_shared<STestLog>();
  int menusMade = 0;
};

TEST(MainMenuAfterAMatchTest, TheMenuBuiltAgainShowsNoTitleAndNoLitBanner) {
  auto screens = std::make_unique<CMenuAndMatchFactory>();
  CMenuAndMatchFactory *factory = screens.get();
  CGameHarness game(std::move(screens));
  SkipTitle(game);
  game.Frame();
  ClickBanner(game, kFreePlay);
  ASSERT_EQ(CMainMenuScreen::selectedBanner, 1);

  // A match starts (as a set-up panel would ask): the menu is destroyed.
  Menu(game).requestedScreen = screen_id::kMatch;
  game.ManagerUpdate();
  ASSERT_EQ(game.Manager()->MainMenu(), nullptr);
  game.Audio().ClearEvents();
  game.Frame();

  // It ends: the menu is built and loaded again, straight into the menu state.
  game.Manager()->Find(screen_id::kMatch)->SetNext(screen_id::kFreePlaySetup);
  game.ManagerUpdate();
  ASSERT_NE(game.Manager()->MainMenu(), nullptr);
  EXPECT_EQ(factory->menusMade, 2);
  CMainMenuScreen &menu = Menu(game);
  EXPECT_EQ(menu.title, nullptr);
  EXPECT_TRUE(game.Engine()->cursorVisible);
  EXPECT_TRUE(Lit(menu).empty());
  EXPECT_EQ(menu.requestedScreen, 0);
  EXPECT_EQ(game.Audio().StopAllCount(), 0);
  EXPECT_EQ(game.Audio().PlayCount(art::kSoundDrums.path), 1);
  // The banner lit before the match is forgotten in the first update.
  EXPECT_EQ(CMainMenuScreen::selectedBanner, 1);
  game.Frame();
  EXPECT_EQ(CMainMenuScreen::selectedBanner, 0);
  EXPECT_NE(game.Pixel(20, 20), 0u);
  ClickBanner(game, kTwoPlayer);
  EXPECT_EQ(Menu(game).requestedScreen, screen_id::kTwoPlayerSetup);
}

TEST(MainMenuAfterAMatchTest, LeaveHeldIntoTheMenuClicksNothingThere) {
  // Leave lies over the Exit banner: the press that left the match must not end the game.
  CMatchDriver run;
  CGameHarness &game = run.Game();
  ASSERT_NE(run.OpenPanel(banner::kFreePlay), screen_id::kNone);
  run.ClickOnPanel(255, 131); // a board
  run.ClickOnPanel(95, 215);  // Initiate
  ASSERT_NE(run.GameScreen(), nullptr);
  run.Frames(3);
  ASSERT_TRUE(game.MoveCursorTo(715, 575));
  game.HoldButton();
  for (int i = 0; i < 20 && run.GameScreen(); ++i)
    run.Frame();
  ASSERT_TRUE(run.ReturnToMenu());
  run.Frames(3); // still held, past the leave pause, into the menu
  CMainMenuScreen &menu = Menu(game);
  EXPECT_TRUE(Lit(menu).empty());
  game.ReleaseButton();
  run.Frames(3);
  EXPECT_TRUE(Lit(menu).empty());
  EXPECT_FALSE(game.IsClosed());
  game.Advance(20000);
  run.Frames(2);
  EXPECT_FALSE(game.IsClosed());

  // A new press there is a click on Exit.
  game.Advance(CToggleButton::kHoldOffMs);
  game.Click(715, 575);
  EXPECT_EQ(Lit(Menu(game)), std::vector<std::string>{"Exit"});
}

TEST_F(MainMenuTest, ExitShowsTheEndPictureSilencesEverythingAndEndsTheProgram15SecondsLater) {
  ClickBanner(game, kFreePlay);
  game.Audio().ClearEvents();
  game.Click(kBannerX[kExit], kBannerY[kExit]);
  // Seen lit in the next frame: the end picture at once, every sound stopped, no panel asked for.
  const uint32_t seen = game.Now();
  game.MoveCursorTo(400, 300);
  ASSERT_TRUE(game.Frame());
  CMainMenuScreen &menu = Menu(game);
  ASSERT_NE(menu.exitScreen, nullptr);
  EXPECT_EQ(menu.exitScreen->layer, 0);
  EXPECT_EQ(CMainMenuScreen::exitDeadline, seen + 15000);
  EXPECT_EQ(game.Audio().StopAllCount(), 1);
  EXPECT_EQ(game.Audio().PlayingCount(), 0);
  EXPECT_EQ(menu.requestedScreen, 0);
  EXPECT_TRUE(game.SaveFrame("exit.png"));
  // The picture covers x 0-798 and y 0-598; the last column and row stay black.
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      bool covered = x < 799 && y < 599;
      bool cursor = x >= 400 && x < 415 && y >= 300 && y < 315;
      if (cursor) continue;
      ASSERT_EQ(game.Pixel(x, y) != 0, covered) << x << "," << y;
    }
  }

  // Clicks and keys change nothing, Escape and the Exit banner itself included.
  std::vector<std::string> lit = Lit(menu);
  game.Audio().ClearEvents();
  game.Click(kBannerX[kExit], kBannerY[kExit]);
  game.Advance(1000);
  game.Click(kBannerX[kTwoPlayer], kBannerY[kTwoPlayer]);
  game.PressKey(harness::kEscape, 3);
  game.TypeText("Ab1");
  EXPECT_EQ(Lit(Menu(game)), lit);
  EXPECT_EQ(CMainMenuScreen::selectedBanner, 1);
  EXPECT_EQ(Menu(game).requestedScreen, 0);
  EXPECT_TRUE(game.Audio().Events().empty());

  // Still up a moment before the deadline; the program ends at it, through the normal close.
  game.Clock().Set(seen + 15000 - 1);
  ASSERT_TRUE(game.Frame());
  EXPECT_NE(Menu(game).exitScreen, nullptr);
  game.Advance(1);
  EXPECT_FALSE(game.Frame());
  EXPECT_TRUE(game.IsClosed());
  EXPECT_EQ(game.Clock().Slept(), CEngine::kQuitWaitMs);
  EXPECT_EQ(game.App().ExitInstance(), 0);
  std::string graphicsLog = ReadTextFile("CDirectGraphics8 Log.txt");
  ASSERT_GE(graphicsLog.size(), 4u);
  EXPECT_EQ(graphicsLog.substr(graphicsLog.size() - 4), "END\n");
}

TEST_F(MainMenuTest, ClosingTheWindowDuringTheExitPictureEndsAtOnce) {
  ClickBanner(game, kExit);
  ASSERT_TRUE(game.Frame());
  ASSERT_NE(Menu(game).exitScreen, nullptr);
  game.RequestClose();
  EXPECT_FALSE(game.Frame());
  EXPECT_TRUE(game.IsClosed());
  EXPECT_EQ(game.App().ExitInstance(), 0);
}

} // namespace
