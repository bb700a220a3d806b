/*
 * Keeps `values` in step with the devices: the constructor reads the file, Attach pushes the
 * remembered speed and volume and records what each device then holds, and Poll compares the
 * devices with those recorded values each frame. A difference becomes a new value in `values`.
 * Mouse, volume and mode changes are written in the same Poll, while a size change only sets a
 * deadline that Poll checks. Flush, called by Detach and the destructor, takes a last look at the
 * devices while an engine is attached and writes a waiting size.
 */
#include "app/CSettingsKeeper.h"

#include "app/CEngine.h"
#include "platform/CDirectAudio8.h"
#include "platform/CDisplayWindow.h"
#include "platform/CLogFile.h"
#include "platform/CMouse.h"
#include "platform/Clock.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

void LogLine(CLogFile &log, const std::string &line) { log.Write((line + "\n").c_str()); }

// Clamps to [low, high]; e.g. Within(25, 10, 20) is 20 and Within(5, 10, 20) is 10.
int32_t Within(int32_t value, int32_t low, int32_t high) { return std::max(low, std::min(high, value)); }

} // namespace

CSettingsKeeper::CSettingsKeeper(std::string settingsPath)
    : path(std::move(settingsPath)), log(new CLogFile("CSettings Log.txt")) {
  std::vector<std::string> problems;
  values = CSettings::ReadFile(path, problems);
  for (const std::string &problem : problems)
    LogLine(*log, path + ": " + problem);
  // Seeds the unmute level from the file; a file at off leaves it at kVolumeHigh.
  if (values.volume > CSettings::kVolumeOff) volumeBeforeMute = values.volume;
}

CSettingsKeeper::~CSettingsKeeper() { Flush(); }

void CSettingsKeeper::Attach(CEngine *owner) {
  engine = owner;
  if (!engine) return;
  // Only choices 1 to 3 map to a speed (index choice - 1); any other leaves the mouse as it is.
  if (engine->mouse && values.mouseChoice >= 1 && values.mouseChoice <= 3)
    engine->mouse->sensitivity = CSettings::kMouseSpeeds[values.mouseChoice - 1];
  // A volume already right is not set again: a game at full volume tells its audio nothing.
  const int wanted = CSettings::kMixerVolumes[values.volume];
  if (engine->audio && engine->audio->Volume() != wanted) engine->audio->SetVolume(wanted);
  // The seen values are taken after the speed and volume are applied, so what Attach set is never
  // taken for the player's change; a window forced windowed is recorded as it stands, so its mode
  // is written only once it changes again.
  if (engine->mouse) seenSensitivity = engine->mouse->sensitivity;
  if (engine->audio) seenVolume = engine->audio->Volume();
  if (engine->window) {
    seenFullScreen = engine->window->IsFullScreen();
    engine->window->WindowedSize(seenWidth, seenHeight);
  }
}

void CSettingsKeeper::Detach() {
  // Flush runs first, while `engine` still reaches the devices it reads.
  Flush();
  engine = nullptr;
}

void CSettingsKeeper::Poll() {
  if (!engine) return;
  if (muteKey.Pressed(engine->keyboard)) ToggleMute();
  // A mute toggled just above reaches the file through this same call, once the audio reports its
  // new volume.
  if (TakeFromDevices()) Write();
  // Casting the difference to signed keeps the test right across the tick counter's wrap: with
  // writeDue 0xFFFFFFF0 and a tick of 0x10, the difference is 32, so the write is due.
  if (writePending && static_cast<int32_t>(GetTickCount() - writeDue) >= 0) Write();
}

bool CSettingsKeeper::Flush() {
  if (engine) TakeFromDevices();
  return writePending ? Write() : true;
}

void CSettingsKeeper::ToggleMute() {
  if (!engine || !engine->audio) return;
  CDirectAudio8 &audio = *engine->audio;
  if (audio.Volume() > 0) {
    // At least level 1, so an unmute never gives back silence.
    volumeBeforeMute = std::max(CSettings::VolumeLevelOf(audio.Volume()), int32_t{1});
    audio.SetVolume(0);
  } else {
    audio.SetVolume(CSettings::kMixerVolumes[volumeBeforeMute]);
  }
  // Counts only toggles that reached an audio device; NewSoundNotice compares callers' counters
  // against it.
  ++muteToggles;
}

const char *CSettingsKeeper::NewSoundNotice(uint32_t &seen) const {
  // Each caller keeps its own `seen`, so two presses between checks give one notice, naming the
  // state now.
  if (seen == muteToggles) return nullptr;
  seen = muteToggles;
  return engine && engine->audio && engine->audio->Volume() == 0 ? kSoundOff : kSoundOn;
}

bool CSettingsKeeper::TakeFromDevices() {
  bool changed = false;
  if (engine->mouse && engine->mouse->sensitivity != seenSensitivity) {
    // Updated even for a speed that is not kept, so the same speed is not weighed again each
    // frame.
    seenSensitivity = engine->mouse->sensitivity;
    // Only the three speeds of the Options panel are the player's; any other is not kept.
    const int32_t choice = CSettings::MouseChoiceOf(seenSensitivity);
    if (choice != 0 && choice != values.mouseChoice) {
      values.mouseChoice = choice;
      changed = true;
    }
  }
  if (engine->audio && engine->audio->Volume() != seenVolume) {
    seenVolume = engine->audio->Volume();
    const int32_t level = CSettings::VolumeLevelOf(seenVolume);
    // Off is never remembered as the level to unmute to.
    if (level != CSettings::kVolumeOff) volumeBeforeMute = level;
    if (level != values.volume) {
      values.volume = level;
      changed = true;
    }
  }
  if (CDisplayWindow *window = engine->window) {
    if (window->IsFullScreen() != seenFullScreen) {
      seenFullScreen = window->IsFullScreen();
      if (seenFullScreen != values.fullScreen) {
        values.fullScreen = seenFullScreen;
        changed = true;
      }
    }
    int width = 0, height = 0;
    window->WindowedSize(width, height);
    if (width != seenWidth || height != seenHeight) {
      seenWidth = width;
      seenHeight = height;
      // The stored size is clamped, while seenWidth and seenHeight keep the raw size, so only a
      // new size from the window is looked at again.
      const int32_t keptWidth = Within(width, CSettings::kMinWindowWidth, CSettings::kMaxWindowSide);
      const int32_t keptHeight = Within(height, CSettings::kMinWindowHeight, CSettings::kMaxWindowSide);
      if (keptWidth != values.windowWidth || keptHeight != values.windowHeight) {
        values.windowWidth = keptWidth;
        values.windowHeight = keptHeight;
        // Written once the size has stood still (or with the next other change).
        writePending = true;
        // Each new size moves the deadline: sizes seen at ticks 1000 and 1300 make it 1300 +
        // kSizeSettleMs.
        writeDue = GetTickCount() + kSizeSettleMs;
      }
    }
  }
  // A size change alone returns false and waits for its deadline, unless another change here
  // triggers a Write that takes the size with it.
  return changed;
}

bool CSettingsKeeper::SetTimeControl(int32_t choice) {
  // Out-of-range choices become 0; an unchanged choice returns true without writing.
  if (choice < 0 || choice >= CSettings::kTimeControlCount) choice = 0;
  if (choice == values.timeControl) return true;
  values.timeControl = choice;
  return Write();
}

bool CSettingsKeeper::Write() {
  // Cleared before writing, so a failed write is logged once and not tried again until a later
  // change calls Write.
  writePending = false;
  std::string why;
  if (values.WriteFile(path, &why)) return true;
  LogLine(*log, "the settings were not saved: " + why);
  return false;
}
