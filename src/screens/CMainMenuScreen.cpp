#include "screens/CMainMenuScreen.h"

#include "app/ArtManifest.h"
#include "app/ArtSprite.h"
#include "app/CEngine.h"
#include "app/ScreenLayout.h"
#include "platform/CDirectAudio8.h"
#include "platform/CDirectGraphics8.h"
#include "platform/CKeyboard.h"
#include "platform/CSound.h"
#include "platform/CSprite.h"
#include "platform/Clock.h"
#include "screens/CExitScreen.h"
#include "screens/CTitleSequence.h"
#include "widgets/CToggleButton.h"

namespace {

constexpr float kLogoLeft = 261;
constexpr float kLogoTop = 25;

// The banners in the order they are made; each clicks with its own sound.
constexpr SButtonLayout kTournamentBanner{
    {80, 314, 260, 441}, &art::kBannerBlueTournament, &art::kBannerGreenTournament, &art::kSoundCheck};
constexpr SButtonLayout kFreePlayBanner{
    {300, 314, 480, 441}, &art::kBannerBlueFreePlay, &art::kBannerGreenFreePlay, &art::kSoundCheck};
constexpr SButtonLayout kTwoPlayerBanner{
    {520, 314, 700, 441}, &art::kBannerBlueTwoPlayer, &art::kBannerGreenTwoPlayer, &art::kSoundCheck};
constexpr SButtonLayout kLoadGameBanner{
    {115, 461, 295, 588}, &art::kBannerBlueLoadGame, &art::kBannerGreenLoadGame, &art::kSoundCheck};
constexpr SButtonLayout kOptionsBanner{
    {330, 461, 510, 588}, &art::kBannerBlueOptions, &art::kBannerGreenOptions, &art::kSoundCheck};
constexpr SButtonLayout kExitBanner{
    {545, 461, 725, 588}, &art::kBannerBlueExit, &art::kBannerGreenExit, &art::kSoundCheck};

bool IsOn(const CToggleButton *banner) { return banner && banner->pressed; }

void TurnOff(std::initializer_list<CToggleButton *> banners) {
  for (CToggleButton *banner : banners)
    if (banner) banner->pressed = 0;
}

} // namespace

bool CMainMenuScreen::titleShown = false;
int32_t CMainMenuScreen::selectedBanner = CMainMenuScreen::kNoBanner;
bool CMainMenuScreen::exitSeen = false;
uint32_t CMainMenuScreen::exitDeadline = 0;
bool CMainMenuScreen::exitScreenPending = true;

void CMainMenuScreen::ResetProgramWideMenuForTests() {
  titleShown = false;
  selectedBanner = kNoBanner;
  exitSeen = false;
  exitDeadline = 0;
  exitScreenPending = true;
  CTitleSequence::ResetProgramWideTitleForTests();
}

CMainMenuScreen::CMainMenuScreen(CEngine *owner) : engine(owner) {}

CMainMenuScreen::~CMainMenuScreen() { Release(); }

bool CMainMenuScreen::Load() {
  SetRect(0, 0, 800, 600);
  if (engine) engine->Register(this);
  Activate();
  layer = kLayer;
  requestedScreen = 0;

  background.reset(CreateArtSprite(graphics, art::kMainBackground));
  logo.reset(CreateArtSprite(graphics, art::kLogo));
  drums.reset(CreateAttachedSound(audio, art::kSoundDrums));
  if (audio) audio->Play(drums.get());

  tournamentBanner = AddToggleButtonFrom(*this, kTournamentBanner);
  freePlayBanner = AddToggleButtonFrom(*this, kFreePlayBanner);
  twoPlayerBanner = AddToggleButtonFrom(*this, kTwoPlayerBanner);
  loadGameBanner = AddToggleButtonFrom(*this, kLoadGameBanner);
  optionsBanner = AddToggleButtonFrom(*this, kOptionsBanner);
  exitBanner = AddToggleButtonFrom(*this, kExitBanner);
  bannerFocus.Clear();
  bannerFocus.Set(
      {tournamentBanner, freePlayBanner, twoPlayerBanner, loadGameBanner, optionsBanner, exitBanner});

  if (!titleShown) {
    if (audio) audio->StopAll(); // the drum roll waits for the title to end
    title = std::make_unique<CTitleSequence>();
    title->Load(graphics, audio);
    titleShown = true;
    if (engine) engine->HideCursor();
  }
  titleDeadline = GetTickCount() + kTitleMs;
  return true;
}

