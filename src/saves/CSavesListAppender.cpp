/*
 * Opens the saves list for appending, appends one save name as a CR LF line, and can undo that
 * append. Open records the list's old size, whether it made the list, and whether its last byte
 * lacks a line break. Append writes and syncs the line and remembers exactly what it wrote.
 * TakeBack uses those facts to truncate or remove the list when nothing else was added, or to
 * rewrite it without this save's line when another writer appended too.
 */
#include "saves/CSavesListAppender.h"

#include "platform/WritableFolder.h"
#include "saves/CSavedGame.h"
#include "saves/CSavesListRewrite.h"
#include "saves/SaveFileCalls.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace savefile;

bool CSavesListAppender::Open(std::string *reason) {
  const std::string path = WritablePath(CSavedGame::kSavesListPath);
  // O_NONBLOCK keeps the open of a pipe or device from hanging; O_NOFOLLOW makes a link at the
  // path fail with ELOOP instead of being followed.
  constexpr int kFlags = O_RDWR | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
  handle_ = OpenFile(path.c_str(), kFlags);
  // Only a missing list is created; every other open error is reported below.
  if (handle_ < 0 && errno == ENOENT) {
    // O_EXCL also refuses a link that leads nowhere.
    handle_ = OpenFile(path.c_str(), kFlags | O_CREAT | O_EXCL, 0644);
    // created_ tells TakeBack and Abandon that removing the file restores the state before Open.
    created_ = handle_ >= 0;
  }
  if (handle_ < 0) {
    // After ENOENT, EEXIST from the exclusive create means a name already sits at the path, as a
    // dangling link does; ELOOP comes from O_NOFOLLOW meeting a link.
    if (errno == EEXIST || errno == ELOOP) return Fail(reason, "the saves list is a link");
    if (errno == ENXIO) return Fail(reason, "the saves list is not a file");
    return Fail(reason, WhyFailed(errno, "the saves list"));
  }
  struct stat status;
  if (StatusOf(handle_, &status) != 0) return Abandon(reason, WhyFailed(errno, "the saves list"));
  // A FIFO or device that opened above is refused here, and Abandon closes it.
  if (!S_ISREG(status.st_mode)) return Abandon(reason, "the saves list is not a file");
  oldSize_ = status.st_size;
  // Example: a hand-edited list ending in "Castle" with no break has 'e' as its last byte, so
  // Append writes "\r\nname\r\n". An empty list needs no break.
  if (oldSize_ > 0) {
    char last = '\n';
    if (ReadAt(handle_, &last, 1, oldSize_ - 1) != 1)
      return Abandon(reason, WhyFailed(errno, "the saves list"));
    needsBreak_ = last != '\n' && last != '\r';
  }
  return true;
}

bool CSavesListAppender::Append(const std::string &name, std::string *reason) {
  std::string line = needsBreak_ ? "\r\n" : "";
  line += name;
  line += "\r\n";
  name_ = name;
  appended_ = line;
  if (WriteAll(handle_, line.data(), line.size()) && SyncFile(handle_) == 0) return true;
  // errno is saved first because TakeBack's own calls overwrite it.
  const int error = errno;
  TakeBack();
  return Fail(reason, WhyFailed(error, "the saves list"));
}

void CSavesListAppender::TakeBack() {
  if (handle_ < 0) return;
  const std::string path = WritablePath(CSavedGame::kSavesListPath);
  // What the list holds past its old end: only what this save wrote, or more.
  struct stat status;
  // A list shorter than it was at Open has been cut by someone else, and nothing is taken back.
  if (fstat(handle_, &status) != 0 || status.st_size < oldSize_) return;
  const size_t added = static_cast<size_t>(status.st_size - oldSize_);
  // Past what this save wrote, the tail is someone else's: it is never read whole.
  std::string tail(added <= appended_.size() ? added : 0, '\0');
  // Example: with appended_ "Game1\r\n" (7 bytes), growth of 4 bytes reading "Game" is our own
  // partial write, while growth of 20 bytes includes someone else's.
  const bool onlyOurs =
      added <= appended_.size() &&
      (added == 0 || pread(handle_, &tail[0], added, oldSize_) == static_cast<ssize_t>(added)) &&
      appended_.compare(0, added, tail) == 0;
  if (onlyOurs) {
    if (created_) {
      RemoveFile(path.c_str());
    } else if (TruncateFile(handle_, oldSize_) == 0) {
      SyncFile(handle_);
    }
    return;
  }
  // Someone else wrote to the list meanwhile: only this save's own line goes.
  std::string bytes;
  // Only lines from oldSize_ on are searched, so an older line with the same name stays.
  if (!name_.empty() && CSavesListRewrite::Read(path, bytes))
    CSavesListRewrite::Replace(path, CSavesListRewrite::Without(bytes, name_, static_cast<size_t>(oldSize_)));
}

bool CSavesListAppender::Close() {
  const int fd = handle_;
  // Clearing handle_ first keeps the destructor from closing it a second time.
  handle_ = -1;
  return fd < 0 || CloseFile(fd) == 0;
}

CSavesListAppender::~CSavesListAppender() {
  if (handle_ >= 0) CloseFile(handle_);
}

// Removes a list this Open made, so a failed Open leaves no empty list behind.
bool CSavesListAppender::Abandon(std::string *reason, const std::string &why) {
  if (created_) RemoveFile(WritablePath(CSavedGame::kSavesListPath).c_str());
  CloseFile(handle_);
  handle_ = -1;
  return Fail(reason, why);
}
