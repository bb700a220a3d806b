#include "saves/CSavesListReader.h"

#include "saves/CSavedGame.h"

#include <unordered_set>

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
  // Each name once, at its newest place: a list written before names were kept once names a save
  // again and again.
  std::vector<std::string> once;
  std::unordered_set<std::string> seen;
  for (auto name = names.rbegin(); name != names.rend(); ++name)
    if (seen.insert(*name).second) once.push_back(*name);
  return std::vector<std::string>(once.rbegin(), once.rend());
}

void CSavesListReader::EndLine() {
  if (usable && !line.empty()) names.push_back(line);
  line.clear();
  usable = true;
}
