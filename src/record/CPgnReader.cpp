/*
 * Reads one PGN game in a single forward pass. A scanner walks the text with a cursor, passing
 * over filler and collecting brace comments, while Read decides what each next character starts: a
 * tag, a variation, a stray closer, or a token that is a result, a move number or a move for the
 * record. The start position is fixed once, from the FEN tag if one was read, when the first move
 * or result comes. Comments collected since the last pass of filler go to the latest move.
 * ReadFile only loads a file within the size limit and passes it to Read.
 */
#include "record/CPgnReader.h"

#include "record/CMoveRecord.h"
#include "rules/CNotation.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

bool IsSpace(char ch) {
  return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\f' || ch == '\v';
}

// Characters that end a move or number token.
bool EndsToken(char ch) {
  // Brackets and '$' end a token too, so "e4{good}" or "e4$1" gives "e4" and leaves the rest for
  // SkipFiller; '.' does not, and move numbers are split off later.
  return IsSpace(ch) || ch == '{' || ch == '}' || ch == '(' || ch == ')' || ch == '[' || ch == ']' ||
         ch == ';' || ch == '$';
}

bool IsResult(const std::string &token) {
  return token == "1-0" || token == "0-1" || token == "1/2-1/2" || token == "*";
}

// Holds a reference to the text, not a copy, so the text must outlive the scanner; the cursor at
// only moves forward.
class CScanner {
public:
  explicit CScanner(const std::string &source) : text(source) {}

  // The comments in braces passed over since the last call, each followed by a space.
  std::string TakeComment() {
    // Swapping empties the collected text, so each comment is handed out once.
    std::string taken;
    taken.swap(comment);
    return taken;
  }

  bool AtEnd() const { return at >= text.size(); }
  // Callers test AtEnd first.
  char Peek() const { return text[at]; }

  // Passes over blanks, comments, escape lines and annotation glyphs; false for a comment that
  // never ends.
  bool SkipFiller(std::string &why) {
    while (!AtEnd()) {
      const char ch = text[at];
      if (IsSpace(ch)) {
        ++at;
      } else if (ch == '%' && (at == 0 || text[at - 1] == '\n')) {
        SkipLine();
      } else if (ch == ';') {
        SkipLine();
      } else if (ch == '{') {
        // Brace comments do not nest: the first '}' closes one.
        const std::size_t close = text.find('}', at);
        if (close == std::string::npos) {
          why = "a comment never ends";
          return false;
        }
        // The text between the braces is kept, with a space marking where one comment ends.
        comment.append(text, at + 1, close - at - 1);
        comment += ' ';
        at = close + 1;
      } else if (ch == '$') {
        // A glyph is '$' and any digits after it; a lone '$' is passed over as well.
        ++at;
        while (!AtEnd() && std::isdigit(static_cast<unsigned char>(text[at])))
          ++at;
      } else {
        return true;
      }
    }
    return true;
  }

  // [Name "value"]; false with the reason for a broken one.
  bool ReadTag(std::string &name, std::string &value, std::string &why) {
    ++at; // '['
    while (!AtEnd() && IsSpace(text[at]))
      ++at;
    name.clear();
    while (!AtEnd() && (std::isalnum(static_cast<unsigned char>(text[at])) || text[at] == '_')) {
      // Names and values are capped at kMaxTagText characters, so an overlong tag is refused
      // rather than grown.
      if (name.size() >= CPgnReader::kMaxTagText) return Broken(why);
      name += text[at++];
    }
    while (!AtEnd() && IsSpace(text[at]))
      ++at;
    if (name.empty() || AtEnd() || text[at] != '"') return Broken(why);
    ++at;
    value.clear();
    for (;;) {
      // A value may not run past its line, so an unclosed quote breaks the tag.
      if (AtEnd() || text[at] == '\n') return Broken(why);
      char ch = text[at++];
      if (ch == '"') break;
      // A backslash takes the next character literally, so an escaped quote or backslash lands in
      // the value.
      if (ch == '\\') {
        if (AtEnd()) return Broken(why);
        ch = text[at++];
      }
      if (value.size() >= CPgnReader::kMaxTagText) return Broken(why);
      value += ch;
    }
    while (!AtEnd() && IsSpace(text[at]))
      ++at;
    if (AtEnd() || text[at] != ']') return Broken(why);
    ++at;
    return true;
  }

  // A variation in parentheses, nested ones and comments in it included.
  bool SkipVariation(std::string &why) {
    // Called at '('; depth counts open parentheses and the call returns just after the matching
    // ')'. Comments go to SkipFiller so that parentheses inside them are not counted.
    int depth = 0;
    while (!AtEnd()) {
      const char ch = text[at];
      if (ch == '{') {
        if (!SkipFiller(why)) return false;
        continue;
      }
      ++at;
      if (ch == '(') {
        // With kMaxNesting at 64, the 65th open level is refused.
        if (++depth > CPgnReader::kMaxNesting) {
          why = "variations nest too deep";
          return false;
        }
      } else if (ch == ')') {
        if (--depth == 0) return true;
      }
    }
    why = "a variation never ends";
    return false;
  }

  // Empty when the cursor already stands on an ending character.
  std::string Token() {
    const std::size_t start = at;
    while (!AtEnd() && !EndsToken(text[at]))
      ++at;
    return text.substr(start, at - start);
  }

private:
  void SkipLine() {
    while (!AtEnd() && text[at] != '\n')
      ++at;
  }
  static bool Broken(std::string &why) {
    why = "a tag is broken";
    return false;
  }

