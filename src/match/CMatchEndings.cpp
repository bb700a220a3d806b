/*
 * Ends a match by resignation, agreed draw or a fallen flag, and draws the clocks pane and the
 * Resign and Draw buttons. Start or StartFromRecord set up a match, CreateButtons makes its
 * drawing, and Update runs once a frame against the CMatchHost. AfterAsk follows the asking of a
 * player and MoveCompleted follows a finished move; both feed the clocks. The end state (end,
 * winner, endMessage) is shared by Update, Message and Result. heldSide keeps a clock stopped
 * while nobody has to think.
 */
#include "match/CMatchEndings.h"

#include "app/ArtManifest.h"
#include "app/ArtSprite.h"
#include "match/CMatchHost.h"
#include "match/CMatchRecorder.h"
#include "platform/CDirectAudio8.h"
#include "platform/CDirectGraphics8.h"
#include "platform/CFont.h"
#include "platform/CSound.h"
#include "platform/CSprite.h"
#include "platform/Clock.h"
#include "players/CComputerPlayer.h"
#include "players/CPlayer.h"
#include "players/CSearchBoard.h"
#include "players/CSearchEngine.h"
#include "record/CPgnWriter.h"
#include "rules/CChessBoard.h"
#include "rules/CheckRules.h"
#include "widgets/CButton.h"

#include <algorithm>

namespace {

constexpr int kClockFontHeight = 20;
constexpr int32_t kPadding = 6;
// The clocks' pane: two lines, White's above Black's.
constexpr int32_t kPaneBottom = CMatchEndings::kTop + 2 * CMatchEndings::kClockLineHeight + 4;
// The buttons stand under the clocks, or in their place in a match without a clock.
constexpr int32_t kButtonsTopUnderClocks = kPaneBottom + 6;

const uint32_t kRunningYellow = D3DCOLOR_ARGB(255, 255, 255, 0);
const uint32_t kWaitingPale = D3DCOLOR_ARGB(255, 200, 190, 160);
const uint32_t kFallenRed = D3DCOLOR_ARGB(255, 255, 90, 60);

// Each button gets its own click sound, loaded from the click art and attached to the audio device
// when there is one, and a rectangle kButtonWidth by kButtonHeight from (left, top).
std::unique_ptr<CButton> MakeButton(CDirectGraphics8 *graphics, CDirectAudio8 *audio, int32_t left,
                                    int32_t top, const art::ArtFile &normal, const art::ArtFile &pushed) {
  CSound *click = new CSound;
  click->Load(art::kSoundClick.path);
  if (audio) audio->Attach(click);
  return std::make_unique<CButton>(left, top, left + CMatchEndings::kButtonWidth,
                                   top + CMatchEndings::kButtonHeight, CreateArtSprite(graphics, normal),
                                   CreateArtSprite(graphics, pushed), click);
}

// A movePending of 1 is taken as a chosen move whose piece is still on its way. Either side's
// counts, so nothing that waits for a still board runs while it is 1.
bool PieceSlides(CMatchHost &host) {
  return host.MatchPlayer(0)->movePending == 1 || host.MatchPlayer(1)->movePending == 1;
}

// The side that resigns: the match's one person, or between two people (or two computers) the side
// to move.
int ResigningSide(CMatchHost &host) {
  const bool whiteHuman = host.MatchPlayer(0)->playerType == Human;
  const bool blackHuman = host.MatchPlayer(1)->playerType == Human;
  if (whiteHuman != blackHuman) return whiteHuman ? 0 : 1;
  return host.MatchTurn() == 1 ? 1 : 0;
}

} // namespace

CMatchEndings::CMatchEndings() = default;

// End releases the pane, font and buttons, so destroying the object frees them even when End was
// never called.
CMatchEndings::~CMatchEndings() { End(); }

// A tournament gets a default STimeControl, whose baseMs of 0 means no clock, and is offered no
// draws.
void CMatchEndings::Start(const STimeControl &control, bool tournament) {
  End();
  clocks.Start(tournament ? STimeControl() : control);
  drawsOffered = !tournament;
}

