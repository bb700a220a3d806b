// The saves list opened for appending one name, and able to take the name back: a save appends the
// name before its file is put in place, and takes the name back when that step fails, so the list
// only ever names what was saved (a save ended half way is finished or cleared away by
// CSavedGame::RecoverUnfinishedSaves). Every call goes through the save's seam (SaveFileCalls.h).
#pragma once

#include <string>
#include <sys/types.h>

class CSavesListAppender {
public:
  CSavesListAppender() = default;
  ~CSavesListAppender();
  CSavesListAppender(const CSavesListAppender &) = delete;
  CSavesListAppender &operator=(const CSavesListAppender &) = delete;

  // Opens (creating when there is none) and checks the list: it must be a regular file, not a link
  // (which would make every save write wherever it leads), and its last byte must be readable. False
  // with a reason when the list cannot take a name; a list made here is removed again.
  bool Open(std::string *reason);
  // Appends "name CR LF"; a list whose last line lacks its break (edited by hand) gets one first, so
  // the new name is a line of its own. A write that fails part way is taken back.
  bool Append(const std::string &name, std::string *reason);
  // Leaves the list as it was before Open (a list made by Open is removed).
  void TakeBack();
  // Closes the list, reporting whether everything written reached the file system.
  bool Close();

private:
  bool Abandon(std::string *reason, const std::string &why);

  int handle_ = -1;
  bool created_ = false;
  bool needsBreak_ = false;
  off_t oldSize_ = 0;
};
