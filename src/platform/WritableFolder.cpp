/*
 * Holds the writable folder and the settings path in function-local statics, which are empty until
 * set. WritablePath adds a slash only when the folder does not end in one, so "Saves" with "a.sav"
 * gives "Saves/a.sav". SettingsPath falls back to "settings.ini" in that folder.
 */
#include "platform/WritableFolder.h"

namespace {

std::string &Folder() {
  static std::string folder;
  return folder;
}

std::string &Settings() {
  static std::string path;
  return path;
}

} // namespace

const std::string &WritableFolder() { return Folder(); }

void SetWritableFolder(const std::string &folder) { Folder() = folder; }

std::string WritablePath(const std::string &relative) {
  const std::string &folder = Folder();
  if (folder.empty()) return relative;
  return folder.back() == '/' ? folder + relative : folder + "/" + relative;
}

std::string SettingsPath() { return Settings().empty() ? WritablePath("settings.ini") : Settings(); }

void SetSettingsPath(const std::string &path) { Settings() = path; }

void ResetWritableFolderForTests() {
  Folder().clear();
  Settings().clear();
}
