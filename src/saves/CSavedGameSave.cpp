#include "saves/CSavedGame.h"

#include "platform/WritableFolder.h"
#include "saves/CSavesListAppender.h"
#include "saves/SaveFileCalls.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Saving a game without ever losing one, and finishing or clearing away a save that was cut off.

using namespace savefile;

namespace {

// Suffix of the name a save is written under before it replaces the old one. It holds a dot, which
// no save name does, so it never stands for a save.
const char *const kTemporarySuffix = ".saving";

// Writes `bytes` as `temporary`, complete and synced. A regular file left there by a save that never
// finished is replaced; anything else under that name (a link, a folder, a pipe) refuses the save.
// On failure nothing made here is left behind.
bool WriteTemporaryFile(const std::string &temporary, const std::vector<uint8_t> &bytes,
                        std::string *reason) {
  struct stat old;
  if (StatusOfPath(temporary.c_str(), &old) == 0 && S_ISREG(old.st_mode)) RemoveFile(temporary.c_str());
  // Made here or not at all: never written through a link or into a pipe or device.
  CFileHandle handle(OpenFile(
      temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644));
  if (!handle.IsOpen()) {
    if (errno == EEXIST) return Fail(reason, "something in the Saves folder is in the way");
    return Fail(reason, WhyFailed(errno, "the Saves folder"));
  }
  bool written = WriteAll(handle.Get(), bytes.data(), bytes.size()) && SyncFile(handle.Get()) == 0;
  int error = errno;
  if (!handle.Close() && written) {
    written = false;
    error = errno;
  }
  if (written) return true;
  RemoveFile(temporary.c_str());
  return Fail(reason, WhyFailed(error, "the saved game"));
}

// The Saves folder may be a link (to keep saves on another disk, say) only when the link and the
// folder it leads to are both the player's own: a link planted by anyone else is not followed.
bool IsUsableSavesFolder(const std::string &folder, std::string *reason) {
  struct stat status;
  if (StatusOfPath(folder.c_str(), &status) != 0) return Fail(reason, "there is no Saves folder");
  if (S_ISDIR(status.st_mode)) return true;
  if (!S_ISLNK(status.st_mode)) return Fail(reason, "there is no Saves folder");
  const uid_t user = geteuid();
  if (status.st_uid != user) return Fail(reason, "the Saves folder is a link that is not yours");
  if (stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
    return Fail(reason, "there is no Saves folder");
  if (status.st_uid != user) return Fail(reason, "the Saves folder leads to a folder that is not yours");
  return true;
}

} // namespace

bool CSavedGame::Save(const std::string &saveName, std::string *reason) const {
  if (saveName.empty()) return Fail(reason, "no save name was given");
  if (!IsValidSaveName(saveName)) return Fail(reason, "a save name is 1 to 14 letters and digits");
  // A file that would not load back must not replace a good older save.
  const std::vector<uint8_t> bytes = ToBytes();
  CSavedGame check;
  std::string why;
  if (!FromBytes(bytes.data(), bytes.size(), check, &why))
    return Fail(reason, "the game cannot be saved: " + why);
  const std::string savesFolder = WritablePath(kSavesFolder);
  if (!IsUsableSavesFolder(savesFolder, reason)) return false;
  const std::string target = savesFolder + "/" + saveName;
  const std::string temporary = target + kTemporarySuffix;
  // Every step that can fail comes before the older save is replaced, and undoes what came before
  // it: a failed save leaves Saves/ exactly as it was. A save cut off at any step (the process
  // killed, the machine stopped) leaves at most a temporary file, which RecoverUnfinishedSaves
  // finishes (when its name is already listed) or removes.
  CSavesListAppender list;
  if (!list.Open(reason)) return false;
  if (!WriteTemporaryFile(temporary, bytes, reason)) {
    list.TakeBack();
    return false;
  }
  if (!list.Append(saveName, reason)) {
    RemoveFile(temporary.c_str());
    return false;
  }
  if (RenameFile(temporary.c_str(), target.c_str()) != 0) {
    const int error = errno;
    list.TakeBack();
    RemoveFile(temporary.c_str());
    return Fail(reason, WhyFailed(error, "the saved game"));
  }
  SyncFolder(savesFolder.c_str());
  // The file is in place and the name is listed; a late error on closing the list changes neither.
  list.Close();
  return true;
}

void CSavedGame::RecoverUnfinishedSaves() {
  const std::string savesFolder = WritablePath(kSavesFolder);
  if (!IsUsableSavesFolder(savesFolder, nullptr)) return; // nothing a save here could have left
  std::vector<std::string> unfinished;
  if (DIR *folder = opendir(savesFolder.c_str())) {
    const size_t suffixLength = std::strlen(kTemporarySuffix);
    while (const dirent *entry = readdir(folder)) {
      const std::string name = entry->d_name;
      if (name.size() > suffixLength &&
          name.compare(name.size() - suffixLength, suffixLength, kTemporarySuffix) == 0)
        unfinished.push_back(name.substr(0, name.size() - suffixLength));
    }
    closedir(folder);
  }
  if (unfinished.empty()) return;
  const std::vector<std::string> listed = ReadSavesList();
  bool renamed = false;
  for (const std::string &name : unfinished) {
    const std::string temporary = savesFolder + "/" + name + kTemporarySuffix;
    struct stat status;
    // Only what a save leaves is touched: a regular file (or a link, of which only the link goes).
    if (StatusOfPath(temporary.c_str(), &status) != 0 ||
        !(S_ISREG(status.st_mode) || S_ISLNK(status.st_mode)))
      continue;
    // A listed name with no file of its own was cut off between listing the name and the rename:
    // the game was written and synced before the name was listed, so it is complete and finishing
    // it is what the player asked for. Where an older save still stands, it stays (the newer game
    // may have been cut off before it was whole). Anything else is litter.
    const std::string target = savesFolder + "/" + name;
    struct stat existing;
    CSavedGame game;
    const bool finish = S_ISREG(status.st_mode) && IsValidSaveName(name) &&
                        std::find(listed.begin(), listed.end(), name) != listed.end() &&
                        StatusOfPath(target.c_str(), &existing) != 0 && errno == ENOENT &&
                        ReadFile(temporary, game);
    if (finish && RenameFile(temporary.c_str(), target.c_str()) == 0) {
      renamed = true;
      continue;
    }
    RemoveFile(temporary.c_str());
  }
  if (renamed) SyncFolder(savesFolder.c_str());
}

void CSavedGame::SetFileCallHookForTests(FileCallHook hook) { SetFileCallHook(hook); }
