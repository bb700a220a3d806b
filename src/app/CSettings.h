// The player's settings that outlast a run of the game: the mouse speed, the sound volume, and full
// screen or a window with the window's size. They live in one small text file of key=value lines:
//
//   # Ravelmark settings, rewritten by the game whenever one changes.
//   mouse_speed=1.5           1.0, 1.5 or 2.0
//   volume=low                off, low, medium or high
//   full_screen=no            yes or no
//   window_width=1024         the window's size when not full screen, 200..16384 by 150..16384
//   window_height=768
//   time_control=none         the Free Play and Two Player clock: none, 300+3 or 900+10
//
// Parse and Format are the pure halves, for the table tests; ReadFile and WriteFile the file halves.
// A damaged file never stops the game: every line that cannot be used (too long, not text, no '=',
// an unknown key, a bad value) is skipped with one problem line naming it, the others are used, and
// what is missing keeps its default. The file is only ever replaced whole, through a temporary file
// in the same folder and a rename, so a kill at any moment leaves the old file or the new one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CSettings {
public:
  static constexpr const char *kFileName = "settings.ini";
  // The mouse speeds of the Options panel's three segments, left to right.
  static constexpr float kMouseSpeeds[3] = {1.0f, 1.5f, 2.0f};
  // The volume levels, quietest first, as the mixer's volume (0..128) and as the file names them.
  static constexpr int32_t kVolumeLevels = 4;
  static constexpr int32_t kMixerVolumes[kVolumeLevels] = {0, 32, 64, 128};
  static constexpr const char *kVolumeNames[kVolumeLevels] = {"off", "low", "medium", "high"};
  static constexpr int32_t kVolumeOff = 0;
  static constexpr int32_t kVolumeHigh = kVolumeLevels - 1;
  // The window's size within these bounds; the default is the game's own picture size.
  static constexpr int32_t kMinWindowWidth = 200, kMinWindowHeight = 150, kMaxWindowSide = 16384;
  static constexpr int32_t kDefaultWindowWidth = 800, kDefaultWindowHeight = 600;
  // The time controls the set-up panels offer, as the file names them: no clock, 5 minutes + 3
  // seconds a move, 15 minutes + 10 seconds.
  static constexpr int32_t kTimeControlCount = 3;
  static constexpr const char *kTimeControlNames[kTimeControlCount] = {"none", "300+3", "900+10"};
  // Longer lines are not settings; more of a file than this is not read.
  static constexpr size_t kMaxLineLength = 200;
  static constexpr size_t kMaxFileBytes = 4 * 1024 * 1024;
  // A file of junk names this many of its bad lines, then counts the rest in one more problem.
  static constexpr size_t kMostProblemsTold = 5;

  // 0 when the file named no mouse speed (the game then starts at 1.0 with nothing chosen yet),
  // else the segment: 1 for 1.0, 2 for 1.5, 3 for 2.0.
  int32_t mouseChoice = 0;
  int32_t volume = kVolumeHigh; // an index of the volume levels
  bool fullScreen = true;
  int32_t windowWidth = kDefaultWindowWidth;
  int32_t windowHeight = kDefaultWindowHeight;
  int32_t timeControl = 0; // an index of the time controls; 0, no clock, unless one was chosen

  bool operator==(const CSettings &other) const;
  bool operator!=(const CSettings &other) const { return !(*this == other); }

  // The settings in `text`, each bad line skipped: the first kMostProblemsTold with a line each in
  // `problems` ("line 3: ..."; no line copies more than a few printable characters of what it found),
  // then one line that counts the others ("and 12 more bad lines, skipped").
  static CSettings Parse(const std::string &text, std::vector<std::string> &problems);
  // Every setting, one line each, in the form Parse reads back.
  std::string Format() const;

  // The choice number (1..3) of a mouse speed, 0 for any other value.
  static int32_t MouseChoiceOf(float speed);
  // The volume level whose mixer volume is `mixerVolume`, else the loudest level not above it.
  static int32_t VolumeLevelOf(int32_t mixerVolume);

  // Reads the file at `path`. A missing file gives the defaults and no problem; a file that cannot
  // be used at all (a link, a folder, no permission, in a folder that is a link not the player's own
  // or leads to a folder not the player's own) gives the defaults and one problem; otherwise as
  // Parse, plus a problem when the file is cut at kMaxFileBytes. Never follows a link to the file.
  static CSettings ReadFile(const std::string &path, std::vector<std::string> &problems);
  // Replaces the file at `path` whole: its folder (and any missing parents) is made readable by the
  // user alone (a folder that is a link is used only when the link and what it leads to are the
  // player's own), the text goes into a temporary file beside it (0600, never through a link), is
  // synced, and is renamed over the file. False, with a reason, when any step fails; the old file
  // is then untouched.
  bool WriteFile(const std::string &path, std::string *reason = nullptr) const;

  // Called between the temporary file's sync and its rename, for the test that kills a writer
  // there. Null (the default) does nothing.
  static void SetBeforeRenameHookForTests(void (*hook)());
  // Called with the call's name ("open", "fchmod", "write", "fsync", "close", "rename", "lstat",
  // "stat") before every system call that reading or writing the file makes; a non-zero result fails
  // that call with that errno. Null (the default): no hook.
  using FileCallHook = int (*)(const char *call);
  static void SetFileCallHookForTests(FileCallHook hook);
};
