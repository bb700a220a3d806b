/*
 * Runs the match's two helps, taking back and the hint, once a frame through the host. Update
 * turns key presses and button clicks into the waiting flags takeBackAsked and hintAsked, clears a
 * hint that no longer fits, polls the hint's search, and acts on the flags only when no piece
 * slides, after recording the position in the history. TakeBack and PlayFromShownPosition both cut
 * the history back and hand the chosen snapshot to the host's RestorePosition. AskForHint makes
 * the CGrandmasterHint on first use, and PollHint marks its answer on the scene.
 */
#include "match/CMatchHelps.h"

#include "app/ArtManifest.h"
#include "app/ArtSprite.h"
#include "match/CMatchHost.h"
#include "match/CMatchRecorder.h"
#include "platform/CDirectAudio8.h"
#include "platform/CSound.h"
#include "players/CPlayer.h"
#include "scene/CArena.h"
#include "widgets/CButton.h"

#include <initializer_list>

namespace {

// Above Save and Leave, clear of the board on every scene and of the promotion prompt's text.
struct SButtonRect {
  int32_t left, top, right, bottom;
};
// Both buttons are 127 by 25 pixels, on one row, with 25 pixels between them.
constexpr SButtonRect kTakeBackButton{500, 530, 627, 555};
constexpr SButtonRect kHintButton{652, 530, 779, 555};

std::unique_ptr<CButton> MakeButton(CDirectGraphics8 *graphics, CDirectAudio8 *audio, const SButtonRect &at,
                                    const art::ArtFile &normal, const art::ArtFile &pushed) {
  // Each button gets its own click sound, which is attached to the audio device only when there is
  // one.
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
  // End runs first so that a previous match's history, hint search and waiting presses never carry
  // over; offered is set after it because End clears it.
  End();
  offered = offer;
}

void CMatchHelps::CreateButtons(CDirectGraphics8 *graphics, CDirectAudio8 *audio) {
  // The old buttons go first, so a match without helps or without graphics is left with both null,
  // which the press methods and ButtonsShown test.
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
  // Fresh key objects, so nothing the keys remember of a held chord survives into the next match.
  takeBackKey = CShortcutKey('z');
  hintKey = CShortcutKey('h');
  takeBackAsked = false;
  hintAsked = false;
  history.Clear();
  hinter.reset();
  hint = SHintMove();
  hintTurn = 0;
}

CPlayer &CMatchHelps::PlayerOf(CMatchHost &host, uint8_t turn) { return *host.MatchPlayer(turn); }

void CMatchHelps::PressTakeBack(CDirectAudio8 *audio) {
  // Without its button (not offered, or no graphics) a press is ignored, as ButtonsShown would
  // hide it.
  if (!offered || !takeBackButton) return;
  takeBackButton->Press(audio);
  takeBackAsked = true;
}

void CMatchHelps::PressHint(CDirectAudio8 *audio) {
  if (!offered || !hintButton) return;
  hintButton->Press(audio);
  hintAsked = true;
}

bool CMatchHelps::ButtonsShown(CMatchHost &host) const {
  return offered && takeBackButton && hintButton && host.MatchBoard() && !host.PromotionPending() &&
         !host.MatchEnded();
}

void CMatchHelps::Update(CMatchHost &host) {
  if (!offered || !host.MatchBoard() || !host.MatchPlayer(0) || !host.MatchPlayer(1)) return;

  // The keys are read every frame, so that a chord held through the prompt is no press after it.
  const bool takeBackKeyPressed = takeBackKey.Pressed(host.MatchKeyboard());
  const bool hintKeyPressed = hintKey.Pressed(host.MatchKeyboard());
  // While the promotion prompt waits, any waiting press is dropped rather than kept for later, and
  // the buttons are neither read nor drawn.
  if (host.PromotionPending()) {
    takeBackAsked = false;
    hintAsked = false;
    return;
  }
  const bool takeBackClicked =
      takeBackButton && takeBackButton->TakeClick(host.MatchMouse(), host.MatchAudio());
  const bool hintClicked = hintButton && hintButton->TakeClick(host.MatchMouse(), host.MatchAudio());
  if (takeBackKeyPressed || takeBackClicked) takeBackAsked = true;
  if (hintKeyPressed || hintClicked) hintAsked = true;
  for (CButton *button : {takeBackButton.get(), hintButton.get()}) {
    if (button) button->Draw(host.MatchGraphics(), 0, 0);
  }

  const uint8_t turn = host.MatchTurn();
  CPlayer &mover = PlayerOf(host, turn);
  // A hint on show or being thought of goes once its side has started a move (movePending 1) or
  // the turn is no longer the one it was asked for; for example, a hint asked with White to move
  // is cleared once Black is to move.
  if ((hint.IsSet() || HintThinking()) && (mover.movePending == 1 || turn != hintTurn)) ClearHint(host);
  // Polled even while a piece slides, so a hint that has been found is marked without waiting for
  // the board to be still.
  PollHint(host);
  if (host.MatchPlayer(0)->movePending == 1 || host.MatchPlayer(1)->movePending == 1)
    return; // a piece slides

  // Record refuses a position equal to the last one, so recording on every still frame adds one
  // entry per move.
  history.Record(host.CapturePosition());
  if (takeBackAsked) TakeBack(host);
  // The hint starts only when a human is to move; otherwise hintAsked stays set until a human's
  // turn.
  if (hintAsked && PlayerOf(host, host.MatchTurn()).playerType == Human) AskForHint(host);
}

void CMatchHelps::TakeBack(CMatchHost &host) {
  takeBackAsked = false;
  // While the recorder shows an earlier position, a take back plays on from that position instead.
  if (host.MatchRecorder() && host.MatchRecorder()->Reviewing()) {
    PlayFromShownPosition(host);
    return;
  }
  const CPositionSnapshot *earlier =
      history.TakeBack([&host](uint8_t turn) { return PlayerOf(host, turn).playerType == Human; });
  if (!earlier) {
    host.ShowNotice(kNothingToTakeBack);
    return;
  }
  ClearHint(host);
  host.RestorePosition(*earlier);
}

void CMatchHelps::PlayFromShownPosition(CMatchHost &host) {
  const CMatchRecorder &recorder = *host.MatchRecorder();
  const std::size_t shown = recorder.Review().ShownCount();
  const auto humanToMove = [&host](uint8_t turn) { return PlayerOf(host, turn).playerType == Human; };
  // The latest kept position no later than the shown move count in which a human is to move; every
  // later position is forgotten.
  const CPositionSnapshot *earlier = history.ReturnTo([&](const CPositionSnapshot &position) {
    return position.recordLength <= shown && humanToMove(position.turn);
  });
  if (earlier) {
    ClearHint(host);
    host.RestorePosition(*earlier);
    return;
  }
  // Further back than the history reaches: the position is set up from the record.
  for (std::size_t count = shown + 1; count-- > 0;) {
    const CPositionSnapshot rebuilt = recorder.PositionAfter(count);
    if (!humanToMove(rebuilt.turn)) continue;
    history.Clear();
    ClearHint(host);
    host.RestorePosition(rebuilt);
    return;
  }
  host.ShowNotice(kNothingToTakeBack);
}

void CMatchHelps::SetHintLimits(const SGmLimits &limits) {
  hintLimits = limits;
  hintLimitsSet = true;
  // The limits are kept for a hinter not made yet and passed straight to one that exists.
  if (hinter) hinter->SetLimits(limits);
}

void CMatchHelps::AskForHint(CMatchHost &host) {
  hintAsked = false;
  if (HintThinking()) return; // it is already being thought of
  if (!hinter) {
    hinter = std::make_unique<CGrandmasterHint>();
    if (hintLimitsSet) hinter->SetLimits(hintLimits);
  }
  hintTurn = host.MatchTurn();
  // The hint is unset before the search starts, so the scene drops the old marks while it thinks.
  hint = SHintMove();
  if (CArena *scene = host.MatchScene()) scene->ShowHint(hint);
  hinter->Start(*host.MatchBoard(), hintTurn == 0 ? White : Black);
  PollHint(host); // a side without a move is told at once
}

void CMatchHelps::PollHint(CMatchHost &host) {
  // Poll is true only once the search has answered into hint; an answer still unset means there is
  // no move, which a notice tells.
  if (!hinter || !hinter->Poll(hint)) return;
  if (CArena *scene = host.MatchScene()) scene->ShowHint(hint);
  if (!hint.IsSet()) host.ShowNotice(kNoHint);
}

void CMatchHelps::ClearHint(CMatchHost &host) {
  if (hinter) hinter->Stop();
  hint = SHintMove();
  if (CArena *scene = host.MatchScene()) scene->ShowHint(hint);
}