// Without a record only drawsOffered is set. A restored clock that had fallen ends the match on
// time for the other side. Otherwise a decided Result tag ends it only when positionDecided is
// false: "1-0" gives winner 0, "0-1" gives 1, "1/2-1/2" gives -1. Any other value, such as "*",
// leaves the match running.
void CMatchEndings::StartFromRecord(bool recorded, const std::map<std::string, std::string> &tags,
                                    const std::vector<std::string> &comments, std::size_t moves,
                                    Side startSide, int toMove, bool positionDecided, bool tournament) {
  End();
  drawsOffered = !tournament;
  if (!recorded) return;
  if (!tournament) clocks.StartFromRecord(tags, comments, moves, startSide, toMove, GetTickCount());
  if (clocks.Clock().Flagged() != CMatchClock::kNoSide) {
    end = EEnd::kOnTime;
    winner = 1 - clocks.Clock().Flagged();
    return;
  }
  // A match that ended by the players' word was saved with its result, which its position does not
  // show: it stays ended.
  const auto result = tags.find("Result");
  if (positionDecided || result == tags.end()) return;
  if (result->second == "1-0" || result->second == "0-1" || result->second == "1/2-1/2") {
    end = EEnd::kRecorded;
    winner = result->second == "1-0" ? 0 : result->second == "0-1" ? 1 : -1;
    clocks.Clock().Stop(GetTickCount());
  }
}

// The pane is a raw sprite pointer and is deleted here. The buttons and the font are released
// through their unique_ptrs.
void CMatchEndings::ReleaseDrawing() {
  resignButton.reset();
  drawButton.reset();
  delete pane;
  pane = nullptr;
  font.reset();
}

// Without a device nothing is made, so Update draws no buttons or clocks, but the shortcut keys
// still work. When draws are offered, Resign stands at kLeft and Draw at kRight - kButtonWidth.
// Otherwise Resign takes the right-hand place.
void CMatchEndings::CreateButtons(CDirectGraphics8 *device, CDirectAudio8 *audio) {
  ReleaseDrawing();
  graphics = device;
  if (!graphics) return;
  const int32_t top = clocks.HasClock() ? kButtonsTopUnderClocks : kTop;
  // Resign keeps the corner when it stands alone.
  const int32_t secondLeft = kRight - kButtonWidth;
  const int32_t firstLeft = kLeft;
  resignButton = MakeButton(graphics, audio, drawsOffered ? firstLeft : secondLeft, top, art::kButtonResign,
                            art::kButtonResignPushed);
  if (drawsOffered)
    drawButton = MakeButton(graphics, audio, secondLeft, top, art::kButtonDraw, art::kButtonDrawPushed);
  font = std::make_unique<CFont>(graphics, kClockFontHeight);
  // No picture: the sprite fills its rectangle with its tint, the move list's dark brown.
  pane = graphics->CreateSprite(0, 0, 1, 1, nullptr, 24, 16, 8, 190);
}

// The shortcut keys are built anew so that nothing they remembered of earlier presses carries into
// the next match.
void CMatchEndings::End() {
  ReleaseDrawing();
  graphics = nullptr;
  clocks.End();
  resignation.Cancel();
  offer.Decline();
  resignKey = CShortcutKey(kResignLetter);
  drawKey = CShortcutKey(kDrawLetter);
  drawsOffered = false;
  buttonsOffered = false;
  resignAsked = false;
  drawAsked = false;
  end = EEnd::kNone;
  winner = -1;
  endMessage.clear();
  offerText.clear();
  heldSide = CMatchClock::kNoSide;
  stillKnown = false;
}

// buttonsOffered comes from the last Update, so a press between frames counts only if that frame
// offered the buttons. The request is acted on by a later Update once the board is still.
bool CMatchEndings::PressResign() {
  if (!buttonsOffered) return false;
  resignAsked = true;
  if (resignButton) resignButton->pressed = 1;
  return true;
}

bool CMatchEndings::PressDraw() {
  if (!buttonsOffered || !drawsOffered) return false;
  drawAsked = true;
  if (drawButton) drawButton->pressed = 1;
  return true;
}

