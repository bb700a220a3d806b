// Reads one game of a PGN text into a move record, replaying every move under the game's rules.
// What is read: the tags (a [FEN] tag, with [SetUp "1"] or without, gives the position the moves
// start from, which must be one a match can reach), then the moves, numbered or not; comments in
// braces or after ';', lines starting with '%', annotation glyphs ($1), "!" and "?" marks and
// variations in parentheses are passed over. The game ends at its result ("1-0", "0-1", "1/2-1/2",
// "*"), at the next game's tags or at the end of the text. No Variant tag is required: the moves of
// any game are read under the game's own rules.
// A text longer than kMaxBytes is refused whole, unread.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

class CMoveRecord;

class CPgnReader {
public:
  static constexpr std::size_t kMaxBytes = 1024 * 1024;
  // Variations nest at most this deep; a name or value of a tag is at most this long.
  static constexpr int kMaxNesting = 64;
  static constexpr std::size_t kMaxTagText = 255;

  struct SResult {
    // The tags read, by name.
    std::map<std::string, std::string> tags;
    // Why the text was refused: a broken tag or comment, a bad FEN, or the first move that cannot
    // be played with its number ("move 12... Nc6: no such move").
    std::string why;
    // The number of the move that could not be played, 0 when the failure was no move's.
    int failedMoveNumber = 0;
    // The text of the comments in braces that follow each move read, by the move's index (several
    // joined by a space; at most kMaxTagText characters kept of each move's); empty where none does.
    std::vector<std::string> moveComments;
  };

  // Reads `text` into `record` (started afresh); false with `result.why` on a refusal, the record
  // then holding the moves before the one that failed.
  static bool Read(const std::string &text, CMoveRecord &record, SResult &result);
  // The same for a file, read only when it holds at most kMaxBytes.
  static bool ReadFile(const std::string &path, CMoveRecord &record, SResult &result);
};
