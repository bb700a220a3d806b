// The saves list rewritten whole, for what appending cannot do: a name saved again is listed once,
// at its newest place, and a name taken back after a failed save goes while whatever another writer
// added stays. Every other line keeps its bytes as they were (its line break included, junk lines
// too). The new list goes into a temporary file beside the list (never through a link), is synced
// and renamed over the list, and the folder is synced, so a kill at any moment leaves the old list
// or the new one; a temporary list left by a kill is cleared away by the next start's recovery.
#pragma once

#include <cstddef>
#include <string>

class CSavesListRewrite {
public:
  // Lists longer than this (no real one is: a list that names each save once holds some sixteen
  // bytes a name) are left as they are; the reader shows each name once all the same.
  static constexpr size_t kMostBytesRewritten = 1024 * 1024;
  static constexpr const char *kTemporarySuffix = ".new";

  // `bytes` with every line that holds exactly `name` left out but the last such line. A line ends
  // at CR LF, LF or CR; the last line may lack its break.
  static std::string KeepingNewest(const std::string &bytes, const std::string &name);
  // `bytes` with the last line that holds exactly `name` and starts at or after `from` left out;
  // unchanged when there is none.
  static std::string Without(const std::string &bytes, const std::string &name, size_t from);

  // Reads the list at `path` whole: false when it is missing, not a plain file, a link or longer
  // than kMostBytesRewritten.
  static bool Read(const std::string &path, std::string &bytes);
  // Puts `bytes` in place as the list at `path`, as described above, every call through the save's
  // seam (SaveFileCalls.h). False when any step fails; the old list then stands and no temporary
  // file is left.
  static bool Replace(const std::string &path, const std::string &bytes);
};
