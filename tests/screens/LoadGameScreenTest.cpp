// The Load Game panel through the whole game, headless: saves made in a fresh Saves/ folder, the
// panel opened over the real main menu, its list and Play button clicked with the game's own cursor
// on the test clock, and what Play hands over read from the match record and the screen request.
#include "CGameHarness.h"
#include "GameStart.h"
#include "PanelTesting.h"
#include "TestFiles.h"
#include "TestPositions.h"
#include "app/ArtManifest.h"
#include "app/CScreenManager.h"
#include "match/CMatchSettings.h"
#include "match/CSavedGame.h"
#include "rules/CChessBoard.h"
#include "screens/CLoadGameScreen.h"
#include "widgets/CIndexBox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The panel's corner on the display, and the middles of what the player clicks.
constexpr int kPanelX = 150, kPanelY = 20;
constexpr int kRowX = kPanelX + 150;
constexpr int kPlayX = kPanelX + 413, kPlayY = kPanelY + 215;
constexpr int kArrowX = kPanelX + 271, kUpArrowY = kPanelY + 54, kDownArrowY = kPanelY + 215;
// The refusal line's strip along the top of the panel.
constexpr int kMessageLeft = kPanelX + 32, kMessageTop = kPanelY + 8, kMessageRight = kPanelX + 505,
              kMessageBottom = kPanelY + 38;
// Selecting and scrolling take a new click only 200 ms after the last.
constexpr uint32_t kAfterHoldOffMs = 201;

int RowY(int row) { return kPanelY + 70 + 31 * row + 15; }

const char *const kStartFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

struct SSaveSpec {
  std::string name;
  std::string white = "Wenna";
  int32_t whiteType = 0;
  std::string black = "Oro";
  int32_t blackType = 2;
  uint8_t tournament = 0;
  int32_t arena = 1;
  uint8_t turn = 0;
  std::string fen = kStartFen;
};

CSavedGame GameOf(const SSaveSpec &spec) {
  std::unique_ptr<CChessBoard> board = BoardFromFen(spec.fen);
  return CSavedGame::FromMatch(*board, spec.white.c_str(), spec.whiteType, spec.black.c_str(), spec.blackType,
                               spec.tournament, spec.arena, spec.turn);
}

void MakeSave(const SSaveSpec &spec) {
  std::string reason;
  ASSERT_TRUE(GameOf(spec).Save(spec.name, &reason)) << spec.name << ": " << reason;
}

class LoadGameScreenTest : public ::testing::Test {
protected:
  LoadGameScreenTest() { EXPECT_TRUE(SkipTitle(game)); }
  ~LoadGameScreenTest() override { DeleteCurrentMatchSettings(); }

  CLoadGameScreen &Panel() {
    auto *panel = dynamic_cast<CLoadGameScreen *>(game.Manager()->Find(screen_id::kLoadGame));
    EXPECT_NE(panel, nullptr);
    return *panel;
  }
  // Opens the panel and runs its first drawn frame (which selects the top entry).
  void Open() {
    OpenPanel(game, screen_id::kLoadGame);
    ASSERT_EQ(game.Manager()->CurrentId(), screen_id::kLoadGame);
    game.Frame();
  }
  void Reopen() {
    ClosePanel(game);
    Open();
  }
  // The names in the box from the top, separated by spaces.
  std::string Listed() {
    std::string names;
    if (!Panel().savesList) return "no box";
    for (const auto &item : Panel().savesList->items)
      names += (names.empty() ? "" : " ") + std::string(item->name);
    return names;
  }
  std::string Selected() {
    const CIndexBoxItem *item = Panel().savesList ? Panel().savesList->GetSelectedItem() : nullptr;
    return item ? item->name : "(none)";
  }
  // One frame with the button held there, then the clock moves past the widgets' hold-offs.
  void ClickAt(int x, int y) {
    game.Click(x, y);
    game.Advance(kAfterHoldOffMs);
  }
  void ClickRow(int row) { ClickAt(kRowX, RowY(row)); }
  // Presses Play; the panel acts on it in the same frame and the manager switches after it.
  void PressPlay() { ClickAt(kPlayX, kPlayY); }
  int MessagePixels() { return YellowPixels(game, kMessageLeft, kMessageTop, kMessageRight, kMessageBottom); }

