// The Load Game panel through the whole game, headless: saves made in a fresh Saves/ folder (by the
// saved-game code, or with the Save button during real matches), the panel opened with its banner
// over the real main menu, its list and Play button clicked with the game's own cursor on the test
// clock; what Play hands over is read from the match record and the screen request before the
// manager switches, and the resumed match from the match screen after.
#include "CMatchDriver.h"
#include "PanelTesting.h"
#include "TestFiles.h"
#include "TestPositions.h"
#include "app/ArtManifest.h"
#include "app/CManagedScreen.h"
#include "app/CScreenManager.h"
#include "match/CGameScreen.h"
#include "match/CMatchSettings.h"
#include "match/CTournamentScreen.h"
#include "platform/WritableFolder.h"
#include "players/CPlayer.h"
#include "rules/CChessBoard.h"
#include "rules/Fen.h"
#include "saves/CSavedGame.h"
#include "scene/CArena.h"
#include "scene/CDungeonArena.h"
#include "scene/CMistMountainArena.h"
#include "scene/CRiverOfLifeArena.h"
#include "screens/CLoadGameScreen.h"
#include "widgets/CIndexBox.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The panel's corner on the display, and the middles of what the player clicks.
constexpr int kPanelX = 150, kPanelY = 20;
constexpr int kRowX = kPanelX + 150;
constexpr int kPlayX = kPanelX + 413, kPlayY = kPanelY + 215;
constexpr int kArrowX = kPanelX + 271, kUpArrowY = kPanelY + 54, kDownArrowY = kPanelY + 215;
// The refusal line's strip along the top of the panel.
constexpr SRect kMessage = CLoadGameScreen::kMessageRect;
// Selecting and scrolling take a new click only 200 ms after the last.
constexpr uint32_t kAfterHoldOffMs = 201;
constexpr uint32_t kBannerHoldOffMs = 301;

int RowY(int row) { return kPanelY + 70 + 31 * row + 15; }

// The running match's save box and Save button on the display.
constexpr int kSaveNameX = 413, kSaveX = 563, kMatchWidgetY = 575;
// Widgets of the set-up panels, relative to the panel's corner.
constexpr int kMapY = 131, kMistMountainX = 111, kDungeonX = 255, kRiverOfLifeX = 399;
constexpr int kSkillY = 215, kInitiateX = 95, kSetupPlayX = 413;

// The side to move has been mated.
const char *const kWhiteMated = "rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3";
const char *const kBlackMated = "r1bqkb1r/pppp1Qpp/2n2n2/4p3/2B1P3/8/PPPP1PPP/RNB1K1NR b KQkq - 0 4";

int32_t SceneOfKind(int32_t arenaKind) {
  return arenaKind == kMistMountainArena || arenaKind == kDungeonArena ? arenaKind : kRiverOfLifeArena;
}

const char *const kStartFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