// Returns whether the match is over. Each frame clears buttonsOffered and sets it again only when
// play goes on and no flag has fallen.
bool CMatchEndings::Update(CMatchHost &host) {
  buttonsOffered = false;
  CChessBoard *board = host.MatchBoard();
  if (!board || !host.MatchPlayer(0) || !host.MatchPlayer(1)) return Over();
  const uint32_t now = GetTickCount();
  // The keys are read every frame, so that a chord held through the prompt is no press after it.
  const bool resignKeyPressed = resignKey.Pressed(host.MatchKeyboard());
  const bool drawKeyPressed = drawKey.Pressed(host.MatchKeyboard());

  if (!Over()) {
    const uint8_t turn = host.MatchTurn();
    const bool beaten = !PieceSlides(host) && HasNoEscape(*board, turn == 0 ? White : Black);
    // While held, the running clock is stopped through Hold, and any pending Resign or Draw
    // request is dropped rather than kept for later.
    if (beaten || host.PromotionPending()) {
      // Nobody thinks: the match is won (until a move is taken back) or a pawn's choice is part of
      // the move that brought it there.
      Hold(now);
      resignAsked = drawAsked = false;
    } else {
      // Play goes on: a held clock restarts before the flag is looked at, so the held time is
      // never charged.
      LetGo(now);
      LookAtFlag(host, now);
      buttonsOffered = !Over();
    }
  }
  // This builds the message for a match that was already over when resumed. Example: kOnTime with
  // winner 1 gives White's name, kOnTimeSuffix, a space, then Black's name and " WINS!". kRecorded
  // with winner 0 gives only White's name and " WINS!". A draw (winner -1) builds none, and
  // Message shows kDrawAgreed.
  if (Over() && endMessage.empty() && winner >= 0) {
    // A match resumed ended: its winner, and the reason when the clock shows it.
    const std::string winnerName = host.MatchPlayer(static_cast<uint8_t>(winner))->name;
    const std::string loserName = host.MatchPlayer(static_cast<uint8_t>(1 - winner))->name;
    endMessage =
        (end == EEnd::kOnTime ? loserName + kOnTimeSuffix + " " : std::string()) + winnerName + " WINS!";
  }
  DrawClocks(host, now);
  // Buttons that are not offered lose their pushed look, so a press does not stay drawn into a
  // held or ended frame.
  if (!buttonsOffered) {
    if (resignButton) resignButton->pressed = 0;
    if (drawButton) drawButton->pressed = 0;
    return Over();
  }

  const auto clicked = [&host](const std::unique_ptr<CButton> &button) {
    return button && button->TakeClick(host.MatchMouse(), host.MatchAudio());
  };
  if (resignKeyPressed || clicked(resignButton)) resignAsked = true;
  if (drawsOffered && (drawKeyPressed || clicked(drawButton))) drawAsked = true;
  for (CButton *button : {resignButton.get(), drawButton.get()})
    if (button) button->Draw(host.MatchGraphics(), 0, 0);

  // While a piece slides, resignAsked and drawAsked stay set and are acted on in the first still
  // frame.
  if (PieceSlides(host)) return false; // a press waits for the board to be still
  // This is the last still position. LookAtFlag returns to it when a move was chosen after the
  // flag fell.
  still = host.CapturePosition();
  stillKnown = true;
  if (resignAsked) Resign(host, now);
  if (drawAsked && !Over()) OfferDraw(host, now);
  return Over();
}

// The mover's clock stops at the moment it chose its move, so the slide is not charged. The flag
// check then catches a search that ran past zero.
void CMatchEndings::AfterAsk(CMatchHost &host) {
  if (Over() || !clocks.HasClock() || !host.MatchPlayer(0) || !host.MatchPlayer(1)) return;
  const int turn = host.MatchTurn();
  const uint32_t now = GetTickCount();
  if (turn == 0 || turn == 1) {
    if (host.MatchPlayer(static_cast<uint8_t>(turn))->movePending == 1 && clocks.Clock().Running() == turn)
      clocks.Clock().MoveChosen(turn, now);
  }
  LookAtFlag(host, now);
}

// Any standing draw offer and any resignation awaiting confirmation lapse with a move. The clock
// is given the index of the last recorded move, or 0 for an empty record.
void CMatchEndings::MoveCompleted(CMatchHost &host, int side) {
  offer.Decline();
  offerText.clear();
  resignation.Cancel();
  if (Over()) return;
  const CMatchRecorder *recorder = host.MatchRecorder();
  const std::size_t index = recorder && !recorder->Record().Empty() ? recorder->Record().Size() - 1 : 0;
  clocks.MoveCompleted(side, index, GetTickCount());
}

// Ends the match on time for the side whose clock reached zero, with the other side as winner.
void CMatchEndings::LookAtFlag(CMatchHost &host, uint32_t now) {
  if (Over() || !clocks.HasClock()) return;
  clocks.Clock().Update(now);
  const int fallen = clocks.Clock().Flagged();
  if (fallen == CMatchClock::kNoSide) return;
  const CPlayer &loser = *host.MatchPlayer(static_cast<uint8_t>(fallen));
  const CPlayer &other = *host.MatchPlayer(static_cast<uint8_t>(1 - fallen));
  // A move chosen after the flag fell (a search that ran past it) never happened.
  const bool lateMove = loser.movePending == 1;
  Finish(host, EEnd::kOnTime, 1 - fallen,
         std::string(loser.name) + kOnTimeSuffix + " " + other.name + " WINS!");
  if (lateMove && stillKnown) host.RestorePosition(still);
}

