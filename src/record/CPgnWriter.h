// A match's record as a PGN text, the form chess programs exchange games in:
//   the seven tags every game carries (Event, Site, Date, Round, White, Black, Result), then
//   [Variant "Ravelmark"], then [SetUp "1"] and [FEN "..."] when the record starts from another
//   position than the starting one, then WhiteLevel / BlackLevel for each computer player,
//   an empty line, and the moves numbered in pairs ("1. e4 e5 2. Nf3"; "1... e5" when Black moved
//   first), ending with the result, in lines shorter than 80 columns.
// The result is the record's own: "1-0" or "0-1" when the side to move in its latest position is
// beaten, else "*"; unless the tags give one (a match ended by resigning, by agreement or on time),
// which then stands in the Result tag and at the end of the moves. A move may carry a comment, written
// in braces after it ("e4 {[%clk 0:04:12]}").
#pragma once

#include <string>
#include <utility>
#include <vector>

class CMoveRecord;

struct SPgnTags {
  std::string event = "?";
  std::string site = "?";
  std::string date = "????.??.??";
  std::string round = "-";
  std::string white = "?";
  std::string black = "?";
  // A computer player's level ("Champion"); empty for a human, who gets no level tag.
  std::string whiteLevel;
  std::string blackLevel;
  // Further tags, written last in this order.
  std::vector<std::pair<std::string, std::string>> more;
  // "1-0", "0-1" or "1/2-1/2" for a match that ended otherwise than by the rules; empty: the
  // record's own result.
  std::string result;
  // The comment after each move, by the move's index in the record; an empty one (or none) is not
  // written. A comment never holds a brace: one is left out.
  std::vector<std::string> moveComments;
};

class CPgnWriter {
public:
  // Lines are at most this long.
  static constexpr size_t kMaxLine = 79;

  static std::string Write(const SPgnTags &tags, const CMoveRecord &record);
  // A tag's value as PGN quotes it: backslash and quote escaped, control bytes left out.
  static std::string Quoted(const std::string &value);
};