  const std::string &text;
  std::size_t at = 0;
  std::string comment;
};

// Splits a leading move number ("12.", "12...", "12.e4") off `token`; true when there was one.
bool SplitMoveNumber(std::string &token) {
  // Traces: "12..." has two digits and three dots and is cleared; "12.e4" leaves "e4"; a bare "12"
  // is cleared; "0-0" stops at '-' after one digit and is kept whole.
  std::size_t digits = 0;
  while (digits < token.size() && std::isdigit(static_cast<unsigned char>(token[digits])))
    ++digits;
  if (digits == 0) return false;
  std::size_t dots = digits;
  while (dots < token.size() && token[dots] == '.')
    ++dots;
  if (dots == digits) {
    if (digits != token.size()) return false; // "0-0" and the like
    token.clear();                            // a number without its dot
    return true;
  }
  token.erase(0, dots);
  return true;
}

} // namespace

bool CPgnReader::Read(const std::string &text, CMoveRecord &record, SResult &result) {
  // The result and the record are cleared first, so a refusal never carries over a previous game's
  // data.
  result = SResult();
  record.StartFromStandard();
  if (text.size() > kMaxBytes) {
    result.why = "the record is larger than 1 MB";
    return false;
  }
  CScanner scan(text);
  bool started = false; // the start position is set once the first move or the result comes
  // Runs its body once; before it runs, tags may still arrive. With no FEN tag, the standard start
  // from the reset above stays.
  auto start = [&]() {
    if (started) return true;
    started = true;
    const auto fen = result.tags.find("FEN");
    if (fen == result.tags.end()) return true;
    std::string why;
    if (record.StartFromFen(fen->second, &why)) return true;
    result.why = "the FEN tag is not a position of the game: " + why;
    return false;
  };

  // The comments after a move belong to it; those before the first move to none.
  auto keepComment = [&]() {
    // SkipFiller's trailing separator spaces are trimmed; moveComments grows to the record's size
    // so its indexes match the moves, and further comments for the same move are joined by one
    // space and cut to kMaxTagText.
    std::string comment = scan.TakeComment();
    if (comment.empty() || record.Empty()) return;
    while (!comment.empty() && comment.back() == ' ')
      comment.pop_back();
    result.moveComments.resize(record.Size());
    std::string &kept = result.moveComments[record.Size() - 1];
    if (!kept.empty()) kept += ' ';
    kept += comment;
    if (kept.size() > kMaxTagText) kept.resize(kMaxTagText);
  };

  for (;;) {
    if (!scan.SkipFiller(result.why)) return false;
    keepComment();
    if (scan.AtEnd()) break;
    const char ch = scan.Peek();
    if (ch == '[') {
      // A tag after the first move or result belongs to the next game, which ends this one with
      // the moves so far.
      if (started) break; // the next game
      std::string name, value;
      if (!scan.ReadTag(name, value, result.why)) return false;
      result.tags[name] = value;
      continue;
    }
    // Variations are passed over whole; only the main line is played.
    if (ch == '(') {
      if (!scan.SkipVariation(result.why)) return false;
      continue;
    }
    if (ch == ')' || ch == ']' || ch == '}') {
      result.why = std::string("a stray '") + ch + "'";
      return false;
    }
    // The start is fixed before the token is read, so a bad FEN fails even when the first token is
    // the result.
    if (!start()) return false;
    std::string token = scan.Token();
    if (IsResult(token)) break;
    // A bare number such as "12." is skipped; "12.e4" goes on as "e4".
    if (SplitMoveNumber(token) && token.empty()) continue;
    // Marks that some writers put around a move: "e4!", "e4?!".
    while (!token.empty() && (token.back() == '!' || token.back() == '?'))
      token.pop_back();
    if (token.empty()) continue;
    std::string why;
    if (!record.AddWritten(token, &why)) {
      // The failed move would have had index Size, so its number and mover are computed for that
      // index.
      const std::size_t index = record.Size();
      result.failedMoveNumber = record.MoveNumber(index);
      const Side mover = record.Mover(index);
      // The token is cut to notation length, and its control and non-ASCII bytes become '?', so
      // the message stays printable.
      std::string shown = token.substr(0, CNotation::kMaxMoveText);
      for (char &c : shown) {
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) c = '?';
      }
      result.why = "move " + std::to_string(result.failedMoveNumber) + (mover == White ? ". " : "... ") +
                   shown + ": " + why;
      return false;
    }
  }
  // A game of tags alone still applies its FEN here; after a move or result this call does nothing
  // more.
  return start();
}

bool CPgnReader::ReadFile(const std::string &path, CMoveRecord &record, SResult &result) {
  result = SResult();
  record.StartFromStandard();
  std::error_code error;
  // The error_code overload reports filesystem errors instead of throwing, and anything that is
  // not a regular file is refused.
  if (!std::filesystem::is_regular_file(path, error)) {
    result.why = "is not a file";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    result.why = "cannot be opened";
    return false;
  }
  std::string text;
  char buffer[16384];
  // Reads in 16 KB chunks and stops as soon as the text passes kMaxBytes, so a huge file is never
  // loaded whole.
  while (in) {
    in.read(buffer, sizeof buffer);
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxBytes) {
      result.why = "the record is larger than 1 MB";
      return false;
    }
  }
  // Reaching the end of the file sets failbit but not badbit, so only badbit marks a read error.
  if (in.bad()) {
    result.why = "cannot be read";
    return false;
  }
  return Read(text, record, result);
}
