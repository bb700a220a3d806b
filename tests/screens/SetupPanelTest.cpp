// The Free Play, Tournament and Two Player panels, opened from the main menu's banners and clicked
// as a player clicks them: the record each start hands to the match screens, the map choice as a
// radio group that outlives a visit, the names as typed, and the opponent and sides drawn anew for
// every start.
#include "CMatchDriver.h"
#include "TestFiles.h"
#include "app/CEngine.h"
#include "app/CManagedScreen.h"
#include "app/CScreenManager.h"
#include "app/CSettingsKeeper.h"
#include "match/CGameScreen.h"
#include "match/CMatchSettings.h"
#include "match/CTournamentScreen.h"
#include "players/CComputerPlayer.h"
#include "players/CHumanPlayer.h"
#include "scene/CDungeonArena.h"
#include "scene/CMistMountainArena.h"
#include "scene/CRiverOfLifeArena.h"
#include "screens/CFreePlaySetupScreen.h"
#include "screens/CSetupPanel.h"
#include "screens/CTwoPlayerSetupScreen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

// Middles of the panels' widgets, relative to the panel's corner.
struct SPanelPoint {
  int x, y;
};
constexpr SPanelPoint kMistMountain{111, 131}, kDungeon{255, 131}, kRiverOfLife{399, 131};
constexpr SPanelPoint kInitiate{83, 215}, kDisciple{197, 215}, kChampion{311, 215}, kGrandmaster{425, 215};
constexpr SPanelPoint kPlay{413, 215};
constexpr SPanelPoint kNameBox{287, 40}, kFirstNameBox{169, 40}, kSecondNameBox{402, 40};

// Long enough for a toggle button to take the next click.
constexpr uint32_t kPastHoldOffMs = 400;

void Click(CMatchDriver &run, SPanelPoint at) { run.ClickOnPanel(at.x, at.y); }

bool InRoster(const char *name) {
  for (const char *entry : opponentRoster)
    if (std::strcmp(entry, name) == 0) return true;
  return false;
}

struct SStartCase {
  const char *name;
  banner::SPoint banner;
  std::vector<SPanelPoint> maps; // clicked in this order, a toggle hold-off apart
  SPanelPoint start;
  int32_t screen; // the match screen requested
  uint8_t isTournament;
  int32_t player2Skill; // the computer's skill, 0 for a second human
  int32_t arena;        // the record's arena
  int32_t scene;        // the board the match is played on
};
void PrintTo(const SStartCase &c, std::ostream *os) { *os << c.name; }

class SetupPanelStartTest : public ::testing::TestWithParam<SStartCase> {};

