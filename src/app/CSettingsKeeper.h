// Keeps the player's settings (CSettings) for a run of the game: reads them from the settings file
// at start, hands them to the devices, and writes the file again whenever one of them changes.
//
// The devices stay the place where each setting lives (the mouse's sensitivity, the audio's volume,
// the window's mode and size); the screens change them there as always. Once a frame the keeper
// looks at them and writes what changed: at once for the mouse speed, the volume and the window's
// mode; a window size once it has stood still for kSizeSettleMs (a drag sends many), and at the
// latest when the game closes. A run started with a window forced from the command line writes
// nothing about the mode until the player changes it.
//
// Ctrl+M, at any moment, silences the game (the volume goes to off) or gives it back the volume it
// had (high when there was none this run). Each press counts, so a screen with a message line can
// say so (NewSoundNotice) without the keeper knowing it.
//
// Bad lines in the file, and writes that fail, go into the log "CSettings Log.txt"; neither ever
// stops the game.
#pragma once

#include "app/CSettings.h"
#include "widgets/CShortcutKey.h"

#include <cstdint>
#include <memory>
#include <string>

class CEngine;
class CLogFile;

class CSettingsKeeper {
public:
  static constexpr uint32_t kSizeSettleMs = 500;
  static constexpr const char *kSoundOff = "Sound off";
  static constexpr const char *kSoundOn = "Sound on";

  // Reads the settings file at `path` (a missing file gives the defaults).
  explicit CSettingsKeeper(std::string path);
  // Writes a change still waiting.
  ~CSettingsKeeper();
  CSettingsKeeper(const CSettingsKeeper &) = delete;
  CSettingsKeeper &operator=(const CSettingsKeeper &) = delete;

  // The settings as read at start, then as last seen on the devices.
  const CSettings &Values() const { return values; }
  const std::string &Path() const { return path; }

  // Gives the engine's mouse and audio the remembered speed and volume, and starts watching them
  // and the engine's window. The window is opened with the remembered mode and size beforehand.
  void Attach(CEngine *engine);
  // Writes what changed and stops watching; the engine calls it as it goes.
  void Detach();
  // Once a frame, after the keyboard is read: Ctrl+M, then whatever changed on the devices.
  void Poll();
  // Writes a change that is still waiting. False when writing failed (it is logged).
  bool Flush();

  // The time control chosen on a set-up panel (an index of CSettings' time controls; any other is
  // no clock), written at once when it changed. False when writing failed (it is logged).
  bool SetTimeControl(int32_t choice);

  // Silences the game, or gives it back its volume (Ctrl+M does this).
  void ToggleMute();
  // "Sound off" or "Sound on" when Ctrl+M was pressed since `seen` was last brought up to date
  // (which this does), else null.
  const char *NewSoundNotice(uint32_t &seen) const;
  uint32_t MuteToggles() const { return muteToggles; }

private:
  // Takes what the devices hold now into the values; true when any differs.
  bool TakeFromDevices();
  bool Write();

  std::string path;
  std::unique_ptr<CLogFile> log;
  CSettings values;
  CEngine *engine = nullptr;
  CShortcutKey muteKey{'m'};
  uint32_t muteToggles = 0;
  int32_t volumeBeforeMute = CSettings::kVolumeHigh;
  // The devices as last seen: only a change of them is the player's choice.
  float seenSensitivity = 1.0f;
  int seenVolume = 0;
  bool seenFullScreen = false;
  int seenWidth = 0, seenHeight = 0;
  bool writePending = false;
  uint32_t writeDue = 0;
};
