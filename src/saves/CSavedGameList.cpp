#include "saves/CSavedGame.h"

#include "platform/WritableFolder.h"
#include "saves/CSavesListReader.h"
#include "saves/SaveFileCalls.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

// Save names and the saves list.

namespace {

// The most of the saves list ever read, from its end: 64 KB holds four thousand names of 14
// letters, more than any player makes.
constexpr off_t kMostListBytesRead = 64 * 1024;

} // namespace

bool CSavedGame::IsSaveNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool CSavedGame::IsValidSaveName(const std::string &name) {
  if (name.empty() || name.size() > kMaxSaveNameLength) return false;
  for (const char c : name)
    if (!IsSaveNameCharacter(c)) return false;
  return true;
}

std::vector<std::string> CSavedGame::ReadSavesList() {
  CSavesListReader reader;
  int fd = -1;
  if (savefile::OpenRegularForReading(WritablePath(kSavesListPath), fd) != savefile::OpenResult::Opened)
    return reader.Finish();
  savefile::CFileHandle handle(fd);
  struct stat status;
  if (fstat(handle.Get(), &status) != 0 || status.st_size <= 0) return reader.Finish();
  // Only the newest part of a list longer than any real one is read: the rest is never looked at,
  // so even a list of gigabytes costs no more than a short one. A line cut by the start of what is
  // read is dropped.
  off_t at = status.st_size > kMostListBytesRead ? status.st_size - kMostListBytesRead : 0;
  if (at > 0) {
    uint8_t before = 0;
    if (pread(handle.Get(), &before, 1, at - 1) != 1) return reader.Finish();
    if (before != '\r' && before != '\n') reader.SkipFirstLine();
  }
  uint8_t buffer[4096];
  while (at < status.st_size) {
    const size_t wanted = static_cast<size_t>(std::min<off_t>(sizeof buffer, status.st_size - at));
    const ssize_t got = pread(handle.Get(), buffer, wanted, at);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    reader.Feed(buffer, static_cast<size_t>(got));
    at += got;
  }
  return reader.Finish();
}

std::vector<std::string> CSavedGame::SavesListFromBytes(const uint8_t *data, size_t size) {
  CSavesListReader reader;
  if (data) reader.Feed(data, size);
  return reader.Finish();
}

std::vector<std::string> CSavedGame::ReadSavesListNewestFirst() {
  std::vector<std::string> names = ReadSavesList();
  return std::vector<std::string>(names.rbegin(), names.rend());
}
