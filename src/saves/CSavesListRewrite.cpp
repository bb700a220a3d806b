/*
 * Rewrites the saves list whole. LinesOf splits the bytes into line spans, KeepingNewest and
 * Without choose the lines to drop, and Dropping copies every other span byte for byte. Read loads
 * a plain list of bounded size. Replace writes the result to a temporary file, syncs it, renames
 * it over the list and syncs the folder.
 */
#include "saves/CSavesListRewrite.h"

#include "saves/SaveFileCalls.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// For a last line without a break, end equals contentEnd.
struct SLine {
  size_t start, contentEnd, end; // the line's text is [start, contentEnd), its break up to end
};

std::vector<SLine> LinesOf(const std::string &bytes) {
  std::vector<SLine> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t at = start;
    while (at < bytes.size() && bytes[at] != '\r' && bytes[at] != '\n')
      ++at;
    size_t end = at;
    if (end < bytes.size()) {
      // CR LF is one two-byte break, and a lone CR or LF is one byte. Example: "a\r\n\nb" gives
      // lines [0,1,3), [3,3,4) and [4,5,5).
      end += bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? 2 : 1;
    }
    lines.push_back({start, at, end});
    start = end;
  }
  return lines;
}

bool Holds(const std::string &bytes, const SLine &line, const std::string &name) {
  // Only an exact match counts: a longer line that starts with the name does not.
  return line.contentEnd - line.start == name.size() && bytes.compare(line.start, name.size(), name) == 0;
}

std::string Dropping(const std::string &bytes, const std::vector<SLine> &lines,
                     const std::vector<bool> &drop) {
  std::string kept;
  kept.reserve(bytes.size());
  for (size_t i = 0; i < lines.size(); ++i)
    if (!drop[i]) kept.append(bytes, lines[i].start, lines[i].end - lines[i].start);
  return kept;
}

} // namespace

std::string CSavesListRewrite::KeepingNewest(const std::string &bytes, const std::string &name) {
  const std::vector<SLine> lines = LinesOf(bytes);
  std::vector<bool> drop(lines.size(), false);
  bool newestSeen = false;
  // The walk goes from the end, so the first match met is the newest and is kept; every earlier
  // match is dropped. Example: lines A, B, A, A with name A keep B and the last A.
  for (size_t i = lines.size(); i-- > 0;) {
    if (!Holds(bytes, lines[i], name)) continue;
    drop[i] = newestSeen;
    newestSeen = true;
  }
  return Dropping(bytes, lines, drop);
}

std::string CSavesListRewrite::Without(const std::string &bytes, const std::string &name, size_t from) {
  const std::vector<SLine> lines = LinesOf(bytes);
  std::vector<bool> drop(lines.size(), false);
  // The walk stops at the first line that starts before `from`, so only lines appended since then
  // can go, and at most one of them, the latest, is dropped.
  for (size_t i = lines.size(); i-- > 0 && lines[i].start >= from;) {
    if (!Holds(bytes, lines[i], name)) continue;
    drop[i] = true;
    break;
  }
  return Dropping(bytes, lines, drop);
}

bool CSavesListRewrite::Read(const std::string &path, std::string &bytes) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return false;
  struct stat status;
  bool read = fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
              static_cast<size_t>(status.st_size) <= kMostBytesRewritten;
  if (read) {
    bytes.assign(static_cast<size_t>(status.st_size), '\0');
    size_t got = 0;
    while (got < bytes.size()) {
      const ssize_t part = pread(fd, &bytes[got], bytes.size() - got, static_cast<off_t>(got));
      // An interrupted read is retried; an error or an early end leaves got short, and a short
      // read counts as failure.
      if (part < 0 && errno == EINTR) continue;
      if (part <= 0) break;
      got += static_cast<size_t>(part);
    }
    read = got == bytes.size();
  }
  close(fd);
  return read;
}

bool CSavesListRewrite::Replace(const std::string &path, const std::string &bytes) {
  const std::string temporary = path + kTemporarySuffix;
  unlink(temporary.c_str()); // one left by a kill; a link there only loses itself
  // O_EXCL with O_NOFOLLOW makes the open fail if a name reappears at the temporary path, so
  // nothing is written through a link.
  savefile::CFileHandle handle(savefile::OpenFile(
      temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0644));
  if (!handle.IsOpen()) return false;
  const bool written =
      savefile::WriteAll(handle.Get(), bytes.data(), bytes.size()) && savefile::SyncFile(handle.Get()) == 0;
  const bool closed = handle.Close();
  // The rename happens only after the data was synced and the close succeeded, so the list is
  // never replaced by a partial file.
  if (!written || !closed || savefile::RenameFile(temporary.c_str(), path.c_str()) != 0) {
    unlink(temporary.c_str());
    return false;
  }
  const size_t slash = path.rfind('/');
  // A path without a slash lies in the current folder.
  savefile::SyncFolder(slash == std::string::npos ? "." : path.substr(0, slash).c_str());
  return true;
}
