#include "Soak.h"

#include "CMatchDriver.h"
#include "app/CEngine.h"
#include "app/CManagedScreen.h"
#include "app/CScreenManager.h"
#include "match/CGameScreen.h"
#include "match/CMatchSettings.h"
#include "platform/CDirectGraphics8.h"
#include "platform/CSound.h"

#include <cstdio>
#include <ostream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// A match that makes no move for this many frames has stalled (a move takes a handful).
constexpr int kFramesWithoutProgress = 2000;
constexpr int kMatchForMemoryBase = 20;

long PeakResidentKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Resident memory now (0 where the system cannot say).
long ResidentKb() {
  long pages = 0, resident = 0;
  if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

bool EndsWith(const std::string &text, const char *suffix) {
  const std::string tail(suffix);
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Slots taken by anything but the main menu, which holds one between matches.
int SlotsBesideTheMenu(CGameHarness &game) {
  int count = 0;
  for (const CScreen *screen : game.Engine()->screens)
    count += screen != nullptr && screen != game.Manager()->MainMenu();
  return count;
}

// The record a set-up panel would hand over, with both players computers of the given skill, and
// the menu's request for the match screen, which the manager carries out at once, as it would
// between two frames.
void RequestMatch(CGameHarness &game, int index, int32_t skill) {
  DeleteCurrentMatchSettings();
  currentMatchSettings = new CMatchSettings;
  CMatchSettings::CopyName(currentMatchSettings->player1Name, "Talvine");
  CMatchSettings::CopyName(currentMatchSettings->player2Name, "Morgan");
  currentMatchSettings->player1Skill = skill;
  currentMatchSettings->player2Skill = skill;
  currentMatchSettings->arena = 1 + index % 3;
  game.Manager()->MainMenu()->requestedScreen = screen_id::kMatch;
  game.ManagerUpdate();
}

struct SMatchResult {
  int moves = 0;
  int64_t frames = 0;
  bool decided = false;
  bool stalled = false;
};

// Runs frames from the request until the match has been left and the menu is back.
SMatchResult PlayOneMatch(CMatchDriver &run, const SSoakOptions &options) {
  CGameHarness &game = run.Game();
  SMatchResult result;
  const auto frame = [&]() {
    game.Frame();
    game.Advance(options.msPerFrame);
    ++result.frames;
  };
  CGameScreen *screen = run.GameScreen();
  if (!screen) {
    result.stalled = true;
    return result;
  }
  int lastTurn = screen->turn, idleFrames = 0;
  while (result.moves < options.moveLimit) {
    frame();
    if (screen->turn != lastTurn) {
      ++result.moves;
      lastTurn = screen->turn;
      idleFrames = 0;
    }
    const std::string &shown = screen->ShownMessage();
    if (EndsWith(shown, CGameScreen::kWinsSuffix) || EndsWith(shown, CGameScreen::kNoLegalMoveSuffix)) {
      result.decided = true;
      break;
    }
    if (++idleFrames > kFramesWithoutProgress) {
      result.stalled = true;
      return result;
    }
  }
  // Left as a player leaves: the Leave button, then back to the menu.
  result.stalled = !run.Leave() || !run.ReturnToMenu();
  return result;
}

} // namespace

SSoakReport RunSoak(const SSoakOptions &options, std::ostream *log) {
  SSoakReport report;
  {
    CMatchDriver run;
    CGameHarness &game = run.Game();
    run.Frame(); // the menu as it stands between matches
    report.menuSprites = game.Graphics()->LiveSpriteCount();
    report.menuSounds = CSound::LiveCount();
    for (int i = 0; i < options.matches; ++i) {
      RequestMatch(game, i, options.skill);
      const SMatchResult match = PlayOneMatch(run, options);
      game.Audio().ClearEvents(); // the recorder's log would otherwise grow with every sound played
      ++report.matches;
      report.moves += match.moves;
      report.frames += match.frames;
      report.decided += match.decided;
      report.peakKb = PeakResidentKb();
      report.residentKb = ResidentKb();
      if (report.matches == kMatchForMemoryBase) {
        report.peakKbAtMatch20 = report.peakKb;
        report.residentKbAtMatch20 = report.residentKb;
      }
      if (log)
        *log << "match " << report.matches << ": " << match.moves << " moves, " << match.frames << " frames, "
             << (match.decided ? "decided" : "left") << ", peak " << report.peakKb
             << " KB, resident at the menu " << report.residentKb << " KB" << std::endl;
      if (match.stalled) {
        report.stalled = true;
        break;
      }
    }
    report.liveSlots = SlotsBesideTheMenu(game);
    report.liveSprites = game.Graphics()->LiveSpriteCount() - report.menuSprites;
    report.liveSoundsAtMenu = CSound::LiveCount() - report.menuSounds;
    game.RequestClose();
    game.Frame();
  }
  report.liveSounds = CSound::LiveCount();
  return report;
}

bool SoakIsClean(const SSoakReport &report) {
  const bool memoryFlat = report.peakKbAtMatch20 == 0 || report.peakKb * 100 <= report.peakKbAtMatch20 * 105;
  return !report.stalled && report.liveSlots == 0 && report.liveSprites == 0 &&
         report.liveSoundsAtMenu == 0 && report.liveSounds == 0 && memoryFlat;
}
