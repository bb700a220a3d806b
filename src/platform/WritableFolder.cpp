#include "platform/WritableFolder.h"

namespace {

std::string &Folder() {
  static std::string folder;
  return folder;
}

} // namespace

const std::string &WritableFolder() { return Folder(); }

void SetWritableFolder(const std::string &folder) { Folder() = folder; }

std::string WritablePath(const std::string &relative) {
  const std::string &folder = Folder();
  if (folder.empty()) return relative;
  return folder.back() == '/' ? folder + relative : folder + "/" + relative;
}

void ResetWritableFolderForTests() { Folder().clear(); }
