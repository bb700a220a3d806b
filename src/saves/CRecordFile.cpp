/*
 * Stores and reads move-record text files in a Saves folder under the writable path. PathFor
 * checks the name and returns an empty path for a bad one, which both Save and Load refuse. Save
 * writes the whole text to a sibling temporary file opened exclusively, syncs and closes it, then
 * renames it over the record. A reader therefore finds either the old record or the complete new
 * one. Load refuses links and anything but a regular file, and reads at most one byte past the
 * limit.
 */
#include "saves/CRecordFile.h"

#include "platform/WritableFolder.h"
#include "saves/SaveFileCalls.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace savefile;

const char *const kSavesFolder = "Saves";
const char *const kTemporarySuffix = ".saving";

bool IsSaveName(const std::string &name) {
  // Examples: "game1" passes, while "my game" (space) and any 15-character name fail. With only
  // letters and digits allowed, the name cannot hold a slash or dot that would lead outside Saves.
  if (name.empty() || name.size() > 14) return false;
  for (const char c : name) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

std::string WhyNotWritten(int error) {
  // ELOOP comes from O_NOFOLLOW meeting a link at the temporary path. EEXIST comes from O_EXCL
  // meeting something that is not a regular file, because a regular one was removed just before.
  if (error == ELOOP || error == EEXIST)
    return "something in the Saves folder is in the way of the move record";
  return WhyFailed(error, "the move record");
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
  if (StatusOfPath(temporary.c_str(), &old) == 0 && S_ISREG(old.st_mode)) RemoveFile(temporary.c_str());
  // A link, a folder or anything but a regular file where the record goes refuses it too: renaming
  // over it would put the record where the player did not put it.
  if (StatusOfPath(target.c_str(), &old) == 0 && !S_ISREG(old.st_mode))
    return Fail(reason, "something in the Saves folder is in the way of the move record");

  CFileHandle handle(OpenFile(
      temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644));
  if (!handle.IsOpen()) return Fail(reason, WhyNotWritten(errno));
  bool written = WriteAll(handle.Get(), text.data(), text.size()) && SyncFile(handle.Get()) == 0;
  // errno is saved before Close can overwrite it, so a failed write or sync keeps its own cause.
  int error = errno;
  // A close failure becomes the reason only when nothing failed earlier.
  if (!handle.Close() && written) {
    written = false;
    error = errno;
  }
  if (written) {
    if (RenameFile(temporary.c_str(), target.c_str()) == 0) {
      // The folder sync's result is ignored; the record is already in place by then.
      SyncFolder(WritablePath(kSavesFolder).c_str());
      return true;
    }
    error = errno;
  }
  // Every failure after the temporary file was opened removes it, so no partial text is left under
  // the temporary name.
  RemoveFile(temporary.c_str());
  return Fail(reason, WhyNotWritten(error));
}

bool CRecordFile::Load(const std::string &saveName, std::string &text, std::string *reason) {
  const std::string path = PathFor(saveName);
  if (path.empty()) return Fail(reason, "that is not a save name");
  // O_NOFOLLOW turns a link at the record path into ELOOP, reported below as a link.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT) return Fail(reason, "there is none");
    if (errno == ELOOP) return Fail(reason, "it is a link");
    return Fail(reason, "it cannot be opened");
  }
  struct stat status;
  // fstat checks the descriptor already opened, so the file tested is the one read.
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(fd);
    return Fail(reason, "it is not a file");
  }
  // Read one byte past the limit, whatever the size says, so a file that grows is still caught.
  std::vector<char> buffer(kMaxBytes + 1);
  std::size_t total = 0;
  while (total < buffer.size()) {
    const ssize_t got = read(fd, buffer.data() + total, buffer.size() - total);
    // A read interrupted by a signal is retried rather than treated as failure.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      close(fd);
      return Fail(reason, "it cannot be read");
    }
    if (got == 0) break;
    total += static_cast<std::size_t>(got);
  }
  close(fd);
  // The total passes kMaxBytes only when the file holds more than the limit; a file of exactly
  // kMaxBytes is accepted.
  if (total > kMaxBytes) return Fail(reason, "it is larger than 1 MB");
  // `text` is assigned only here, so on every failure the caller's string is left untouched.
  text.assign(buffer.data(), total);
  return true;
}