struct SSaveContents {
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

CSavedGame GameOf(const SSaveContents &save) {
  std::unique_ptr<CChessBoard> board = BoardFromFen(save.fen);
  return CSavedGame::FromMatch(*board, save.white.c_str(), save.whiteType, save.black.c_str(), save.blackType,
                               save.tournament, save.arena, save.turn);
}

void MakeSave(const SSaveContents &save) {
  std::string reason;
  ASSERT_TRUE(GameOf(save).Save(save.name, &reason)) << save.name << ": " << reason;
}

class LoadGameScreenTest : public ::testing::Test {
protected:
  CLoadGameScreen &Panel() {
    auto *panel = dynamic_cast<CLoadGameScreen *>(game.Manager()->Find(screen_id::kLoadGame));
    EXPECT_NE(panel, nullptr);
    return *panel;
  }
  // Lights the Load Game banner and runs the panel's first drawn frame (which selects the top
  // entry). A banner flips at most every 300 ms.
  void Open() {
    game.Advance(kBannerHoldOffMs);
    ASSERT_EQ(run.OpenPanel(banner::kLoadGame), screen_id::kLoadGame);
    game.Frame();
  }
  void Close() {
    game.Advance(kBannerHoldOffMs);
    ASSERT_EQ(run.OpenPanel(banner::kLoadGame), screen_id::kNone);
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
  // Presses Play and runs the engine's half of that frame, in which the panel acts on it: what it
  // hands over can be looked at before FinishFrame lets the manager switch screens.
  void PressPlayBeforeSwitch() {
    game.MoveCursorTo(kPlayX, kPlayY);
    game.HoldButton();
    game.EngineFrame();
    game.ReleaseButton();
  }
  void FinishFrame() {
    game.ManagerUpdate();
    game.Advance(kAfterHoldOffMs);
  }
  void PressPlay() {
    PressPlayBeforeSwitch();
    FinishFrame();
  }
  // Starts a match from a set-up panel, as the player does: its banner, a map, then the button that
  // starts it (on the row of the skill buttons).
  void StartMatchFrom(banner::SPoint panel, int mapX, int startX) {
    game.Advance(kBannerHoldOffMs);
    ASSERT_NE(run.OpenPanel(panel), screen_id::kNone);
    run.ClickOnPanel(mapX, kMapY);
    run.ClickOnPanel(startX, kSkillY);
    ASSERT_EQ(run.CurrentId(), screen_id::kMatch);
  }
  // Leaves the running match and comes back to the plain menu (after a tournament's defeat picture).
  void LeaveToMenu() {
    ASSERT_TRUE(run.Leave());
    if (run.TournamentScreen()) {
      run.Frame();
      game.Advance(CTournamentScreen::kEndingMs + 1);
      run.Frame();
    }
    ASSERT_TRUE(run.ReturnToMenu());
  }
  // The running match is the saved game as its file holds it: the board, the side to move, the two
  // players and the scene.
  void ExpectResumedAsSaved(const std::string &name) {
    CSavedGame saved;
    ASSERT_TRUE(CSavedGame::Load(name, saved)) << name;
    const CGameScreen *screen = run.GameScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->board && screen->player1 && screen->player2);
    EXPECT_EQ(screen->turn, saved.turn);
    EXPECT_STREQ(screen->player1->name, saved.whiteName);
    EXPECT_EQ(screen->player1->playerType, saved.whiteType);
    EXPECT_STREQ(screen->player2->name, saved.blackName);
    EXPECT_EQ(screen->player2->playerType, saved.blackType);
    EXPECT_EQ(SceneOf(screen), SceneOfKind(saved.arenaKind));
    CChessBoard board;
    saved.PlaceOnto(board);
    const Side toMove = saved.turn == 0 ? White : Black;
    EXPECT_EQ(ToFen(*screen->board, toMove), ToFen(board, toMove));
  }
  // Types the name into the running match's save box and presses Save; frames run until the saves
  // list holds one name more. False when it does not.
  bool SaveRunningMatchAs(const std::string &name) {
    const size_t before = CSavedGame::ReadSavesList().size();
    run.ClickAt(kSaveNameX, kMatchWidgetY);
    game.Advance(kAfterHoldOffMs);
    for (size_t i = 0; i < std::strlen(CGameScreen::kInitialSaveName); ++i) {
      game.PressKey(harness::kBackspace);
      game.Advance(kAfterHoldOffMs);
    }
    game.TypeText(name);
    if (!run.GameScreen() || name != run.GameScreen()->saveNameBox->text) return false;
    run.ClickAt(kSaveX, kMatchWidgetY);
    for (int i = 0; i < 50 && CSavedGame::ReadSavesList().size() == before; ++i)
      run.Frame();
    return CSavedGame::ReadSavesList().size() == before + 1;
  }
  int MessagePixels() {
    return YellowPixels(game, kPanelX + kMessage.left, kPanelY + kMessage.top, kPanelX + kMessage.right,
                        kPanelY + kMessage.bottom);
  }

  CMatchDriver run;
  CGameHarness &game = run.Game();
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

  PressPlayBeforeSwitch();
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
  EXPECT_EQ(Panel().playButton->pressed, 0);