  CGameHarness game;
};

// --- Listing and resuming ----------------------------------------------------------------------

TEST_F(LoadGameScreenTest, ListsSavesNewestFirstAndPlayResumesTheTopOneWithoutAClick) {
  MakeSave({"A"});
  MakeSave({"B", "Maud", 0, "Brask", 1, 0, 3, 0});
  MakeSave({"C", "Sir Oswin", 3, "Kettle", 0, 0, 2, 1, "4k3/8/8/8/8/8/4P3/4K3 b - - 0 1"});
  Open();
  EXPECT_EQ(Listed(), "C B A");
  EXPECT_EQ(Selected(), "C");
  EXPECT_EQ(Panel().ShownMessage(), "");

  PressPlay();
  ASSERT_NE(currentMatchSettings, nullptr);
  const CMatchSettings &record = *currentMatchSettings;
  EXPECT_EQ(record.loadFromSave, 1);
  EXPECT_STREQ(record.saveName, "C");
  EXPECT_EQ(record.isTournament, 0);
  EXPECT_STREQ(record.player1Name, "Sir Oswin");
  EXPECT_EQ(record.player1Skill, 3);
  EXPECT_STREQ(record.player2Name, "Kettle");
  EXPECT_EQ(record.player2Skill, 0);
  EXPECT_EQ(record.ladderStage, 2);
  EXPECT_EQ(Panel().GetNext(), screen_id::kMatch);
  EXPECT_EQ(Panel().playButton, nullptr) << "the panel should have been released for the match";
}

TEST_F(LoadGameScreenTest, NameSavedTwiceIsListedTwiceAndBothEntriesResumeTheSameFile) {
  MakeSave({"Twice", "First", 0, "Oro", 1});
  MakeSave({"Other"});
  MakeSave({"Twice", "Second", 0, "Yovn", 3});
  for (int row : {0, 2}) {
    SCOPED_TRACE(row);
    DeleteCurrentMatchSettings();
    Open();
    ASSERT_EQ(Listed(), "Twice Other Twice");
    ClickRow(row);
    PressPlay();
    ASSERT_NE(currentMatchSettings, nullptr);
    EXPECT_STREQ(currentMatchSettings->saveName, "Twice");
    EXPECT_STREQ(currentMatchSettings->player1Name, "Second");
    EXPECT_STREQ(currentMatchSettings->player2Name, "Yovn");
    EXPECT_EQ(currentMatchSettings->player2Skill, 3);
  }
}

TEST_F(LoadGameScreenTest, TournamentSaveRequestsTheTournamentAtItsStageAnyOtherTheMatchHost) {
  struct SCase {
    uint8_t tournament;
    int32_t arena;
    int32_t screen;
  };
  const SCase cases[] = {{1, 1, screen_id::kTournamentMatch},
                         {1, 2, screen_id::kTournamentMatch},
                         {1, 3, screen_id::kTournamentMatch},
                         {0, 2, screen_id::kMatch},
                         {0, 7, screen_id::kMatch}};
  int n = 0;
  for (const SCase &c : cases) {
    SCOPED_TRACE(std::to_string(c.tournament) + " on " + std::to_string(c.arena));
    DeleteCurrentMatchSettings();
    const std::string name = "Stage" + std::to_string(++n);
    MakeSave({name, "Wenna", 0, "Oro", 2, c.tournament, c.arena});
    Open();
    ASSERT_EQ(Selected(), name);
    PressPlay();
    ASSERT_NE(currentMatchSettings, nullptr);
    EXPECT_EQ(currentMatchSettings->isTournament, c.tournament);
    EXPECT_EQ(currentMatchSettings->ladderStage, c.arena);
    EXPECT_EQ(Panel().GetNext(), c.screen);
  }
}

