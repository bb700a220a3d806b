#include "match/CTournamentScreen.h"

#include "app/ArtManifest.h"
#include "app/ArtSprite.h"
#include "app/CEngine.h"
#include "app/ScreenLayout.h"
#include "match/CGameScreen.h"
#include "match/CMatchSettings.h"
#include "match/MatchPlayers.h"
#include "platform/CDirectAudio8.h"
#include "platform/CDirectGraphics8.h"
#include "platform/CFont.h"
#include "platform/CSound.h"
#include "platform/CSprite.h"
#include "platform/Clock.h"
#include "rules/CheckRules.h"
#include "scene/CArena.h"

#include <cstring>
#include <string>

namespace {

// Any screen but a match screen makes the screen manager build the main menu again.
constexpr int32_t kBackToMenu = screen_id::kTwoPlayerSetup;

// Where the ending message is drawn on the display, over the picture's plaque.
constexpr RECT kEndingTextRect{300, 200, 550, 400};

// A stage is played on the board of the same number.
constexpr bool IsStage(int32_t stage) {
  return stage == kMistMountainArena || stage == kDungeonArena || stage == kRiverOfLifeArena;
}

// What winning a stage leads to: the next stage, or victory after the last.
constexpr int32_t AfterStageWon(int32_t stage) {
  return stage == kRiverOfLifeArena ? CTournamentScreen::kVictory : stage + 1;
}

// The ending message as drawn: the game's font is too wide for the whole message on one line of
// the plaque, so it goes on two, the first two words ("You are") above the rest.
std::string OnTwoLines(const char *text) {
  std::string lines = text;
  const size_t first = lines.find(' ');
  const size_t second = first == std::string::npos ? first : lines.find(' ', first + 1);
  if (second != std::string::npos) lines[second] = '\n';
  return lines;
}

// Whether the tick count `now` is past `end`, also when the tick count has wrapped in between.
bool IsPast(uint32_t now, uint32_t end) { return static_cast<int32_t>(now - end) > 0; }

// Whether the stage stands still: the side to move still has pieces (it is not beaten) but no legal
// move, and no pawn waits for its promotion choice. Nothing can change that but leaving.
bool StandsStill(CGameScreen &screen) {
  if (!screen.board || !screen.player1 || !screen.player2 || screen.MatchEnded() || screen.PromotionPending())
    return false;
  const Side side = screen.turn == 0 ? White : Black;
  const CPlayer &mover = screen.turn == 0 ? *screen.player1 : *screen.player2;
  return mover.movePending == 0 && !HasNoEscape(*screen.board, side) && !HasLegalMove(*screen.board, side);
}

} // namespace

uint32_t CTournamentScreen::victoryEnd = 0;
uint32_t CTournamentScreen::defeatEnd = 0;

void CTournamentScreen::ResetProgramWideEndingTimersForTests() {
  victoryEnd = 0;
  defeatEnd = 0;
}

CTournamentScreen::CTournamentScreen(CEngine *owner) : engine(owner) {}

CTournamentScreen::~CTournamentScreen() { Release(); }

bool CTournamentScreen::Load() {
  next = screen_id::kNone;
  SetRect(150, 20, 662, 275);
  if (engine) engine->Register(this);
  Activate();
  layer = 0;

  stage = kIdle;
  finished = 0;
  standStillEnd = 0;
  std::memset(humanName, 0, sizeof humanName);
  winnerPicture.reset(CreateArtSprite(graphics, art::kWinner));
  loserPicture.reset(CreateArtSprite(graphics, art::kLoser));
  winSound.reset(CreateAttachedSound(audio, art::kSoundWin));
  loseSound.reset(CreateAttachedSound(audio, art::kSoundLose));

  const CMatchSettings *settings = currentMatchSettings;
  if (!settings) {
    next = kBackToMenu;
    return true;
  }
  // The human is player 1 of a new tournament; of a resumed one, whichever side is human (the
  // second, should both be).
  if (settings->player1Skill == Human) CMatchSettings::CopyName(humanName, settings->player1Name);
  if (settings->player2Skill == Human) CMatchSettings::CopyName(humanName, settings->player2Name);

  if (settings->loadFromSave != 1) {
    stage = kMistMountainArena;
    return true;
  }
  gameScreen = std::make_unique<CGameScreen>(engine);
  if (!gameScreen->LoadSavedGame(settings->SaveName())) {
    // Nothing to play: back to the menu at once.
    gameScreen.reset();
    DeleteCurrentMatchSettings();
    next = kBackToMenu;
    return true;
  }
  // The stage is the board the save was made on. A board kind that is no stage was drawn as River
  // Of Life, so the tournament goes on as its last stage, and a later save records that stage.
  stage = IsStage(settings->ladderStage) ? settings->ladderStage : kRiverOfLifeArena;
  gameScreen->arenaKind = stage;
  return true;
}