  FinishFrame();
  ASSERT_EQ(run.CurrentId(), screen_id::kMatch);
  ExpectResumedAsSaved("C");
}

TEST_F(LoadGameScreenTest, NameSavedTwiceIsListedTwiceAndBothEntriesResumeTheSameFile) {
  MakeSave({"Twice", "First", 0, "Oro", 1});
  MakeSave({"Other"});
  MakeSave({"Twice", "Second", 0, "Yovn", 3, 0, 2, 1, "4k3/8/8/8/8/8/4P3/4K3 b - - 0 1"});
  for (int row : {0, 2}) {
    SCOPED_TRACE(row);
    Open();
    ASSERT_EQ(Listed(), "Twice Other Twice");
    ClickRow(row);
    PressPlayBeforeSwitch();
    ASSERT_NE(currentMatchSettings, nullptr);
    EXPECT_STREQ(currentMatchSettings->saveName, "Twice");
    EXPECT_STREQ(currentMatchSettings->player1Name, "Second");
    FinishFrame();
    ASSERT_EQ(run.CurrentId(), screen_id::kMatch);
    ExpectResumedAsSaved("Twice");
    LeaveToMenu();
  }
}

TEST_F(LoadGameScreenTest, TournamentSaveResumesTheTournamentAtItsStageAnyOtherTheMatchHost) {
  struct SCase {
    uint8_t tournament;
    int32_t arena;
    int32_t screen;
  };
  const SCase cases[] = {{1, kMistMountainArena, screen_id::kTournamentMatch},
                         {1, kDungeonArena, screen_id::kTournamentMatch},
                         {1, kRiverOfLifeArena, screen_id::kTournamentMatch},
                         {0, kDungeonArena, screen_id::kMatch},
                         {0, 7, screen_id::kMatch}};
  int n = 0;
  for (const SCase &c : cases) {
    SCOPED_TRACE(std::to_string(c.tournament) + " on " + std::to_string(c.arena));
    const std::string name = "Stage" + std::to_string(++n);
    MakeSave({name, "Wenna", 0, "Oro", 2, c.tournament, c.arena});
    Open();
    ASSERT_EQ(Selected(), name);
    PressPlayBeforeSwitch();
    ASSERT_NE(currentMatchSettings, nullptr);
    EXPECT_EQ(currentMatchSettings->isTournament, c.tournament);
    EXPECT_EQ(currentMatchSettings->ladderStage, c.arena);
    EXPECT_EQ(Panel().GetNext(), c.screen);
    FinishFrame();
    ASSERT_EQ(run.CurrentId(), c.screen);
    if (c.tournament == 1) {
      EXPECT_EQ(run.TournamentScreen()->stage, c.arena);
    }
    ExpectResumedAsSaved(name);
    LeaveToMenu();
  }
}

TEST_F(LoadGameScreenTest, ListIsReadAfreshOnEveryVisit) {
  MakeSave({"Early"});
  Open();
  EXPECT_EQ(Listed(), "Early");
  Close();
  MakeSave({"Later"});
  Open();
  EXPECT_EQ(Listed(), "Later Early");
  EXPECT_EQ(Selected(), "Later");
}

// --- Saves made in real matches ----------------------------------------------------------------

// Three matches saved with the Save button, A, B and C: the panel lists them newest first with C
// selected, and each entry resumes its match on its board, with its side to move and its players.
TEST_F(LoadGameScreenTest, GamesSavedDuringMatchesResumeOnTheirBoardWithTheirSideToMove) {
  // A: Two Player on the Dungeon, saved before any move.
  StartMatchFrom(banner::kTwoPlayer, kDungeonX, kSetupPlayX);
  run.Frame();
  ASSERT_TRUE(SaveRunningMatchAs("A"));
  LeaveToMenu();

  // B: Two Player on Mist Mountain, saved with Black to move.
  StartMatchFrom(banner::kTwoPlayer, kMistMountainX, kSetupPlayX);
  ASSERT_TRUE(run.Move("e2", "e4"));
  ASSERT_TRUE(SaveRunningMatchAs("B"));
  LeaveToMenu();

  // C: Free Play against the computer on River Of Life.
  StartMatchFrom(banner::kFreePlay, kRiverOfLifeX, kInitiateX);
  run.Frames(5);
  ASSERT_TRUE(SaveRunningMatchAs("C"));
  LeaveToMenu();

  CSavedGame a, b, c;
  ASSERT_TRUE(CSavedGame::Load("A", a) && CSavedGame::Load("B", b) && CSavedGame::Load("C", c));
  EXPECT_EQ(a.arenaKind, kDungeonArena);
  EXPECT_EQ(a.turn, 0);
  EXPECT_EQ(b.arenaKind, kMistMountainArena);
  EXPECT_EQ(b.turn, 1);
  EXPECT_EQ(c.arenaKind, kRiverOfLifeArena);
  EXPECT_EQ(c.whiteType + c.blackType, Initiate) << "a human and the computer at Initiate";

  for (const char *name : {"C", "B", "A"}) {
    SCOPED_TRACE(name);
    const int row = 'C' - name[0];
    Open();
    ASSERT_EQ(Listed(), "C B A");
    if (row == 0)
      EXPECT_EQ(Selected(), "C");
    else
      ClickRow(row);
    PressPlay();
    ASSERT_EQ(run.CurrentId(), screen_id::kMatch);
    ExpectResumedAsSaved(name);
    LeaveToMenu();
  }
}

// A tournament saved in its second stage goes on as the second stage on the Dungeon.
TEST_F(LoadGameScreenTest, TournamentSavedInItsSecondStageResumesThere) {
  ASSERT_EQ(run.OpenPanel(banner::kTournament), screen_id::kTournamentSetup);
  run.ClickOnPanel(kInitiateX, kSkillY);
  ASSERT_EQ(run.CurrentId(), screen_id::kTournamentMatch);
  run.Frame();
  // Stage 1 won at once: the computer's side mated, then Leave.
  ASSERT_NE(run.GameScreen(), nullptr);
  const bool humanWhite = run.GameScreen()->player1->playerType == Human;
  ASSERT_TRUE(run.SetPosition(humanWhite ? kBlackMated : kWhiteMated));
  run.Frame();
  ASSERT_TRUE(run.Leave());
  run.Frame();
  ASSERT_EQ(run.TournamentScreen()->stage, kDungeonArena);
  ASSERT_TRUE(SaveRunningMatchAs("Cup"));
  LeaveToMenu();

  Open();
  ASSERT_EQ(Selected(), "Cup");
  PressPlay();
  ASSERT_EQ(run.CurrentId(), screen_id::kTournamentMatch);
  EXPECT_EQ(run.TournamentScreen()->stage, kDungeonArena);
  ExpectResumedAsSaved("Cup");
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
    Close();
    fs::remove_all("Saves/" + name);
  }