void CMatchEndings::Resign(CMatchHost &host, uint32_t now) {
  resignAsked = false;
  // The first press only arms the confirmation. The match ends when a later press is accepted by
  // CResignation.
  if (!resignation.Press(now)) return; // asked: the message line says how to confirm
  const int loser = ResigningSide(host);
  const CPlayer &resigner = *host.MatchPlayer(static_cast<uint8_t>(loser));
  const CPlayer &other = *host.MatchPlayer(static_cast<uint8_t>(1 - loser));
  Finish(host, EEnd::kResigned, 1 - loser,
         std::string(resigner.name) + kResignedSuffix + " " + other.name + " WINS!");
}

// Between a human and a computer, the clocks are snapshotted before the search and restored after
// it. The computer's answer therefore costs neither side any time.
void CMatchEndings::OfferDraw(CMatchHost &host, uint32_t now) {
  drawAsked = false;
  CPlayer &white = *host.MatchPlayer(0);
  CPlayer &black = *host.MatchPlayer(1);
  const int turn = host.MatchTurn() == 1 ? 1 : 0;
  const bool whiteComputer = white.playerType != Human;
  const bool blackComputer = black.playerType != Human;
  if (whiteComputer != blackComputer) {
    // The computer answers at once; the time it takes is nobody's.
    const int computer = whiteComputer ? 0 : 1;
    const CPlayer &machine = computer == 0 ? white : black;
    const CMatchClock::SState before = clocks.Snapshot(now);
    const bool accepts = ComputerAnswer(*host.MatchBoard(), computer == 0 ? White : Black,
                                        turn == 0 ? White : Black, machine.playerType);
    const CMatchRecorder *recorder = host.MatchRecorder();
    clocks.Restore(before, recorder ? recorder->Record().Size() : 0, GetTickCount());
    if (accepts) {
      Finish(host, EEnd::kAgreed, -1, std::string(machine.name) + kAcceptsSuffix + " " + kDrawAgreed);
    } else {
      host.ShowNotice(std::string(machine.name) + kDeclinesSuffix);
    }
    return;
  }
  // Between two people: the side to move offers; a press while its offer stands is the other's.
  const int standing = offer.Offerer(now);
  const int presser = standing == CDrawOffer::kNobody ? turn : 1 - standing;
  if (offer.Press(presser, now)) {
    Finish(host, EEnd::kAgreed, -1, kDrawAgreed);
    return;
  }
  offerText = std::string(host.MatchPlayer(static_cast<uint8_t>(presser))->name) + kOffersSuffix;
}

// Stops both clocks for good, clears every pending request and sets the end state that Over,
// Message and Result read.
void CMatchEndings::Finish(CMatchHost &host, EEnd how, int winnerSide, const std::string &text) {
  end = how;
  winner = winnerSide;
  endMessage = text;
  clocks.Clock().Stop(GetTickCount());
  resignation.Cancel();
  offer.Decline();
  offerText.clear();
  resignAsked = drawAsked = false;
  buttonsOffered = false;
  // A person's picked piece and a computer's thinking are dropped; a piece that slides is the
  // flag's to settle.
  for (uint8_t side = 0; side < 2; ++side) {
    CPlayer *player = host.MatchPlayer(side);
    if (player && player->movePending != 1) player->ForgetMove();
  }
}

// Stops the running clock as though its move had been chosen, and remembers that side for LetGo.
// The guard makes repeated frames hold only once. A clock that fell while being stopped is not
// remembered, so it never restarts.
void CMatchEndings::Hold(uint32_t now) {
  if (heldSide != CMatchClock::kNoSide || !clocks.HasClock()) return;
  const int running = clocks.Clock().Running();
  if (running == CMatchClock::kNoSide) return;
  clocks.Clock().MoveChosen(running, now);
  if (clocks.Clock().Flagged() == CMatchClock::kNoSide) heldSide = running;
}

void CMatchEndings::LetGo(uint32_t now) {
  if (heldSide == CMatchClock::kNoSide) return;
  clocks.Clock().Resume(heldSide, now);
  heldSide = CMatchClock::kNoSide;
}