bool CTournamentScreen::Update() {
  if (!active) return true;
  if (IsStage(stage)) {
    RunStage();
  } else if (stage == kVictory) {
    ShowEnding(victoryEnd, winnerPicture.get(), winSound.get(), kVictoryText);
  } else if (stage == kDefeat) {
    ShowEnding(defeatEnd, loserPicture.get(), loseSound.get(), kDefeatText);
  }
  if (finished == 1) {
    stage = kIdle;
    next = kBackToMenu;
  }
  return true;
}

void CTournamentScreen::RunStage() {
  if (!gameScreen) {
    const CMatchSettings *settings = currentMatchSettings;
    if (!settings) { // nothing to make the players from: give up quietly
      stage = kIdle;
      next = kBackToMenu;
      return;
    }
    std::unique_ptr<CArena> arena = CreateArena(stage);
    arena->Load(graphics, audio);
    gameScreen = std::make_unique<CGameScreen>(engine);
    SMatchPlayers players = CreateMatchPlayers(*settings);
    gameScreen->StartMatch(std::move(players.white), std::move(players.black), std::move(arena), 1, stage,
                           true);
    return;
  }
  if (gameScreen->leaveRequested != 1) {
    RestartAStageThatStandsStill();
    return;
  }

  // Compared byte for byte: a computer that carries the human's very name wins for the human.
  const char *winner = gameScreen->GetWinnerName();
  const bool humanWon = winner && std::strcmp(winner, humanName) == 0;
  stage = humanWon ? AfterStageWon(stage) : kDefeat;
  EndGameScreen();
}

void CTournamentScreen::RestartAStageThatStandsStill() {
  if (!StandsStill(*gameScreen)) {
    standStillEnd = 0;
    return;
  }
  const uint32_t now = GetTickCount();
  if (standStillEnd == 0) {
    standStillEnd = now + kStandStillMs;
    if (standStillEnd == 0) standStillEnd = 1; // 0 means not standing still
    gameScreen->ShowNotice(kStandStillText);
    return;
  }
  if (!IsPast(now, standStillEnd)) return;
  // The stage's match is made again in the next frame, with sides drawn anew.
  standStillEnd = 0;
  EndGameScreen();
}

void CTournamentScreen::ShowEnding(uint32_t &end, CSprite *picture, CSound *sound, const char *text) {
  const uint32_t now = GetTickCount();
  if (end == 0) {
    end = now + kEndingMs;
    if (end == 0) end = 1; // 0 means no picture shown
    if (audio && sound) audio->Play(sound);
  }
  if (graphics && picture) {
    picture->MoveTo(0, 0);
    graphics->DrawSprite(picture);
  }
  if (CFont *font = Font()) {
    RECT where = kEndingTextRect;
    font->DrawTextA(OnTwoLines(text).c_str(), -1, &where, 0, kTextYellow);
  }
  if (IsPast(now, end)) {
    finished = 1;
    end = 0;
  }
}

bool CTournamentScreen::Release() {
  if (engine) engine->Unregister(this);
  EndGameScreen();
  DeleteCurrentMatchSettings();
  winnerPicture.reset();
  loserPicture.reset();
  winSound.reset();
  loseSound.reset();
  // A picture cut short by the release is no longer shown: the next ending starts its own time.
  victoryEnd = 0;
  defeatEnd = 0;
  standStillEnd = 0;
  stage = kIdle;
  return true;
}

void CTournamentScreen::EndGameScreen() {
  if (!gameScreen) return;
  if (engine) engine->Unregister(gameScreen.get());
  gameScreen->EndMatch();
  gameScreen.reset();
}
