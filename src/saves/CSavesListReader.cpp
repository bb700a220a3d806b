/*
 * Splits the fed bytes into lines at CR or LF and keeps each line made only of save-name
 * characters and no longer than kMaxSaveNameLength. The flag usable records whether the current
 * line still qualifies. A CR LF ends a line and then an empty one, which is never kept.
 */
#include "saves/CSavesListReader.h"

#include "saves/CSavedGame.h"

void CSavesListReader::Feed(const uint8_t *data, size_t size) {
  for (size_t i = 0; i < size; ++i) {
    const char c = static_cast<char>(data[i]);
    if (c == '\r' || c == '\n') {
      EndLine();
    } else if (usable) {
      if (line.size() < CSavedGame::kMaxSaveNameLength && CSavedGame::IsSaveNameCharacter(c)) {
        line.push_back(c);
      } else {
        usable = false;
        line.clear();
      }
    }
  }
}

void CSavesListReader::SkipFirstLine() {
  usable = false;
  line.clear();
}

std::vector<std::string> CSavesListReader::Finish() {
  EndLine();
  return std::move(names);
}

void CSavesListReader::EndLine() {
  if (usable && !line.empty()) names.push_back(line);
  line.clear();
  usable = true;
}
