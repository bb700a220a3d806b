// The saves list read line by line from pieces of any size: a line is kept while it can still be a
// save name and dropped as soon as it cannot, so nothing longer than a name is ever held.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CSavesListReader {
public:
  void Feed(const uint8_t *data, size_t size);
  // The first line is taken as already spoiled (it began before the part that is read).
  void SkipFirstLine();
  // The names read, oldest first; a last line without its break counts.
  std::vector<std::string> Finish();

private:
  void EndLine();

  std::vector<std::string> names;
  std::string line;
  bool usable = true;
};
