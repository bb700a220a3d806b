// The game's folders. Pictures and sounds are read relative to the working folder, which the program
// makes its data folder at start; saved games (Saves/) and log files go to the writable folder
// (platform/WritableFolder.h).
//   run from its build folder   data: the executable's folder, which holds Graphics/ and Sounds/;
//                               writes go there too, as long as that folder can be written
//   installed as PREFIX/bin     data: PREFIX/share/ravelmark; writes always go to the user folder,
//                               so nothing is ever written under PREFIX
// The user folder is $XDG_DATA_HOME/ravelmark (~/.local/share/ravelmark when that is unset or not
// an absolute path; where neither is known, the game writes nothing). It is made with its Saves/ folder,
// readable by the user alone, at the first start that writes there.
//
// The settings file (CSettings) goes beside the saved games when the game writes beside its data,
// and otherwise into the user's config folder, $XDG_CONFIG_HOME/ravelmark (~/.config/ravelmark when
// that is unset or not absolute), made readable by the user alone when the first setting is written.
#pragma once

#include <string>

struct SGameFolders {
  std::string data;
  // Empty: the data folder itself.
  std::string writable;
  // The settings file, absolute; empty when there is nowhere to keep it.
  std::string settings;
};

// The folder of the running executable (`argv0` is the fallback where the system cannot say).
std::string ExecutableFolder(const char *argv0);
// The user folder from the environment; empty when neither XDG_DATA_HOME nor a home folder is known.
std::string UserDataFolder();
// The user's config folder for the game from the environment; empty when neither XDG_CONFIG_HOME
// nor a home folder is known.
std::string UserConfigFolder();
// The game's folders for an executable in `executableFolder`. False when there is no game data
// beside it or in the installed layout.
bool FindGameFolders(const std::string &executableFolder, const std::string &userFolder,
                     SGameFolders &folders, const std::string &configFolder = std::string());
// Makes `folder` and its Saves/ (and any missing parents) readable by the user alone; folders that
// exist are left as they are. False when either cannot be made.
bool MakeUserFolder(const std::string &folder);
// Makes `folder` and any missing parents, each readable by the user alone; folders that exist are
// left as they are. False when it cannot be made.
bool MakePrivateFolders(const std::string &folder);
// Finds the folders, makes the writable one where needed, makes the data folder the working folder
// and sets the writable folder and the settings file. False (the working folder unchanged) when no data
// folder is found or it cannot be entered; the writable folder is then the working folder.
bool EnterGameFolders(const char *argv0);
