/*
 * Builds a PGN text from the tags and a move record in two passes: first the tag pairs, each value
 * passed through Quoted, then the move text. The move text is gathered as separate words (move
 * numbers, moves, brace comments, the result) and then packed greedily into lines. The result
 * string is chosen once, so the Result tag and the last word of the move text always agree.
 */
#include "record/CPgnWriter.h"

#include "record/CMoveRecord.h"

#include <vector>

namespace {

void AddTag(std::string &out, const char *name, const std::string &value) {
  out += '[';
  out += name;
  out += ' ';
  out += CPgnWriter::Quoted(value);
  out += "]\n";
}

} // namespace

std::string CPgnWriter::Quoted(const std::string &value) {
  std::string quoted = "\"";
  for (const char ch : value) {
    const unsigned char byte = static_cast<unsigned char>(ch);
    // Control bytes and DEL are dropped rather than escaped, so a newline in a name cannot break
    // the tag's line. Bytes from 0x80 up pass through unchanged, so UTF-8 names survive.
    if (byte < 0x20 || byte == 0x7f) continue;
    if (ch == '"' || ch == '\\') quoted += '\\';
    quoted += ch;
  }
  return quoted + '"';
}

std::string CPgnWriter::Write(const SPgnTags &tags, const CMoveRecord &record) {
  const std::string result = tags.result.empty() ? record.Result() : tags.result;
  std::string out;
  AddTag(out, "Event", tags.event);
  AddTag(out, "Site", tags.site);
  AddTag(out, "Date", tags.date);
  AddTag(out, "Round", tags.round);
  AddTag(out, "White", tags.white);
  AddTag(out, "Black", tags.black);
  AddTag(out, "Result", result);
  AddTag(out, "Variant", "Ravelmark");
  if (!record.FromStandardStart()) {
    AddTag(out, "SetUp", "1");
    AddTag(out, "FEN", record.StartFen());
  }
  if (!tags.whiteLevel.empty()) AddTag(out, "WhiteLevel", tags.whiteLevel);
  if (!tags.blackLevel.empty()) AddTag(out, "BlackLevel", tags.blackLevel);
  for (const auto &tag : tags.more)
    AddTag(out, tag.first.c_str(), tag.second);
  out += '\n';

  // The words of the move text, then filled into lines.
  std::vector<std::string> words;
  for (std::size_t i = 0; i < record.Size(); ++i) {
    if (record.Mover(i) == White) {
      words.push_back(std::to_string(record.MoveNumber(i)) + ".");
    } else if (i == 0) {
      words.push_back(std::to_string(record.MoveNumber(i)) + "...");
    }
    words.push_back(record.Written(i));
    if (i < tags.moveComments.size() && !tags.moveComments[i].empty()) {
      std::string comment;
      for (const char ch : tags.moveComments[i])
        if (ch != '{' && ch != '}' && ch != '\n' && ch != '\r') comment += ch;
      words.push_back("{" + comment + "}");
    }
  }
  words.push_back(result);
  std::string line;
  for (const std::string &word : words) {
    // A word joins the line while line, space and word still fit. With kMaxLine 79, a 76-column
    // line plus "Nf3" makes 80, so Nf3 starts the next line. A word on its own is never split,
    // however long.
    if (!line.empty() && line.size() + 1 + word.size() > kMaxLine) {
      out += line + '\n';
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  out += line + '\n';
  return out;
}
