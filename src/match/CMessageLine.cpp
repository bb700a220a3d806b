#include "match/CMessageLine.h"

#include "platform/CFont.h"

namespace {

// The message line reaches up to the save-name box, so that a long name and " WINS!" still fit; the
// line above it stays clear of every scene's board.
constexpr RECT kMessageRect{25, 560, 345, 600};
constexpr RECT kUpperLineRect{25, 530, 345, 560};
const uint32_t kYellow = D3DCOLOR_ARGB(255, 255, 255, 0);

void DrawYellow(CFont *font, const char *text, const RECT &where) {
  if (!font) return;
  RECT rect = where;
  font->DrawTextA(text, -1, &rect, 0, kYellow);
}

} // namespace

void CMessageLine::Draw(CFont *font, const std::string &message) {
  shown = notice.Current().empty() ? message : notice.Current();
  const int32_t width = kMessageRect.right - kMessageRect.left;
  if (!font || font->TextWidth(shown.c_str()) <= width) {
    DrawYellow(font, shown.c_str(), kMessageRect);
    return;
  }
  // As much as fits goes on the line above, up to a space; the rest on the message line.
  size_t split = std::string::npos;
  for (size_t space = shown.find(' '); space != std::string::npos; space = shown.find(' ', space + 1)) {
    // A dash between words stays with what follows it (" - Check!").
    if (space > 0 && shown[space - 1] == '-') continue;
    if (split != std::string::npos && font->TextWidth(shown.substr(0, space).c_str()) > width) break;
    split = space;
  }
  if (split == std::string::npos) {
    DrawYellow(font, shown.c_str(), kMessageRect);
    return;
  }
  DrawYellow(font, shown.substr(0, split).c_str(), kUpperLineRect);
  DrawYellow(font, shown.c_str() + split + 1, kMessageRect);
}

void CMessageLine::DrawTwoLines(CFont *font, const char *upper, const char *lower, const std::string &whole) {
  if (!notice.Current().empty()) {
    Draw(font, whole);
    return;
  }
  shown = whole;
  DrawYellow(font, upper, kUpperLineRect);
  DrawYellow(font, lower, kMessageRect);
}

void CMessageLine::Clear() {
  notice.Clear();
  shown.clear();
}