// Returns the PGN result: empty while the match goes on, and a draw for winner -1.
std::string CMatchEndings::Result() const {
  if (!Over()) return std::string();
  return winner == 0 ? "1-0" : winner == 1 ? "0-1" : "1/2-1/2";
}

// Once over, the end message comes first, then kDrawAgreed for a draw without one. During play, a
// pending resignation question comes before a standing offer, and both come before `usual`.
std::string CMatchEndings::Message(const std::string &usual) const {
  if (Over()) {
    if (!endMessage.empty()) return endMessage;
    return winner < 0 ? std::string(kDrawAgreed) : usual;
  }
  const uint32_t now = GetTickCount();
  if (resignation.Asking(now)) return CResignation::kAsk;
  if (offer.Offerer(now) != CDrawOffer::kNobody && !offerText.empty()) return offerText;
  return usual;
}

CMatchClock::SState CMatchEndings::ClockSnapshot() const { return clocks.Snapshot(GetTickCount()); }

// Ignored once the match is over. A hold is forgotten because the restored state says which clock
// runs. Offers and resignations from the abandoned line are dropped.
void CMatchEndings::RestoreClocks(const CMatchClock::SState &state, std::size_t recordLength) {
  if (Over()) return;
  heldSide = CMatchClock::kNoSide;
  clocks.Restore(state, recordLength, GetTickCount());
  offer.Decline();
  offerText.clear();
  resignation.Cancel();
}

void CMatchEndings::AddTo(SPgnTags &tags) const {
  tags.result = Result();
  clocks.AddTo(tags, GetTickCount());
}

// The search depth is the smaller of the computer's own depth and kDrawSearchDepth, within
// kDrawSearchMs. Example: a value of +150 for White to move, asked of a Black computer, becomes
// -150 for the computer.
bool CMatchEndings::ComputerAnswer(const CChessBoard &board, Side computer, Side toMove,
                                   int32_t computerLevel) {
  const int32_t depth = std::min<int32_t>(CComputerPlayer::DepthOfSkill(computerLevel), kDrawSearchDepth);
  CSearchBoard searched;
  searched.FillFrom(board);
  CSearchEngine engine(CSearchEngine::TableBitsForDepth(depth));
  const SearchResult result = engine.Search(searched, toMove, depth, GetTickCount() + kDrawSearchMs);
  // The search scores for the side to move; without a move to score it says nothing.
  const int32_t forMover = result.found ? result.value : 0;
  const int32_t forComputer = toMove == computer ? forMover : -forMover;
  return CDrawOffer::ComputerAccepts(board, computer, forComputer);
}

// Each side takes one line: White's at kTop + 2, Black's one kClockLineHeight lower. The time is
// right-aligned against kRight, and the name is fitted into the space left of it, minus an 8-pixel
// gap.
void CMatchEndings::DrawClocks(CMatchHost &host, uint32_t now) {
  if (!clocks.HasClock() || !graphics) return;
  if (pane) {
    pane->left = static_cast<float>(kLeft);
    pane->top = static_cast<float>(kTop);
    pane->right = static_cast<float>(kRight);
    pane->bottom = static_cast<float>(kPaneBottom);
    graphics->DrawSprite(pane);
  }
  if (!font) return;
  const CMatchClock &clock = clocks.Clock();
  for (int side = 0; side < 2; ++side) {
    const int32_t top = kTop + 2 + side * kClockLineHeight;
    const std::string time = CMatchClock::Format(clock.RemainingMs(side, now));
    const int width = std::max(font->TextWidth(time.c_str()), 0);
    // The side to move's clock in yellow, the other's pale, a fallen one red.
    const uint32_t colour = clock.Flagged() == side               ? kFallenRed
                            : !Over() && side == host.MatchTurn() ? kRunningYellow
                                                                  : kWaitingPale;
    RECT timeRect{kRight - kPadding - width - 2, top, kRight, top + kClockLineHeight};
    font->DrawTextA(time.c_str(), -1, &timeRect, 0, colour);
    RECT nameRect{kLeft + kPadding, top, timeRect.left - 8, top + kClockLineHeight};
    const CPlayer *player = host.MatchPlayer(static_cast<uint8_t>(side));
    if (player) {
      const std::string name = font->Fitted(player->name, nameRect.right - nameRect.left);
      font->DrawTextA(name.c_str(), -1, &nameRect, 0, colour);
    }
  }
}
