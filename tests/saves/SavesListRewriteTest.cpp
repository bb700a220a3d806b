// The saves list rewritten whole: a name saved again keeps only its newest line, a name taken back
// goes from where it was appended, and every other line keeps its bytes.
#include "saves/CSavesListRewrite.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Shown(const std::string &bytes) {
  std::string shown;
  for (const char c : bytes)
    shown += c == '\r' ? std::string("\\r") : c == '\n' ? std::string("\\n") : std::string(1, c);
  return shown;
}

TEST(SavesListRewrite, ANameSavedAgainKeepsOnlyItsNewestLineAndEveryOtherLineItsBytes) {
  const struct {
    const char *what;
    std::string list, name, kept;
  } cases[] = {
      {"twice among others", "A\r\nSave\r\nB\r\nSave\r\n", "Save", "A\r\nB\r\nSave\r\n"},
      {"three times, each line break of its own, junk kept", "Save\nju nk!\r\nSave\rC\r\n\r\nSave\r\n",
       "Save", "ju nk!\r\nC\r\n\r\nSave\r\n"},
      {"only exact names go", "Saves\r\nSave1\r\nsave\r\nSave\r\n", "Save",
       "Saves\r\nSave1\r\nsave\r\nSave\r\n"},
      {"once", "A\r\nSave\r\n", "Save", "A\r\nSave\r\n"},
      {"a last line without its break", "Save\r\nB\r\nSave", "Save", "B\r\nSave"},
      {"not listed", "A\nB", "Save", "A\nB"},
      {"empty", "", "Save", ""},
      {"a NUL inside a line", std::string("Sa\0ve\r\nSave\r\n", 13), "Save",
       std::string("Sa\0ve\r\nSave\r\n", 13)},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Shown(CSavesListRewrite::KeepingNewest(c.list, c.name)), Shown(c.kept));
  }
}

// A name taken back after a failed save goes from the part appended since the save began (its
// newest line there); lines before that part, another writer's lines after it and an older line of
// the same name stay.
TEST(SavesListRewrite, ANameTakenBackGoesFromWhereItWasAppendedAndNothingElse) {
  const struct {
    const char *what;
    std::string list;
    size_t from;
    std::string kept;
  } cases[] = {
      {"alone at the end", "A\r\nSave\r\n", 3, "A\r\n"},
      {"another writer's line after it", "A\r\nSave\r\nOther\r\n", 3, "A\r\nOther\r\n"},
      {"another writer's line before it", "A\r\nOther\r\nSave\r\n", 3, "A\r\nOther\r\n"},
      {"an older line of the name stays", "Save\r\nA\r\nSave\r\n", 9, "Save\r\nA\r\n"},
      {"none appended", "Save\r\nA\r\n", 9, "Save\r\nA\r\n"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Shown(CSavesListRewrite::Without(c.list, "Save", c.from)), Shown(c.kept));
  }
}

} // namespace
