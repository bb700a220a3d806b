/*
 * Saves and loads move records as files in the Saves folder of the writable path, each named by a
 * short save name. Save writes to a temporary file beside the target, syncs it and renames it over
 * the target, so a failed save leaves the previous record in place. Load reads at most one byte
 * past kMaxBytes. Each system call in Save first asks Refused, which lets tests make a named call
 * fail with a chosen errno.
 */
#include "record/CRecordFile.h"

#include "platform/WritableFolder.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const char *const kSavesFolder = "Saves";
const char *const kTemporarySuffix = ".saving";

// Null lets every call through. Only SetFileCallHookForTests sets it, and it is shared by all
// saves.
CRecordFile::FileCallHook fileCallHook = nullptr;

// A nonzero answer from the hook is stored in errno, so the caller reports it exactly as if the
// real call had failed.
bool Refused(const char *call) {
  const int error = fileCallHook ? fileCallHook(call) : 0;
  if (error != 0) errno = error;
  return error != 0;
}

bool Fail(std::string *reason, const std::string &text) {
  if (reason) *reason = text;
  return false;
}

// Only ASCII letters and digits, 1 to 14 of them, so a name can never carry a slash or a dot that
// would lead out of the Saves folder.
bool IsSaveName(const std::string &name) {
  if (name.empty() || name.size() > 14) return false;
  for (const char c : name) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

std::string WhyFailed(int error) {
  switch (error) {
  case ENOSPC:
  case EDQUOT:
    return "the disk is full";
  case EROFS:
    return "the disk is read-only";
  case EIO:
    return "the disk reported an error";
  case EACCES:
  case EPERM:
    return "the move record may not be written";
  case ELOOP:
  case EEXIST:
    return "something in the Saves folder is in the way of the move record";
  default:
    return "the move record cannot be written";
  }
}

// Loops because write may store fewer bytes than asked. EINTR retries, and a zero count counts as
// failure so the loop cannot spin forever.
bool WriteAll(int fd, const std::string &text) {
  const char *at = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t put = Refused("write") ? -1 : write(fd, at, left);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    at += put;
    left -= static_cast<std::size_t>(put);
  }
  return true;
}

} // namespace

std::string CRecordFile::PathFor(const std::string &saveName) {
  if (!IsSaveName(saveName)) return "";
  return WritablePath(kSavesFolder) + "/" + saveName + kSuffix;
}

bool CRecordFile::Save(const std::string &saveName, const std::string &text, std::string *reason) {
  const std::string target = PathFor(saveName);
  if (target.empty()) return Fail(reason, "a save name is 1 to 14 letters and digits");
  const std::string temporary = target + kTemporarySuffix;
  struct stat old;
  // A regular file left by a record's save that never finished goes; anything else refuses.
  if (!Refused("lstat") && lstat(temporary.c_str(), &old) == 0 && S_ISREG(old.st_mode) && !Refused("unlink"))
    unlink(temporary.c_str());
  // A link, a folder or anything but a regular file where the record goes refuses it too: renaming
  // over it would put the record where the player did not put it.
  if (!Refused("lstat") && lstat(target.c_str(), &old) == 0 && !S_ISREG(old.st_mode))
    return Fail(reason, "something in the Saves folder is in the way of the move record");

  // O_CREAT with O_EXCL and O_NOFOLLOW makes the open fail with EEXIST or ELOOP if anything, a
  // link included, already sits at the temporary name. O_NONBLOCK keeps a FIFO there from
  // blocking.
  const int fd =
      Refused("open")
          ? -1
          : open(temporary.c_str(),
                 O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
  if (fd < 0) return Fail(reason, WhyFailed(errno));
  bool written = WriteAll(fd, text) && !Refused("fsync") && fsync(fd) == 0;
  // errno is saved before close, which may overwrite it. A close failure only counts when
  // everything before it succeeded, so the first error is the one reported.
  int error = errno;
  const bool closeRefused = Refused("close");
  const int closeError = errno;
  if ((close(fd) != 0 || closeRefused) && written) {
    written = false;
    error = closeRefused ? closeError : errno;
  }
  // Syncing before the rename means the target name never points at bytes not yet on disk. The
  // folder is then synced so the rename itself is kept; a failure there does not undo the save.
  if (written && !Refused("rename") && rename(temporary.c_str(), target.c_str()) == 0) {
    const int folder =
        Refused("open") ? -1 : open(WritablePath(kSavesFolder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
      if (!Refused("fsync")) fsync(folder);
      close(folder);
    }
    return true;
  }
  // The write and close succeeded, so the error is the rename's.
  if (written) error = errno;
  // The temporary file goes on every failure, so the next save can create it again under O_EXCL.
  if (!Refused("unlink")) unlink(temporary.c_str());
  return Fail(reason, WhyFailed(error));
}

bool CRecordFile::Load(const std::string &saveName, std::string &text, std::string *reason) {
  const std::string path = PathFor(saveName);
  if (path.empty()) return Fail(reason, "that is not a save name");
  // O_NOFOLLOW turns a link at the record's name into ELOOP.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT) return Fail(reason, "there is none");
    if (errno == ELOOP) return Fail(reason, "it is a link");
    return Fail(reason, "it cannot be opened");
  }
  struct stat status;
  // Checked on the open descriptor, so the file examined is the one read; a folder or a device is
  // refused.
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(fd);
    return Fail(reason, "it is not a file");
  }
  // Read one byte past the limit, whatever the size says, so a file that grows is still caught.
  std::vector<char> buffer(kMaxBytes + 1);
  std::size_t total = 0;
  while (total < buffer.size()) {
    const ssize_t got = read(fd, buffer.data() + total, buffer.size() - total);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      close(fd);
      return Fail(reason, "it cannot be read");
    }
    if (got == 0) break;
    total += static_cast<std::size_t>(got);
  }
  close(fd);
  // Only a read that filled all kMaxBytes + 1 bytes gets here with total above the limit.
  if (total > kMaxBytes) return Fail(reason, "it is larger than 1 MB");
  text.assign(buffer.data(), total);
  return true;
}

// Stays in force for every later call until replaced; nullptr restores the real calls.
void CRecordFile::SetFileCallHookForTests(FileCallHook hook) { fileCallHook = hook; }