  // After all that, the good save still plays.
  const std::string list = "Good\r\n";
  WriteBytes(CSavedGame::kSavesListPath, std::vector<uint8_t>(list.begin(), list.end()));
  Open();
  ASSERT_EQ(Selected(), "Good");
  PressPlay();
  ASSERT_EQ(run.CurrentId(), screen_id::kMatch);
  ExpectResumedAsSaved("Good");
}

TEST_F(LoadGameScreenTest, InstalledGameTellsADamagedSaveFromAMissingOne) {
  // Installed, the game reads its art in the working folder and keeps its saves in the user's folder.
  fs::create_directories("User/Saves");
  struct SBackToTheWorkingFolder {
    ~SBackToTheWorkingFolder() { ResetWritableFolderForTests(); }
  } backAfterwards;
  SetWritableFolder("User");
  WriteBytes("User/Saves/Damaged", {1, 2, 3});
  const std::string list = "Gone\r\nDamaged\r\n";
  WriteBytes("User/" + std::string(CSavedGame::kSavesListPath),
             std::vector<uint8_t>(list.begin(), list.end()));
  Open();
  ASSERT_EQ(Listed(), "Damaged Gone");
  PressPlay();
  EXPECT_EQ(Panel().ShownMessage(), CLoadGameScreen::kCannotLoadMessage);
  ClickRow(1);
  PressPlay();
  EXPECT_EQ(Panel().ShownMessage(), CLoadGameScreen::kMissingMessage);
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
    Close();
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
  PressPlayBeforeSwitch();
  EXPECT_EQ(game.Audio().PlayCount(art::kSoundClick.path), clicks + 6);
  ASSERT_NE(currentMatchSettings, nullptr);
  EXPECT_STREQ(currentMatchSettings->saveName, "Game5");
  FinishFrame();
  ASSERT_EQ(run.CurrentId(), screen_id::kMatch);
  ExpectResumedAsSaved("Game5");
}

} // namespace
