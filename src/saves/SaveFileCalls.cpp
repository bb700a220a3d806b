/*
 * Wraps each system call that saving makes in a hook check. Refused asks the hook set by
 * SetFileCallHook; on a non-zero answer it sets errno, and the wrapper returns -1 without making
 * the call. Helpers built on the wrappers, such as WriteAll and SyncFolder, can therefore be
 * failed by a test too, while OpenRegularForReading and ReadUpTo call the system directly.
 * WhyFailed turns an errno value into a short reason.
 */
#include "saves/SaveFileCalls.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace savefile {

namespace {
// Process-wide; null lets every call through.
FileCallHook fileCallHook = nullptr;

bool Refused(const char *call) {
  // Example: a hook that returns ENOSPC for "write" makes WriteFile return -1 with errno set to
  // ENOSPC.
  const int error = fileCallHook ? fileCallHook(call) : 0;
  if (error != 0) errno = error;
  return error != 0;
}

} // namespace

void SetFileCallHook(FileCallHook hook) { fileCallHook = hook; }

bool Fail(std::string *reason, const std::string &text) {
  if (reason) *reason = text;
  return false;
}

int OpenFile(const char *path, int flags, mode_t mode) {
  return Refused("open") ? -1 : open(path, flags, mode);
}
int CloseFile(int fd) {
  const bool refused = Refused("close");
  // errno is saved before close so a refused close reports the hook's error, not whatever close
  // leaves behind.
  const int error = errno;
  const int result = close(fd); // closed either way, so no handle is ever left open
  if (!refused) return result;
  errno = error;
  return -1;
}
ssize_t WriteFile(int fd, const void *data, size_t size) {
  return Refused("write") ? -1 : write(fd, data, size);
}
ssize_t ReadAt(int fd, void *data, size_t size, off_t at) {
  return Refused("pread") ? -1 : pread(fd, data, size, at);
}
int SyncFile(int fd) { return Refused("fsync") ? -1 : fsync(fd); }
int StatusOf(int fd, struct stat *status) { return Refused("fstat") ? -1 : fstat(fd, status); }
int StatusOfPath(const char *path, struct stat *status) {
  return Refused("lstat") ? -1 : lstat(path, status);
}
int TruncateFile(int fd, off_t size) { return Refused("ftruncate") ? -1 : ftruncate(fd, size); }
int RenameFile(const char *from, const char *to) { return Refused("rename") ? -1 : rename(from, to); }
int RemoveFile(const char *path) { return Refused("unlink") ? -1 : unlink(path); }

std::string WhyFailed(int error, const std::string &what) {
  // Disk-wide errors are reported without `what`; the others name it.
  switch (error) {
  case ENOSPC:
  case EDQUOT:
    return "the disk is full";
  case EFBIG:
    return "the file size limit is reached";
  case EROFS:
    return "the disk is read-only";
  case EIO:
    return "the disk reported an error";
  case EACCES:
  case EPERM:
    return what + " may not be written";
  case ELOOP:
    return what + " is a link";
  case EISDIR:
    return what + " is a folder";
  default:
    return what + " cannot be written";
  }
}

OpenResult OpenRegularForReading(const std::string &path, int &fd) {
  fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  // ENOTDIR means a part of the path is not a folder, which also counts as missing.
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? OpenResult::Missing : OpenResult::Failed;
  struct stat status;
  // Checking the opened handle rather than the path tests the very file that was opened.
  if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) return OpenResult::Opened;
  close(fd);
  fd = -1;
  return OpenResult::NotAFile;
}

ssize_t ReadUpTo(int fd, uint8_t *buffer, size_t capacity) {
  size_t total = 0;
  // read may return fewer bytes than asked, so it loops; the total falls short of capacity only at
  // end of file.
  while (total < capacity) {
    const ssize_t got = read(fd, buffer + total, capacity - total);
    if (got < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (got == 0) break;
    total += static_cast<size_t>(got);
  }
  return static_cast<ssize_t>(total);
}

bool WriteAll(int fd, const void *data, size_t size) {
  const uint8_t *bytes = static_cast<const uint8_t *>(data);
  while (size > 0) {
    const ssize_t put = WriteFile(fd, bytes, size);
    if (put < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write that puts nothing would loop forever, so it counts as failure.
    if (put == 0) return false;
    bytes += put;
    size -= static_cast<size_t>(put);
  }
  return true;
}

void SyncFolder(const char *folder) {
  // The open goes through the seam, so a test can fail it; a failed sync is ignored.
  CFileHandle handle(OpenFile(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (handle.IsOpen()) SyncFile(handle.Get());
}

} // namespace savefile
