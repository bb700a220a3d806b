// A saved game's record: Saves/NAME.pgn beside the saved game Saves/NAME, written with the same care
// as the game (see CSavedGame::Save): as Saves/NAME.pgn.saving, made here and never through a link,
// written and synced, then renamed over the older record, the folder synced; a step that fails
// removes the temporary file, keeps the older record and gives a short reason. A record cut off
// before its rename leaves only the temporary file, which the start-up recovery of saves removes
// (NAME.pgn is no save name, so it is never finished as a game).
//
// Save names are 1 to 14 letters and digits and a record's name has a dot, so no save can ever be
// named like another save's record, and the saves list never names a record.
#pragma once

#include <cstddef>
#include <string>

class CRecordFile {
public:
  static constexpr const char *kSuffix = ".pgn";
  // A record larger than this is not read.
  static constexpr std::size_t kMaxBytes = 1024 * 1024;

  // "Saves/NAME.pgn" inside the writable folder; empty for a name that is not a save name.
  static std::string PathFor(const std::string &saveName);
  // Writes `text` as the record of the save `saveName` (see above).
  static bool Save(const std::string &saveName, const std::string &text, std::string *reason = nullptr);
  // Reads the record of the save `saveName`: a regular file (a link is refused), at most kMaxBytes.
  // False with a short reason ("there is none", "it is larger than 1 MB").
  static bool Load(const std::string &saveName, std::string &text, std::string *reason = nullptr);

  // Every system call of saving a record goes through the saves' seam (see
  // CSavedGame::SetFileCallHookForTests), so that tests can fail or cut off a record's save too.
};
