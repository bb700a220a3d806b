// The main menu, the screen under everything outside a match (layer 5, the whole display): its
// background and logo, a drum roll, and six banners. Five of them form a radio group; lighting one
// asks the screen manager for its panel (`requestedScreen`), and with none lit the menu asks for
// none, which closes the open panel:
//   Tournament -> Tournament set-up   Free Play -> Free Play set-up   Two Player -> Two Player set-up
//   Load Game -> Load Game            Options -> Options
// The sixth, Exit, puts up the exit screen, silences everything, and ends the program 15 seconds
// after it was first seen lit (Update returns false).
//
// On its first load in a run the menu plays the title sequence instead: the drum roll is cut at
// once, the cursor is hidden and the banners are dead; Escape ends it in that frame, or it ends
// 6 seconds after the load; then the drums play and the cursor comes back. The menu proper shows
// from the frame after.
//
// The keyboard works the banners too (CBannerFocus): the arrows move a focus over them, Enter
// lights the focused one and Escape closes the open panel.
//
// The manager destroys the menu while a match is played and builds it again afterwards. What must
// outlast that (whether the title was shown, the banner last lit, the exit's deadline) is kept
// program-wide; ResetProgramWideMenuForTests puts it back to its state at program start.
#pragma once

#include "app/CMainMenuBase.h"
#include "screens/CBannerFocus.h"

#include <cstdint>
#include <memory>

class CEngine;
class CExitScreen;
class CSound;
class CSprite;
class CTitleSequence;
class CToggleButton;

class CMainMenuScreen : public CMainMenuBase {
public:
  static constexpr int32_t kLayer = 5;
  static constexpr uint32_t kTitleMs = 6000;
  static constexpr uint32_t kExitMs = 15000;

  // The banners the radio logic last lit (`selectedBanner`).
  enum Selected : int32_t {
    kNoBanner = 0,
    kFreePlay = 1,
    kTournament = 2,
    kOptions = 3,
    kTwoPlayer = 4,
    kLoadGame = 5
  };

  explicit CMainMenuScreen(CEngine *engine);
  ~CMainMenuScreen() override;

  bool Load() override;
  bool Update() override;
  // Leaves the title sequence and the exit screen alone. Safe to call more than once.
  bool Release() override;

  CEngine *engine;
  std::unique_ptr<CTitleSequence> title;   // null when no title is playing
  std::unique_ptr<CExitScreen> exitScreen; // null until Exit is chosen
  uint32_t titleDeadline = 0;
  std::unique_ptr<CSprite> background;
  std::unique_ptr<CSprite> logo;
  std::unique_ptr<CSound> drums;
  // Owned by the toggle button list; null while released.
  CToggleButton *freePlayBanner = nullptr;
  CToggleButton *tournamentBanner = nullptr;
  CToggleButton *twoPlayerBanner = nullptr;
  CToggleButton *loadGameBanner = nullptr;
  CToggleButton *optionsBanner = nullptr;
  CToggleButton *exitBanner = nullptr;
  // The keyboard's way over the banners.
  CBannerFocus bannerFocus;

  // Program-wide: they survive the menu's destruction and re-creation.
  static bool titleShown;        // the title has been started in this run
  static int32_t selectedBanner; // a Selected value
  static bool exitSeen;          // the Exit banner has been seen lit
  static uint32_t exitDeadline;  // 15 s after that
  static bool exitScreenPending; // the exit screen has not been made yet
  // Puts them, and the title sequence's drawing values, back to their state at program start.
  static void ResetProgramWideMenuForTests();

private:
  // The exit path, once the Exit banner is lit. False when the program is to end.
  bool UpdateExit();
  // Ends the title: the drums play and the cursor shows again.
  void EndTitle();
  void RunRadioLogic();
};