TEST_F(LoadGameScreenTest, ListIsReadAfreshOnEveryVisit) {
  MakeSave({"Early"});
  Open();
  EXPECT_EQ(Listed(), "Early");
  ClosePanel(game);
  MakeSave({"Later"});
  Open();
  EXPECT_EQ(Listed(), "Later Early");
  EXPECT_EQ(Selected(), "Later");
}

// --- Bad saves and lists -----------------------------------------------------------------------

// A save that cannot be loaded starts nothing: the panel says so, Saves/ stays byte for byte as it
// was, no record is handed over; choosing another entry clears the message and a good save plays.
TEST_F(LoadGameScreenTest, RefusedSaveShowsWhyStartsNothingAndChangesNothing) {
  MakeSave({"Good", "Wenna", 0, "Oro", 1});
  const std::vector<uint8_t> good = GameOf({"x"}).ToBytes();
  std::vector<uint8_t> badType = good;
  badType[32] = 9;
  struct SCase {
    const char *what;
    std::function<void(const std::string &)> make; // makes Saves/<name>
    const char *message;
  };
  const SCase cases[] = {
      {"shorter than the fixed part",
       [&](const std::string &path) {
         WriteBytes(path, std::vector<uint8_t>(good.begin(), good.begin() + 77));
       },
       CLoadGameScreen::kCannotLoadMessage},
      {"a bad player type", [&](const std::string &path) { WriteBytes(path, badType); },
       CLoadGameScreen::kCannotLoadMessage},
      {"no king",
       [](const std::string &path) {
         WriteBytes(path,
                    GameOf({"x", "Wenna", 0, "Oro", 1, 0, 1, 0, "8/8/8/3q4/8/8/8/4K3 w - - 0 1"}).ToBytes());
       },
       CLoadGameScreen::kCannotLoadMessage},
      {"a listed name with no file", [](const std::string &) {}, CLoadGameScreen::kMissingMessage},
      {"a folder named like a save", [](const std::string &path) { fs::create_directory(path); },
       CLoadGameScreen::kCannotLoadMessage},
  };
  int n = 0;
  for (const SCase &c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = "Bad" + std::to_string(++n);
    c.make("Saves/" + name);
    const std::string list = "Good\r\n" + name + "\r\n";
    WriteBytes(CSavedGame::kSavesListPath, std::vector<uint8_t>(list.begin(), list.end()));
    Open();
    ASSERT_EQ(Selected(), name);
    const std::string before = FolderListing("Saves");
    const int clicks = game.Audio().PlayCount(art::kSoundClick.path);

    PressPlay();
    EXPECT_EQ(Panel().ShownMessage(), c.message);
    EXPECT_GT(MessagePixels(), 100) << "the message is drawn in the game's yellow";
    EXPECT_EQ(game.Audio().PlayCount(art::kSoundClick.path), clicks + 1);
    EXPECT_EQ(Panel().playButton->pressed, 0);
    game.Frame();
    EXPECT_EQ(game.Manager()->CurrentId(), screen_id::kLoadGame);
    EXPECT_EQ(Panel().GetNext(), 0);
    EXPECT_EQ(currentMatchSettings, nullptr);
    EXPECT_GT(MessagePixels(), 100) << "the message stays";
    if (n == 1) game.SaveFrame("load-panel-refused.png");

    // Play again on the same entry: still refused, still said.
    PressPlay();
    EXPECT_EQ(Panel().ShownMessage(), c.message);
    EXPECT_EQ(FolderListing("Saves"), before);

    // Another entry chosen: the message goes.
    ClickRow(1);
    EXPECT_EQ(Selected(), "Good");
    EXPECT_EQ(Panel().ShownMessage(), "");
    game.Frame();
    EXPECT_EQ(MessagePixels(), 0);
    EXPECT_EQ(FolderListing("Saves"), before);
    ClosePanel(game);
    fs::remove_all("Saves/" + name);
  }

  // After all that, the good save still plays.
  const std::string list = "Good\r\n";
  WriteBytes(CSavedGame::kSavesListPath, std::vector<uint8_t>(list.begin(), list.end()));
  Open();
  ASSERT_EQ(Selected(), "Good");
  PressPlay();
  ASSERT_NE(currentMatchSettings, nullptr);
  EXPECT_STREQ(currentMatchSettings->saveName, "Good");
  EXPECT_EQ(Panel().GetNext(), screen_id::kMatch);
}

