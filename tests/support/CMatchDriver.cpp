/*
 * Drives matches through a CGameHarness of the game's own screens. The constructor first clears
 * the program-wide state of the turn banner, step animators, arena sound timers, map choices,
 * tournament endings and saved match settings, then builds the harness and skips the title. Each
 * Frame and each click is followed by a kFrameMs clock advance. The game screen is found through
 * whichever match or tournament screen is current, and moves are made by clicking squares, then
 * running frames until the turn changes or a limit runs out.
 */
#include "CMatchDriver.h"

#include "GameStart.h"

#include "app/CScreenManager.h"
#include "match/CGameScreen.h"
#include "match/CMatchScreen.h"
#include "match/CMatchSettings.h"
#include "match/CTournamentScreen.h"
#include "rules/CChessBoard.h"
#include "rules/CStepAnimator.h"
#include "rules/Fen.h"
#include "scene/CArena.h"
#include "scene/CDungeonArena.h"
#include "scene/CMistMountainArena.h"
#include "scene/CRiverOfLifeArena.h"
#include "screens/CSetupPanel.h"
#include "widgets/CToggleButton.h"

#include <typeinfo>

namespace {

// The game screen's Leave button, on the display.
constexpr int kLeaveX = 715, kLeaveY = 575;

} // namespace

// Compares exact dynamic types, so a class derived from one of these arenas yields 0, as do a null
// screen and a missing arena.
int32_t SceneOf(const CGameScreen *screen) {
  if (!screen || !screen->arena) return 0;
  const CArena &arena = *screen->arena;
  if (typeid(arena) == typeid(CMistMountainArena)) return kMistMountainArena;
  if (typeid(arena) == typeid(CDungeonArena)) return kDungeonArena;
  if (typeid(arena) == typeid(CRiverOfLifeArena)) return kRiverOfLifeArena;
  return 0;
}

CMatchDriver::CMatchDriver(uint32_t startTick) {
  CGameScreen::ResetProgramWideTurnBannerForTests();
  CStepAnimator::ResetAll();
  CArena::ResetProgramWideSoundTimersForTests();
  CSetupPanel::ResetProgramWideMapChoicesForTests();
  CTournamentScreen::ResetProgramWideEndingTimersForTests();
  DeleteCurrentMatchSettings();
  // The resets run before the harness exists, so its first frames see none of the previous test's
  // values.
  game = std::make_unique<CGameHarness>(nullptr, startTick);
  SkipTitle(*game);
  // SkipTitle is followed by one frame's worth of time, so the next frame runs at a later tick
  // than the last one of the title.
  game->Advance(kFrameMs);
}

CMatchDriver::~CMatchDriver() {
  // The harness is destroyed first; only after that are the saved match settings deleted.
  game.reset();
  DeleteCurrentMatchSettings();
}

void CMatchDriver::Frame() {
  game->Frame();
  game->Advance(kFrameMs);
}

void CMatchDriver::Frames(int count) {
  for (int i = 0; i < count; ++i)
    Frame();
}

void CMatchDriver::ClickAt(int x, int y) {
  game->Click(x, y);
  game->Advance(kFrameMs);
}

// Panel coordinates are relative to (150, 20) on the display: (10, 5) clicks at (160, 25).
void CMatchDriver::ClickOnPanel(int x, int y) { ClickAt(150 + x, 20 + y); }

int32_t CMatchDriver::OpenPanel(banner::SPoint at) {
  // A banner flips at most once in its hold-off: give it the time a player's hand takes.
  game->Advance(CToggleButton::kHoldOffMs);
  ClickAt(at.x, at.y);
  return CurrentId();
}

int32_t CMatchDriver::CurrentId() const { return game->Manager() ? game->Manager()->CurrentId() : 0; }

CMatchScreen *CMatchDriver::MatchScreen() const {
  return game->Manager() ? dynamic_cast<CMatchScreen *>(game->Manager()->Current()) : nullptr;
}

CTournamentScreen *CMatchDriver::TournamentScreen() const {
  return game->Manager() ? dynamic_cast<CTournamentScreen *>(game->Manager()->Current()) : nullptr;
}

CGameScreen *CMatchDriver::GameScreen() const {
  if (CMatchScreen *match = MatchScreen()) return match->gameScreen.get();
  if (CTournamentScreen *tournament = TournamentScreen()) return tournament->gameScreen.get();
  return nullptr;
}

bool CMatchDriver::SetPosition(const std::string &fen) {
  CGameScreen *screen = GameScreen();
  if (!screen || !screen->board) return false;
  Side toMove = White;
  if (!ParseFen(fen, *screen->board, toMove)) return false;
  // The board's turn is 0 for White and 1 for Black.
  screen->turn = toMove == White ? 0 : 1;
  return true;
}

bool CMatchDriver::ClickSquare(const std::string &square) {
  CGameScreen *screen = GameScreen();
  FenSquare at{kNoSquare, kNoSquare};
  if (!screen || !screen->board || !ParseSquareName(square, at)) return false;
  const CBoardSquare &where = screen->board->Square(at.row, at.column);
  // Each click lands 48 right and 22 down from the square's screen position.
  ClickAt(static_cast<int>(where.screenX) + 48, static_cast<int>(where.screenY) + 22);
  return true;
}

bool CMatchDriver::Move(const std::string &from, const std::string &to, int limit) {
  CGameScreen *screen = GameScreen();
  if (!screen) return false;
  // While the turn banner is pending, the wait uses up to `limit` frames. A second wait of up to
  // `limit` frames follows the clicks, so a move can take up to twice `limit` frames.
  for (int i = 0; i < limit && CGameScreen::turnBannerPending; ++i)
    Frame();
  const uint8_t before = screen->turn;
  if (!ClickSquare(from) || !ClickSquare(to)) return false;
  for (int i = 0; i < limit && GameScreen() == screen && screen->turn == before; ++i)
    Frame();
  // Success requires the same game screen still in place with its turn changed; a screen that
  // ended counts as failure.
  return GameScreen() == screen && screen->turn != before;
}

bool CMatchDriver::Leave(int limit) {
  CGameScreen *screen = GameScreen();
  if (!screen) return false;
  ClickAt(kLeaveX, kLeaveY);
  // The match screen ends the game screen in the frame that sees Leave, so it is gone by then.
  for (int i = 0; i < limit && GameScreen() == screen; ++i)
    Frame();
  return GameScreen() != screen;
}

bool CMatchDriver::ReturnToMenu(int limit) {
  for (int i = 0; i < limit; ++i) {
    CScreenManager *manager = game->Manager();
    // A manager that has a main menu and a current id of 0 counts as being back at the menu. The
    // check runs before each frame, so no frame runs if the game is already there, and it runs
    // once more after the last frame.
    if (manager && manager->MainMenu() && manager->CurrentId() == 0) return true;
    Frame();
  }
  CScreenManager *manager = game->Manager();
  return manager && manager->MainMenu() && manager->CurrentId() == 0;
}
