// Where the game writes: its saved games (Saves/) and its log files. Run from its build folder the
// game writes beside its data, in the working folder, as it always has; an installed game, whose
// data folder is not its own to write, is given the user's data folder instead. Pictures and sounds
// are always read relative to the working folder.
#pragma once

#include <string>

// The folder written to; empty means the working folder.
const std::string &WritableFolder();
void SetWritableFolder(const std::string &folder);
// `relative` inside the writable folder (as it stands when that is the working folder).
std::string WritablePath(const std::string &relative);
// The settings file (see app/CSettings.h): "settings.ini" in the writable folder until set.
std::string SettingsPath();
void SetSettingsPath(const std::string &path);
// Back to the working folder, and the settings beside it.
void ResetWritableFolderForTests();
