#include "match/CMatchHelps.h"

#include "app/ArtManifest.h"
#include "app/ArtSprite.h"
#include "match/CArena.h"
#include "match/CGameScreen.h"
#include "platform/CDirectAudio8.h"
#include "platform/CMouse.h"
#include "platform/CSound.h"
#include "players/CPlayer.h"
#include "widgets/CButton.h"

#include <initializer_list>

namespace {

// Above Save and Leave, clear of the board on every scene and of the promotion prompt's text.
struct SButtonRect {
  int32_t left, top, right, bottom;
};
constexpr SButtonRect kTakeBackButton{500, 530, 627, 555};
constexpr SButtonRect kHintButton{652, 530, 779, 555};
// Bit of a mouse button state that is set while the button is held.
constexpr uint8_t kButtonHeld = 0x80;

std::unique_ptr<CButton> MakeButton(CDirectGraphics8 *graphics, CDirectAudio8 *audio, const SButtonRect &at,
                                    const art::ArtFile &normal, const art::ArtFile &pushed) {
  CSound *click = new CSound;
  click->Load(art::kSoundClick.path);
  if (audio) audio->Attach(click);
  return std::make_unique<CButton>(at.left, at.top, at.right, at.bottom, CreateArtSprite(graphics, normal),
                                   CreateArtSprite(graphics, pushed), click);
}

} // namespace

CMatchHelps::CMatchHelps() = default;

CMatchHelps::~CMatchHelps() = default;

void CMatchHelps::Start(bool offer) {
  End();
  offered = offer;
}

void CMatchHelps::CreateButtons(CDirectGraphics8 *graphics, CDirectAudio8 *audio) {
  takeBackButton.reset();
  hintButton.reset();
  if (!offered || !graphics) return;
  takeBackButton =
      MakeButton(graphics, audio, kTakeBackButton, art::kButtonTakeBack, art::kButtonTakeBackPushed);
  hintButton = MakeButton(graphics, audio, kHintButton, art::kButtonHint, art::kButtonHintPushed);
}

void CMatchHelps::End() {
  offered = false;
  takeBackButton.reset();
  hintButton.reset();
  takeBackKey = CShortcutKey('z');
  hintKey = CShortcutKey('h');
  takeBackAsked = false;
  hintAsked = false;
  history.Clear();
  hinter.reset();
  hint = SHintMove();
  hintTurn = 0;
}

CPlayer &CMatchHelps::PlayerOf(CGameScreen &screen, uint8_t turn) {
  return turn == 0 ? *screen.player1 : *screen.player2;
}

bool CMatchHelps::Clicked(CButton &button, const CGameScreen &screen) {
  const CMouse *mouse = screen.mouse;
  const bool held = mouse && (mouse->buttonStates[0] & kButtonHeld) != 0;
  if (!held) {
    button.pressed = 0;
    return false;
  }
  if (button.pressed || !button.Contains(mouse->x, mouse->y)) return false;
  button.Press(screen.audio);
  return true;
}

void CMatchHelps::Update(CGameScreen &screen) {
  if (!offered || !screen.board || !screen.player1 || !screen.player2) return;

  // The keys are read every frame, so that a chord held through the prompt is no press after it.
  const bool takeBackKeyPressed = takeBackKey.Pressed(screen.keyboard);
  const bool hintKeyPressed = hintKey.Pressed(screen.keyboard);
  if (screen.PromotionPending()) {
    takeBackAsked = false;
    hintAsked = false;
    return;
  }
  const bool takeBackClicked = takeBackButton && Clicked(*takeBackButton, screen);
  const bool hintClicked = hintButton && Clicked(*hintButton, screen);
  if (takeBackKeyPressed || takeBackClicked) takeBackAsked = true;
  if (hintKeyPressed || hintClicked) hintAsked = true;
  for (CButton *button : {takeBackButton.get(), hintButton.get()}) {
    if (button) button->Draw(screen.graphics, 0, 0);
  }

  CPlayer &mover = PlayerOf(screen, screen.turn);
  if (hint.IsSet() && (mover.movePending == 1 || screen.turn != hintTurn)) ClearHint(screen);
  if (screen.player1->movePending == 1 || screen.player2->movePending == 1) return; // a piece slides

  history.Record(screen.CapturePosition());
  if (takeBackAsked) TakeBack(screen);
  if (hintAsked && PlayerOf(screen, screen.turn).playerType == Human) ShowHint(screen);
}

void CMatchHelps::TakeBack(CGameScreen &screen) {
  takeBackAsked = false;
  const CPositionSnapshot *earlier =
      history.TakeBack([&screen](uint8_t turn) { return PlayerOf(screen, turn).playerType == Human; });
  if (!earlier) {
    screen.ShowNotice(kNothingToTakeBack);
    return;
  }
  ClearHint(screen);
  screen.RestorePosition(*earlier);
}

void CMatchHelps::ShowHint(CGameScreen &screen) {
  hintAsked = false;
  if (!hinter) hinter = std::make_unique<CMoveHint>();
  hint = hinter->Suggest(*screen.board, screen.turn == 0 ? White : Black);
  hintTurn = screen.turn;
  if (screen.arena) screen.arena->ShowHint(hint);
  if (!hint.IsSet()) screen.ShowNotice(kNoHint);
}

void CMatchHelps::ClearHint(CGameScreen &screen) {
  hint = SHintMove();
  if (screen.arena) screen.arena->ShowHint(hint);
}
