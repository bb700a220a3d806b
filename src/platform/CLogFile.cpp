#include "platform/CLogFile.h"

#include "platform/WritableFolder.h"

#include <cerrno>
#include <cinttypes>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Never through a link, never stuck on a pipe that nobody reads.
constexpr int kOpenFlags = O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;

// The log file at `path`, emptied, as a plain file of its own; -1 (said on standard error) when there
// is none to be had there.
int OpenLog(const std::string &path) {
  int fd = open(path.c_str(), kOpenFlags, 0644);
  if (fd < 0 && errno == ELOOP) {
    // unlink removes the link itself, never what it leads to; O_EXCL then refuses anything that
    // appeared in its place meanwhile.
    std::fprintf(stderr, "Ravelmark: the log %s was a link; it is replaced by a new log\n", path.c_str());
    if (unlink(path.c_str()) == 0) fd = open(path.c_str(), kOpenFlags | O_EXCL, 0644);
  }
  struct stat status;
  const bool plainFile = fd >= 0 && fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  // A folder (EISDIR) or a pipe that nobody reads (ENXIO) fails the open itself.
  if (!plainFile && (fd >= 0 || errno == EISDIR || errno == ENXIO))
    std::fprintf(stderr, "Ravelmark: the log %s is not a file; nothing is logged there\n", path.c_str());
  if (!plainFile) {
    // No folder, no permission: the log stays silent, as it always has.
    if (fd >= 0) close(fd);
    return -1;
  }
  // Writes wait for the disk as a plain file's always do.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

} // namespace

CLogFile::CLogFile(const char *fileName) {
  name[0] = '\0';
  if (fileName) {
    std::strncpy(name, fileName, sizeof(name) - 1);
    name[sizeof(name) - 1] = '\0';
  }
  const int fd = OpenLog(WritablePath(name));
  if (fd < 0) return;
  stream = fdopen(fd, "w");
  if (!stream) close(fd);
}

CLogFile::~CLogFile() {
  if (stream) std::fclose(stream);
}

void CLogFile::Write(const char *message, bool flush) {
  if (!stream || !message) return;
  std::fputs(message, stream);
  if (flush) std::fflush(stream);
}

void CLogFile::Write(int64_t number) {
  if (!stream) return;
  std::fprintf(stream, "%" PRId64, number);
  std::fflush(stream);
}

void CLogFile::Write(uint64_t number) {
  if (!stream) return;
  std::fprintf(stream, "%" PRIu64, number);
  std::fflush(stream);
}