TEST_F(LoadGameScreenTest, HandEditedListShowsOnlySaveNames) {
  // A valid save beside the folder, reachable as "../x": it must not be listed.
  WriteBytes("x", GameOf({"x"}).ToBytes());
  std::string list = "Alpha\r\n\r\n\nBeta\nGamma\r";
  list += std::string(40, 'L') + "\r\n";
  list += "Fourteen14Char\r\nFifteen15Chars1\r\n../x\r\nSp ace\r\n";
  list += std::string("\x00\xff\x01Q\r\n", 6);
  list += "Delta"; // no line break at the end
  WriteBytes(CSavedGame::kSavesListPath, std::vector<uint8_t>(list.begin(), list.end()));
  const std::string before = FolderListing(".", false) + FolderListing("Saves");

  Open();
  EXPECT_EQ(Listed(), "Delta Fourteen14Char Gamma Beta Alpha");
  EXPECT_EQ(Selected(), "Delta");
  PressPlay();
  EXPECT_EQ(Panel().ShownMessage(), CLoadGameScreen::kMissingMessage);
  EXPECT_EQ(currentMatchSettings, nullptr);
  EXPECT_EQ(FolderListing(".", false) + FolderListing("Saves"), before);
}

TEST_F(LoadGameScreenTest, MissingSavesFolderOrListShowsAnEmptyBoxAndCreatesNothing) {
  for (bool folderToo : {false, true}) {
    SCOPED_TRACE(folderToo ? "no Saves folder" : "no saves list");
    if (folderToo) fs::remove_all("Saves");
    const std::string before = FolderListing(".", false);
    Open();
    EXPECT_EQ(Listed(), "");
    EXPECT_EQ(Selected(), "(none)");
    PressPlay();
    EXPECT_EQ(Panel().playButton->pressed, 0);
    EXPECT_EQ(Panel().ShownMessage(), "");
    game.Frame();
    EXPECT_EQ(game.Manager()->CurrentId(), screen_id::kLoadGame);
    EXPECT_EQ(currentMatchSettings, nullptr);
    ClosePanel(game);
    EXPECT_EQ(FolderListing(".", false), before);
  }
}

// --- The box -----------------------------------------------------------------------------------

TEST_F(LoadGameScreenTest, LongListScrollsSelectsAndPlaysTheChosenEntry) {
  for (int i = 1; i <= 9; ++i)
    MakeSave({"Game" + std::to_string(i), "Player" + std::to_string(i)});
  Open();
  EXPECT_EQ(Listed(), "Game9 Game8 Game7 Game6 Game5 Game4 Game3 Game2 Game1");
  const int clicks = game.Audio().PlayCount(art::kSoundClick.path);

  // Three steps down: each scrolls one entry and is heard; the selection stays where it was.
  for (int i = 0; i < 3; ++i)
    ClickAt(kArrowX, kDownArrowY);
  EXPECT_EQ(game.Audio().PlayCount(art::kSoundClick.path), clicks + 3);
  EXPECT_STREQ(Panel().savesList->firstVisible->name, "Game6");
  EXPECT_EQ(Selected(), "Game9");

  // The second row now holds Game5.
  ClickRow(1);
  EXPECT_EQ(Selected(), "Game5");
  EXPECT_EQ(game.Audio().PlayCount(art::kSoundClick.path), clicks + 4);
  game.Frame();
  game.SaveFrame("load-panel-scrolled.png");

  // One step back up, then Play resumes the entry chosen, whether in view or not.
  ClickAt(kArrowX, kUpArrowY);
  EXPECT_STREQ(Panel().savesList->firstVisible->name, "Game7");
  PressPlay();
  EXPECT_EQ(game.Audio().PlayCount(art::kSoundClick.path), clicks + 6);
  ASSERT_NE(currentMatchSettings, nullptr);
  EXPECT_STREQ(currentMatchSettings->saveName, "Game5");
  EXPECT_STREQ(currentMatchSettings->player1Name, "Player5");
}

} // namespace