TEST_P(SetupPanelStartTest, WritesTheRecordAndPlaysOnTheChosenBoard) {
  const SStartCase &c = GetParam();
  CMatchDriver run;
  ASSERT_NE(run.OpenPanel(c.banner), 0);
  for (SPanelPoint map : c.maps) {
    Click(run, map);
    run.Game().Advance(kPastHoldOffMs);
  }
  run.Frame();
  Click(run, c.start);

  ASSERT_EQ(run.CurrentId(), c.screen);
  ASSERT_NE(currentMatchSettings, nullptr);
  const CMatchSettings &record = *currentMatchSettings;
  EXPECT_EQ(record.loadFromSave, 0);
  EXPECT_STREQ(record.saveName, "");
  EXPECT_EQ(record.isTournament, c.isTournament);
  EXPECT_EQ(record.player1Skill, 0);
  EXPECT_EQ(record.player2Skill, c.player2Skill);
  EXPECT_EQ(record.arena, c.arena);
  if (c.player2Skill == 0) {
    EXPECT_STREQ(record.player1Name, "Player1");
    EXPECT_STREQ(record.player2Name, "Player2");
  } else {
    EXPECT_STREQ(record.player1Name, "Player");
    EXPECT_TRUE(InRoster(record.player2Name)) << record.player2Name;
  }

  // The main menu is gone while the match is played; a tournament makes its first stage's game
  // screen in its first frame.
  run.Frames(3);
  EXPECT_EQ(run.Game().Manager()->MainMenu(), nullptr);
  ASSERT_NE(run.GameScreen(), nullptr);
  EXPECT_EQ(SceneOf(run.GameScreen()), c.scene);
  EXPECT_EQ(run.GameScreen()->isTournament, c.isTournament);
  if (c.screen == screen_id::kMatch && c.player2Skill != 0 && c.scene == c.arena) {
    EXPECT_TRUE(run.Game().SaveFrame(std::string("match-from-menu-") + c.name + ".png"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Panels, SetupPanelStartTest,
    ::testing::Values(SStartCase{"free-play-initiate-no-map",
                                 banner::kFreePlay,
                                 {},
                                 kInitiate,
                                 screen_id::kMatch,
                                 0,
                                 1,
                                 0,
                                 kRiverOfLifeArena},
                      SStartCase{"free-play-disciple-mist-mountain",
                                 banner::kFreePlay,
                                 {kMistMountain},
                                 kDisciple,
                                 screen_id::kMatch,
                                 0,
                                 2,
                                 kMistMountainArena,
                                 kMistMountainArena},
                      SStartCase{"free-play-champion-dungeon",
                                 banner::kFreePlay,
                                 {kDungeon},
                                 kChampion,
                                 screen_id::kMatch,
                                 0,
                                 3,
                                 kDungeonArena,
                                 kDungeonArena},
                      SStartCase{"free-play-initiate-river-of-life",
                                 banner::kFreePlay,
                                 {kMistMountain, kRiverOfLife},
                                 kInitiate,
                                 screen_id::kMatch,
                                 0,
                                 1,
                                 kRiverOfLifeArena,
                                 kRiverOfLifeArena},
                      // A click on the chosen map unpushes its button and keeps the choice.
                      SStartCase{"free-play-chosen-map-clicked-again",
                                 banner::kFreePlay,
                                 {kDungeon, kDungeon},
                                 kInitiate,
                                 screen_id::kMatch,
                                 0,
                                 1,
                                 kDungeonArena,
                                 kDungeonArena},
                      SStartCase{"two-player-no-map",
                                 banner::kTwoPlayer,
                                 {},
                                 kPlay,
                                 screen_id::kMatch,
                                 0,
                                 0,
                                 0,
                                 kRiverOfLifeArena},
                      SStartCase{"two-player-mist-then-dungeon",
                                 banner::kTwoPlayer,
                                 {kMistMountain, kDungeon},
                                 kPlay,
                                 screen_id::kMatch,
                                 0,
                                 0,
                                 kDungeonArena,
                                 kDungeonArena},
                      SStartCase{"two-player-chosen-map-clicked-again",
                                 banner::kTwoPlayer,
                                 {kMistMountain, kMistMountain},
                                 kPlay,
                                 screen_id::kMatch,
                                 0,
                                 0,
                                 kMistMountainArena,
                                 kMistMountainArena},
                      SStartCase{"tournament-champion",
                                 banner::kTournament,
                                 {},
                                 kChampion,
                                 screen_id::kTournamentMatch,
                                 1,
                                 3,
                                 0,
                                 kMistMountainArena},
                      SStartCase{"tournament-initiate",
                                 banner::kTournament,
                                 {},
                                 kInitiate,
                                 screen_id::kTournamentMatch,
                                 1,
                                 1,
                                 0,
                                 kMistMountainArena},
                      SStartCase{"tournament-grandmaster",
                                 banner::kTournament,
                                 {},
                                 kGrandmaster,
                                 screen_id::kTournamentMatch,
                                 1,
                                 4,
                                 0,
                                 kMistMountainArena},
                      SStartCase{"free-play-grandmaster-mist-mountain",
                                 banner::kFreePlay,
                                 {kMistMountain},
                                 kGrandmaster,
                                 screen_id::kMatch,
                                 0,
                                 4,
                                 kMistMountainArena,
                                 kMistMountainArena}),
    [](const ::testing::TestParamInfo<SStartCase> &info) {
      std::string name = info.param.name;
      for (char &ch : name)
        if (ch == '-') ch = '_';
      return name;
    });

// Each panel as a player sees it: the stone panel over the menu with its labels and widgets.
TEST(SetupPanelTest, EachPanelShowsItsLayoutOverTheMenu) {
  CMatchDriver run;
  const struct {
    banner::SPoint banner;
    int32_t id;
    int toggles, buttons, inputBoxes;
    const char *frame;
  } panels[] = {
      // Free Play and Two Player: the maps and the time control's three segments.
      {banner::kFreePlay, screen_id::kFreePlaySetup, 6, 4, 1, "panel-free-play.png"},
      {banner::kTournament, screen_id::kTournamentSetup, 0, 4, 1, "panel-tournament.png"},
      {banner::kTwoPlayer, screen_id::kTwoPlayerSetup, 6, 1, 2, "panel-two-player.png"},
  };
  for (const auto &panel : panels) {
    SCOPED_TRACE(panel.frame);
    ASSERT_EQ(run.OpenPanel(panel.banner), panel.id);
    run.Frame();
    CManagedScreen *screen = run.Game().Manager()->Current();
    EXPECT_EQ(screen->layer, 0);
    EXPECT_EQ(screen->left, 150);
    EXPECT_EQ(screen->top, 20);
    EXPECT_EQ(screen->toggleButtons.Count(), panel.toggles);
    EXPECT_EQ(screen->buttons.Count(), panel.buttons);
    EXPECT_EQ(screen->inputBoxes.Count(), panel.inputBoxes);
    // The stone background covers the panel's corner; the menu shows around it.
    EXPECT_NE(run.Game().Pixel(160, 30), run.Game().Pixel(100, 30));
    EXPECT_TRUE(run.Game().SaveFrame(panel.frame));
  }
}

// The map last chosen on a panel stays chosen for the rest of the run, though its buttons come back
// unpushed on the next visit (here after the Options and Two Player panels); the two panels keep a
// choice each.
TEST(SetupPanelTest, TheChosenMapOutlivesAVisitToAnotherPanel) {
  CMatchDriver run;
  ASSERT_EQ(run.OpenPanel(banner::kFreePlay), screen_id::kFreePlaySetup);
  Click(run, kDungeon);
  run.Frame();
  EXPECT_EQ(freePlayArenaChoice, kDungeonArena);

  ASSERT_EQ(run.OpenPanel(banner::kOptions), screen_id::kOptions);
  run.Frame();
  ASSERT_EQ(run.OpenPanel(banner::kTwoPlayer), screen_id::kTwoPlayerSetup);
  run.Frame();
  ASSERT_EQ(run.OpenPanel(banner::kFreePlay), screen_id::kFreePlaySetup);
  run.Frame();
  auto *panel = dynamic_cast<CFreePlaySetupScreen *>(run.Game().Manager()->Current());
  ASSERT_NE(panel, nullptr);
  for (CToggleButton *map : panel->maps.buttons)
    EXPECT_EQ(map->pressed, 0);
  EXPECT_TRUE(run.Game().SaveFrame("panel-free-play-revisited.png"));

  Click(run, kInitiate);
  ASSERT_EQ(run.CurrentId(), screen_id::kMatch);
  EXPECT_EQ(currentMatchSettings->arena, kDungeonArena);
  EXPECT_EQ(twoPlayerArenaChoice, 0); // the Two Player panel's own choice was never made
}

// The time control: no clock until one is chosen, chosen on either panel with a click (or the keys,
// see KeyboardMenuTest), remembered in the settings file for both panels, and carried to the match.
TEST(SetupPanelTest, TheClockIsChosenRememberedAndCarriedToTheMatch) {
  CMatchDriver run;
  ASSERT_EQ(run.OpenPanel(banner::kFreePlay), screen_id::kFreePlaySetup);
  run.Frame();
  auto *freePlay = dynamic_cast<CFreePlaySetupScreen *>(run.Game().Manager()->Current());
  ASSERT_NE(freePlay, nullptr);
  EXPECT_EQ(freePlay->clock.Choice(), 0);
  EXPECT_EQ(freePlay->clock.Segments().Segment(0)->pressed, 1);
  Click(run, SPanelPoint{358 + 49 + 25, 41}); // 5+3
  run.Frame();
  EXPECT_EQ(freePlay->clock.Choice(), 1);
  EXPECT_EQ(freePlay->clock.Segments().Segment(0)->pressed, 0);
  EXPECT_EQ(freePlay->clock.Segments().Segment(1)->pressed, 1);
  const std::string settingsFile = run.Game().Engine()->settings->Path();
  EXPECT_NE(ReadTextFile(settingsFile).find("time_control=300+3\n"), std::string::npos);
  EXPECT_TRUE(run.Game().SaveFrame("panel-free-play-clock.png"));

  ASSERT_EQ(run.OpenPanel(banner::kTwoPlayer), screen_id::kTwoPlayerSetup);
  run.Frame();
  auto *twoPlayer = dynamic_cast<CTwoPlayerSetupScreen *>(run.Game().Manager()->Current());
  ASSERT_NE(twoPlayer, nullptr);
  EXPECT_EQ(twoPlayer->clock.Choice(), 1) << "remembered";
  run.Game().Advance(kPastHoldOffMs);
  Click(run, SPanelPoint{190 + 2 * 49 + 25, 216}); // 15+10
  run.Frame();
  EXPECT_EQ(twoPlayer->clock.Choice(), 2);
  EXPECT_NE(ReadTextFile(settingsFile).find("time_control=900+10\n"), std::string::npos);
  EXPECT_TRUE(run.Game().SaveFrame("panel-two-player-clock.png"));
  run.Game().Advance(kPastHoldOffMs);
  Click(run, kPlay);
  ASSERT_EQ(run.CurrentId(), screen_id::kMatch);
  EXPECT_TRUE(currentMatchSettings->timeControl == (STimeControl{900000, 10000}));
  run.Frames(2);
  ASSERT_NE(run.GameScreen(), nullptr);
  EXPECT_TRUE(run.GameScreen()->Endings().Clocks().Clock().Control() == (STimeControl{900000, 10000}));
}

// Both names emptied in the boxes: the match is played by two nameless humans.
TEST(SetupPanelTest, TwoEmptiedNamesAreKeptAsTyped) {
  CMatchDriver run;
  ASSERT_EQ(run.OpenPanel(banner::kTwoPlayer), screen_id::kTwoPlayerSetup);
  for (SPanelPoint box : {kFirstNameBox, kSecondNameBox}) {
    Click(run, box);
    for (int i = 0; i < 8; ++i) {
      run.Game().PressKey(harness::kBackspace);
      run.Game().Advance(200);
    }
  }
  Click(run, kPlay);
  ASSERT_EQ(run.CurrentId(), screen_id::kMatch);
  EXPECT_STREQ(currentMatchSettings->player1Name, "");
  EXPECT_STREQ(currentMatchSettings->player2Name, "");

  run.Frames(2);
  CGameScreen *screen = run.GameScreen();
  ASSERT_NE(screen, nullptr);
  for (const CPlayer *player : {screen->player1.get(), screen->player2.get()}) {
    EXPECT_NE(dynamic_cast<const CHumanPlayer *>(player), nullptr);
    EXPECT_STREQ(player->name, "");
  }
  EXPECT_EQ(screen->ShownMessage(), "'s Turn");
}

// Every Free Play start draws its opponent from the roster and the sides anew; whoever got White
// moves first.
TEST(SetupPanelTest, EachStartDrawsTheOpponentAndTheSidesAnew) {
  CMatchDriver run;
  std::set<std::string> opponents;
  int humanWhite = 0, humanBlack = 0;
  for (int start = 0; start < 8; ++start) {
    SCOPED_TRACE(start);
    run.Game().Advance(1 + 37 * start); // a different tick count for every start
    ASSERT_EQ(run.OpenPanel(banner::kFreePlay), screen_id::kFreePlaySetup);
    Click(run, kDisciple);
    ASSERT_EQ(run.CurrentId(), screen_id::kMatch);
    const std::string opponent = currentMatchSettings->player2Name;
    EXPECT_TRUE(InRoster(opponent.c_str())) << opponent;
    opponents.insert(opponent);

    CGameScreen *screen = run.GameScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->turn, 0);
    const CPlayer &white = *screen->player1;
    const CPlayer &black = *screen->player2;
    EXPECT_EQ(white.side, White);
    EXPECT_EQ(black.side, Black);
    const CPlayer &computer = white.playerType == Human ? black : white;
    EXPECT_STREQ(computer.name, opponent.c_str());
    EXPECT_EQ(computer.playerType, Disciple);
    EXPECT_NE(dynamic_cast<const CComputerPlayer *>(&computer), nullptr);
    (white.playerType == Human ? humanWhite : humanBlack)++;
    if (computer.side == White) {
      // The computer, as White, makes the match's first move on its own.
      for (int i = 0; i < 100 && screen->turn == 0; ++i)
        run.Frame();
      EXPECT_EQ(screen->turn, 1);
    }
    ASSERT_TRUE(run.Leave());
    ASSERT_TRUE(run.ReturnToMenu());
  }
  EXPECT_GT(opponents.size(), 1u);
  EXPECT_GT(humanWhite, 0);
  EXPECT_GT(humanBlack, 0);
}

} // namespace