bool CMainMenuScreen::Update() {
  if (!active) return true;
  // The engine has read the keyboard for this frame already; this read sees the same keys.
  if (keyboard) keyboard->Read();

  if (IsOn(exitBanner)) return UpdateExit();

  if (title) {
    if (keyboard && keyboard->IsKeyDown(CKeyboard::kEscape)) {
      if (audio) audio->StopAll();
    } else if (GetTickCount() < titleDeadline) {
      if (graphics) graphics->ClearScreen(0, 0, 0, 255); // over whatever lower layers drew
      title->Draw(graphics, audio);
      return true;
    }
    EndTitle();
    return true;
  }

  if (graphics && background) graphics->DrawSprite(background.get());
  if (graphics && logo) {
    logo->MoveTo(kLogoLeft, kLogoTop);
    graphics->DrawSprite(logo.get());
  }
  DispatchWidgetInput();
  const bool panelOpen = selectedBanner != kNoBanner;
  bannerFocus.Update(keyboard, mouse, audio, panelOpen);
  DrawWidgets();
  bannerFocus.Draw(graphics, left, top, panelOpen);
  RunRadioLogic();
  return true;
}

bool CMainMenuScreen::UpdateExit() {
  const uint32_t now = GetTickCount();
  if (!exitSeen) {
    exitSeen = true;
    exitDeadline = now + kExitMs;
  }
  if (exitScreenPending) {
    if (audio) audio->StopAll();
    exitScreen = std::make_unique<CExitScreen>(engine);
    exitScreen->Load();
    requestedScreen = 0; // the manager closes any open panel
    exitScreenPending = false;
  }
  if (now >= exitDeadline) {
    if (exitScreen) exitScreen->Release();
    exitScreen.reset();
    return false;
  }
  // The exit screen covers the display; the menu draws nothing and its banners are dead.
  return true;
}

void CMainMenuScreen::EndTitle() {
  title.reset();
  if (audio) audio->Play(drums.get());
  if (engine) engine->ShowCursor();
}

// The menu's radio logic. The banners are looked at in this order, each seeing the selection as the
// ones before left it; a banner just clicked on differs from the selection, so it wins and the one
// lit before goes dark. Load Game ends the logic when lit (and does not count as lit for the last
// step); with nothing lit the menu asks for no panel.
void CMainMenuScreen::RunRadioLogic() {
  int32_t s = selectedBanner;
  bool anyOn = false;
  if (IsOn(freePlayBanner)) {
    anyOn = true;
    if (s != kFreePlay) {
      requestedScreen = screen_id::kFreePlaySetup;
      TurnOff({tournamentBanner, optionsBanner, twoPlayerBanner, loadGameBanner});
      s = kFreePlay;
    }
  }
  if (IsOn(tournamentBanner)) {
    anyOn = true;
    if (s != kTournament) {
      requestedScreen = screen_id::kTournamentSetup;
      TurnOff({freePlayBanner, optionsBanner, twoPlayerBanner, loadGameBanner});
      s = kTournament;
    }
  }
  if (IsOn(optionsBanner)) {
    anyOn = true;
    if (s != kOptions) {
      requestedScreen = screen_id::kOptions;
      TurnOff({freePlayBanner, tournamentBanner, twoPlayerBanner, loadGameBanner});
      s = kOptions;
    }
  }
  if (IsOn(twoPlayerBanner)) {
    anyOn = true;
    if (s != kTwoPlayer) {
      requestedScreen = screen_id::kTwoPlayerSetup;
      TurnOff({freePlayBanner, tournamentBanner, optionsBanner, loadGameBanner});
      s = kTwoPlayer;
    }
  }
  if (IsOn(loadGameBanner)) {
    if (s != kLoadGame) {
      requestedScreen = screen_id::kLoadGame;
      TurnOff({freePlayBanner, tournamentBanner, optionsBanner, twoPlayerBanner});
      s = kLoadGame;
    }
    selectedBanner = s;
    return;
  }
  if (!anyOn) {
    requestedScreen = screen_id::kNone;
    s = kNoBanner;
  }
  selectedBanner = s;
}

bool CMainMenuScreen::Release() {
  if (engine) engine->Unregister(this);
  background.reset();
  logo.reset();
  drums.reset();
  bannerFocus.Clear();
  ClearWidgets();
  freePlayBanner = tournamentBanner = twoPlayerBanner = loadGameBanner = optionsBanner = exitBanner = nullptr;
  return true;
}
