#include "app/DataFolder.h"

#include "app/CSettings.h"
#include "platform/WritableFolder.h"
#include "saves/CSavedGame.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr const char *kGameFolderName = "ravelmark";
// The data folder of an installed game, from its executable's folder (PREFIX/bin).
constexpr const char *kInstalledDataFromBin = "../share/ravelmark";
// The writable folder when the user has no known home: a path under a file, in which nothing can
// ever be made, so that the game writes nowhere rather than into its data folder.
constexpr const char *kNowhere = "/dev/null/ravelmark";

// A data folder is one that holds the game's pictures.
bool HoldsGameData(const fs::path &folder) {
  std::error_code error;
  return fs::is_directory(folder / "Graphics", error);
}

// Makes one folder readable by the user alone; an existing folder is fine.
bool MakeFolder(const std::string &folder) {
  if (mkdir(folder.c_str(), 0700) == 0) return true;
  std::error_code error;
  return errno == EEXIST && fs::is_directory(folder, error);
}

// Makes the folder with any missing parents, each made readable by the user alone.
bool MakeFolders(const fs::path &folder) {
  std::error_code error;
  if (fs::is_directory(folder, error)) return true;
  const fs::path parent = folder.parent_path();
  if (!parent.empty() && parent != folder && !MakeFolders(parent)) return false;
  return MakeFolder(folder.string());
}

std::string WritesTo(const std::string &userFolder) { return userFolder.empty() ? kNowhere : userFolder; }

// The home folder from the environment or the user database; empty when neither gives an absolute one.
std::string HomeFolder() {
  const char *home = std::getenv("HOME");
  if (!home || home[0] != '/') {
    const passwd *user = getpwuid(getuid());
    home = user ? user->pw_dir : nullptr;
  }
  return home && home[0] == '/' ? std::string(home) : std::string();
}

// The folder under $NAME when that is absolute, else under HOME/fallback; empty when neither is known.
std::string XdgFolder(const char *name, const char *fallback) {
  const char *xdg = std::getenv(name);
  if (xdg && xdg[0] == '/') return (fs::path(xdg) / kGameFolderName).string();
  const std::string home = HomeFolder();
  if (home.empty()) return std::string();
  return (fs::path(home) / fallback / kGameFolderName).string();
}

} // namespace

std::string ExecutableFolder(const char *argv0) {
  std::error_code error;
  fs::path exe = fs::read_symlink("/proc/self/exe", error);
  if (error || exe.empty()) {
    if (!argv0 || !*argv0) return std::string();
    exe = fs::absolute(argv0, error);
    if (error) return std::string();
  }
  return exe.parent_path().string();
}

std::string UserDataFolder() { return XdgFolder("XDG_DATA_HOME", ".local/share"); }

std::string UserConfigFolder() { return XdgFolder("XDG_CONFIG_HOME", ".config"); }

bool FindGameFolders(const std::string &executableFolder, const std::string &userFolder,
                     SGameFolders &folders, const std::string &configFolder) {
  if (executableFolder.empty()) return false;
  const fs::path beside = executableFolder;
  const std::string configured =
      configFolder.empty() ? std::string() : (fs::path(configFolder) / CSettings::kFileName).string();
  if (HoldsGameData(beside)) {
    folders.data = beside.string();
    const bool writesBeside = access(beside.c_str(), W_OK) == 0;
    folders.writable = writesBeside ? std::string() : WritesTo(userFolder);
    // Beside the saved games, as they are kept.
    folders.settings = writesBeside ? (beside / CSettings::kFileName).string() : configured;
    return true;
  }
  const fs::path installed = (beside / kInstalledDataFromBin).lexically_normal();
  if (HoldsGameData(installed)) {
    folders.data = installed.string();
    folders.writable = WritesTo(userFolder);
    folders.settings = configured;
    return true;
  }
  return false;
}

bool MakePrivateFolders(const std::string &folder) { return !folder.empty() && MakeFolders(folder); }

bool MakeUserFolder(const std::string &folder) {
  if (folder.empty()) return false;
  return MakeFolders(folder) && MakeFolder((fs::path(folder) / CSavedGame::kSavesFolder).string());
}

bool EnterGameFolders(const char *argv0) {
  SGameFolders folders;
  if (!FindGameFolders(ExecutableFolder(argv0), UserDataFolder(), folders, UserConfigFolder())) return false;
  std::error_code error;
  fs::current_path(folders.data, error);
  if (error) return false;
  if (!folders.writable.empty()) {
    // Nothing is written into the data folder of an installed game, even when the user folder
    // cannot be made: saving then fails with its message and the logs stay silent.
    MakeUserFolder(folders.writable);
    SetWritableFolder(folders.writable);
  }
  // Where no folder is known for them, settings are kept for the run only.
  SetSettingsPath(folders.settings.empty() ? std::string(kNowhere) + "/" + CSettings::kFileName
                                           : folders.settings);
  return true;
}
