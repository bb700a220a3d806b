// Matches started the way a player starts them, for tests: the whole game headless (CGameHarness,
// the game's own screens) as a fresh run of the program, past the title, driven by clicks on the
// main menu's banners, the set-up panels' widgets and the game screen's Leave button.
//
//   CMatchDriver run;
//   run.OpenPanel(banner::kFreePlay);          // the Free Play panel over the menu
//   run.ClickOnPanel(kInitiateButton);         // starts the match (screen 6)
//   run.GameScreen()->turn ...                 // the match being played
//   run.Leave(); run.ReturnToMenu();           // back at the menu, nothing current
#pragma once

#include "CGameHarness.h"

#include <cstdint>
#include <memory>
#include <string>

class CGameScreen;
class CMatchScreen;
class CTournamentScreen;

// Middles of the main menu's banners on the display.
namespace banner {
struct SPoint {
  int x, y;
};
constexpr SPoint kTournament{170, 377};
constexpr SPoint kFreePlay{390, 377};
constexpr SPoint kTwoPlayer{610, 377};
constexpr SPoint kLoadGame{205, 524};
constexpr SPoint kOptions{420, 524};
} // namespace banner

// The scene a match is drawn on, as an arena kind (0 without a screen or arena).
int32_t SceneOf(const CGameScreen *screen);

class CMatchDriver {
public:
  static constexpr uint32_t kFrameMs = 16;

  // Puts every program-wide value back to its state at program start, opens the game and gets past
  // the title sequence to the plain menu.
  explicit CMatchDriver(uint32_t startTick = 1000);
  ~CMatchDriver();

  CGameHarness &Game() { return *game; }

  // One frame, then the clock moves on by kFrameMs.
  void Frame();
  void Frames(int count);
  // One frame with the left button held at (x, y) on the display, then the clock moves on.
  void ClickAt(int x, int y);
  // The same at a point given relative to the set-up panels' corner (150, 20).
  void ClickOnPanel(int x, int y);

  // Clicks the banner (once its hold-off from an earlier click has run out) and runs the frame in
  // which the manager opens its panel. The id of the
  // screen that is current afterwards (0 when none).
  int32_t OpenPanel(banner::SPoint at);
  int32_t CurrentId() const;

  // The match screen or tournament screen while current, else null.
  CMatchScreen *MatchScreen() const;
  CTournamentScreen *TournamentScreen() const;
  // The game screen of the current match or tournament stage, or null.
  CGameScreen *GameScreen() const;

  // Puts the position (FEN) on the running game screen's board, with its side to move.
  bool SetPosition(const std::string &fen);
  // One frame with the left button on the middle of the square ("e2") of the running match.
  bool ClickSquare(const std::string &square);
  // The human to move moves from one square to another by two clicks; frames run until the turn
  // has passed. False when the move is not taken.
  bool Move(const std::string &from, const std::string &to, int limit = 200);
  // Presses Leave on the running game screen and runs frames until it has been seen (the match
  // screen acts on it in the same frame). False when it never is.
  bool Leave(int limit = 50);
  // Runs frames until the menu is back with nothing current over it. False when it is not within
  // `limit` frames.
  bool ReturnToMenu(int limit = 10);

private:
  std::unique_ptr<CGameHarness> game;
};
