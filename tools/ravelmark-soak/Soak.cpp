#include "Soak.h"

#include "CGameHarness.h"
#include "app/CEngine.h"
#include "app/CManagedScreen.h"
#include "app/CScreenManager.h"
#include "match/CGameScreen.h"
#include "match/CMatchSettings.h"
#include "platform/CSound.h"
#include "platform/CSprite.h"

#include <ostream>
#include <string>
#include <sys/resource.h>

namespace {

// Where the game screen's Leave button sits.
constexpr int kLeaveX = 715, kLeaveY = 575;
// A match that makes no move for this many frames has stalled (a move takes a handful).
constexpr int kFramesWithoutProgress = 2000;
constexpr int kMatchForMemoryBase = 20;

long PeakResidentKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

bool EndsWith(const std::string &text, const char *suffix) {
  const std::string tail(suffix);
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The game screen of the match under way: the screen registered in the game layer.
CGameScreen *FindGameScreen(CEngine &engine) {
  for (CScreen *screen : engine.screens)
    if (auto *game = dynamic_cast<CGameScreen *>(screen)) return game;
  return nullptr;
}

// Slots taken by anything but the main menu, which holds one between matches.
int SlotsBesideTheMenu(CGameHarness &game) {
  int count = 0;
  for (const CScreen *screen : game.Engine()->screens)
    count += screen != nullptr && screen != game.Manager()->MainMenu();
  return count;
}

// Sets up the record a set-up panel would hand over: both players computers of the given skill.
void RequestMatch(CGameHarness &game, int index, int32_t skill) {
  DeleteCurrentMatchSettings();
  currentMatchSettings = new CMatchSettings;
  CMatchSettings::CopyName(currentMatchSettings->player1Name, "Talvine");
  CMatchSettings::CopyName(currentMatchSettings->player2Name, "Morgan");
  currentMatchSettings->player1Skill = skill;
  currentMatchSettings->player2Skill = skill;
  currentMatchSettings->arena = 1 + index % 3;
  game.Manager()->MainMenu()->requestedScreen = screen_id::kMatch;
}

struct SMatchResult {
  int moves = 0;
  int64_t frames = 0;
  bool decided = false;
  bool stalled = false;
};

// Runs frames from the request until the match has been left and the main menu is back.
SMatchResult PlayOneMatch(CGameHarness &game, const SSoakOptions &options) {
  SMatchResult result;
  bool started = false, leaving = false;
  int lastTurn = -1, idleFrames = 0;
  for (;;) {
    if (!game.Frame()) {
      result.stalled = true;
      return result;
    }
    game.Advance(options.msPerFrame);
    ++result.frames;
    ++idleFrames;
    CScreenManager &manager = *game.Manager();
    if (manager.CurrentId() == screen_id::kMatch) started = true;
    if (started && manager.CurrentId() != screen_id::kMatch && manager.MainMenu()) return result;

    CGameScreen *screen = FindGameScreen(*game.Engine());
    if (screen && screen->board) {
      if (lastTurn >= 0 && screen->turn != lastTurn) {
        ++result.moves;
        idleFrames = 0;
      }
      lastTurn = screen->turn;
      const std::string &shown = screen->ShownMessage();
      if (EndsWith(shown, CGameScreen::kWinsSuffix) || EndsWith(shown, CGameScreen::kNoLegalMoveSuffix))
        result.decided = leaving = true;
      if (result.moves >= options.moveLimit) leaving = true;
    }
    // Leave as a player does, clicking until the match screen takes it.
    if (leaving && result.frames % 4 == 0) {
      game.Click(kLeaveX, kLeaveY);
      game.Advance(options.msPerFrame);
      ++result.frames;
    }
    if (idleFrames > kFramesWithoutProgress) {
      result.stalled = true;
      return result;
    }
  }
}

} // namespace

SSoakReport RunSoak(const SSoakOptions &options, std::ostream *log) {
  SSoakReport report;
  {
    CGameHarness game;
    for (int i = 0; i < options.matches; ++i) {
      RequestMatch(game, i, options.skill);
      const SMatchResult match = PlayOneMatch(game, options);
      game.Audio().ClearEvents(); // the recorder's log would otherwise grow with every sound played
      ++report.matches;
      report.moves += match.moves;
      report.frames += match.frames;
      report.decided += match.decided;
      report.peakKb = PeakResidentKb();
      if (report.matches == kMatchForMemoryBase) report.peakKbAtMatch20 = report.peakKb;
      if (log)
        *log << "match " << report.matches << ": " << match.moves << " moves, " << match.frames << " frames, "
             << (match.decided ? "decided" : "left") << ", peak " << report.peakKb << " KB" << std::endl;
      if (match.stalled) {
        report.stalled = true;
        break;
      }
    }
    report.liveSlots = SlotsBesideTheMenu(game);
    game.RequestClose();
    game.Frame();
  }
  report.liveSprites = CSprite::LiveCount();
  report.liveSounds = CSound::LiveCount();
  return report;
}

bool SoakIsClean(const SSoakReport &report) {
  const bool memoryFlat = report.peakKbAtMatch20 == 0 || report.peakKb * 100 <= report.peakKbAtMatch20 * 105;
  return !report.stalled && report.liveSlots == 0 && report.liveSprites == 0 && report.liveSounds == 0 &&
         memoryFlat;
}
