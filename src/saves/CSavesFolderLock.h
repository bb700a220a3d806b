// An advisory lock (flock) on the Saves folder, held while a save or the start-up recovery changes
// anything in it. Two copies of the game running at once (a player who starts it twice) then take
// turns: one copy's recovery never finishes or removes a save the other is still making, and one
// copy's undoing of a failed save never meets the other's list line. A copy that finds the lock
// taken tries again for about two seconds, then gives up: the saves are busy.
//
// Where the file system has no such locks (an error other than "taken"), the folder is used
// without one, as before: saving never fails for want of a lock.
#pragma once

#include <string>

class CSavesFolderLock {
public:
  static constexpr int kAttempts = 40;
  static constexpr int kPauseMs = 50;
  static constexpr const char *kBusy = "the saves are busy";

  CSavesFolderLock() = default;
  ~CSavesFolderLock() { Release(); }
  CSavesFolderLock(const CSavesFolderLock &) = delete;
  CSavesFolderLock &operator=(const CSavesFolderLock &) = delete;

  // Takes the lock on `folder`, waiting for another holder up to kAttempts tries kPauseMs apart
  // (each try is a "flock" and each pause a "nanosleep" of the save's seam, SaveFileCalls.h). False,
  // with kBusy as the reason, when it stayed taken.
  bool Acquire(const std::string &folder, std::string *reason);
  // Gives the lock back (closing the folder does too).
  void Release();

private:
  int fd = -1;
};
