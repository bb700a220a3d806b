#include "saves/CSavesFolderLock.h"

#include "saves/SaveFileCalls.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

bool CSavesFolderLock::Acquire(const std::string &folder, std::string *reason) {
  Release();
  fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return true; // checked by the caller; nothing to lock, nothing to wait for
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (attempt > 0) savefile::Pause(kPauseMs);
    if (savefile::LockFile(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno == EINTR || errno == EWOULDBLOCK) continue;
    // No locks on this file system: go on without one, as the game always has.
    Release();
    return true;
  }
  Release();
  return savefile::Fail(reason, kBusy);
}

void CSavesFolderLock::Release() {
  if (fd < 0) return;
  close(fd); // gives the lock back
  fd = -1;
}
