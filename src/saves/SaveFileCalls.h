// The system calls that saving and recovering make, and the small file helpers built on them. Each
// call goes through a seam (SetFileCallHook, which CSavedGame::SetFileCallHookForTests sets) so that
// a test can fail any one of them, or end a forked saving process right before it. Only the saved-game
// files of this folder use them; reading a save or the list goes straight to the system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

namespace savefile {

// Called with the call's name ("open", "write", "fsync", ...) before each call below; a non-zero
// result fails that call with that errno. Null: no hook.
using FileCallHook = int (*)(const char *call);
void SetFileCallHook(FileCallHook hook);

// Stores `text` as the reason, when one is wanted, and returns false.
bool Fail(std::string *reason, const std::string &text);

int OpenFile(const char *path, int flags, mode_t mode = 0);
// Closes the handle even when the hook fails the call, so that no handle is ever left open.
int CloseFile(int fd);
ssize_t WriteFile(int fd, const void *data, size_t size);
ssize_t ReadAt(int fd, void *data, size_t size, off_t at);
int SyncFile(int fd);
int StatusOf(int fd, struct stat *status);
// lstat: a link is described, not followed.
int StatusOfPath(const char *path, struct stat *status);
int TruncateFile(int fd, off_t size);
int RenameFile(const char *from, const char *to);
int RemoveFile(const char *path);

// A short reason for a failed step, from the system's error: "the disk is full" whatever the step,
// else what went wrong with `what` ("the saves list is a link").
std::string WhyFailed(int error, const std::string &what);

// A file descriptor closed when it goes out of scope.
class CFileHandle {
public:
  explicit CFileHandle(int fd) : fd_(fd) {}
  ~CFileHandle() {
    if (fd_ >= 0) CloseFile(fd_);
  }
  CFileHandle(const CFileHandle &) = delete;
  CFileHandle &operator=(const CFileHandle &) = delete;
  int Get() const { return fd_; }
  bool IsOpen() const { return fd_ >= 0; }
  // Closes now, reporting whether everything written reached the file system.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return fd < 0 || CloseFile(fd) == 0;
  }

private:
  int fd_;
};

// Opens a file for reading without ever blocking (a pipe with no writer would), and only when it is
// a regular file; the handle is set only on success.
enum class OpenResult { Opened, Missing, NotAFile, Failed };
OpenResult OpenRegularForReading(const std::string &path, int &fd);

// Reads up to `capacity` bytes; returns the count read, or -1 on a read error.
ssize_t ReadUpTo(int fd, uint8_t *buffer, size_t capacity);

// Writes everything, through the seam; false on an error.
bool WriteAll(int fd, const void *data, size_t size);

// Makes a rename in the folder survive a power cut; a folder that cannot be synced is left as is.
void SyncFolder(const char *folder);

} // namespace savefile
