/*
 * Draws the move list as a translucent pane in a fixed column, with its bottom pulled up above any
 * board tile or resting piece that overlaps that column. Each line holds one numbered pair of
 * moves, with the newest at the bottom unless a reviewed move lies earlier. Draw records a
 * clickable rectangle for each move, and MoveAt answers clicks from the last Draw.
 */
#include "match/CMoveListPanel.h"

#include "platform/CDirectGraphics8.h"
#include "platform/CSprite.h"
#include "record/CMoveRecord.h"
#include "rules/CChessBoard.h"

#include <algorithm>

namespace {

// The pictures' sizes (see the art): a tile 127 x 63 from its square's corner, a piece 63 x 127
// from its anchor.
constexpr int32_t kTileWidth = 127;
constexpr int32_t kPieceWidth = 63;
constexpr int32_t kPaddingX = 8;
constexpr int32_t kPaddingY = 4;

const uint32_t kListYellow = D3DCOLOR_ARGB(255, 255, 255, 0);
const uint32_t kShownWhite = D3DCOLOR_ARGB(255, 255, 255, 255);

bool Overlaps(int32_t left, int32_t right, int32_t otherLeft, int32_t otherRight) {
  return left < otherRight && otherLeft < right;
}

} // namespace

CMoveListPanel::CMoveListPanel() = default;

CMoveListPanel::~CMoveListPanel() { Release(); }

// bottom starts at kLowest and only moves up. Each tile overlapping the column caps it kGap above
// the square's top, and each resting piece caps it kGap above its picture's top. A result above
// kTop is clamped, which leaves a pane of zero height.
RECT CMoveListPanel::PlaceFor(const CChessBoard &board) {
  int32_t bottom = kLowest;
  for (const CBoardSquare &square : board.squares) {
    // The tile, and a piece at rest on it (its picture starts above the tile).
    if (Overlaps(kLeft, kRight, square.screenX, square.screenX + kTileWidth))
      bottom = std::min(bottom, square.screenY - kGap);
    const int32_t pieceX = square.screenX + kPieceAnchorDx;
    if (Overlaps(kLeft, kRight, pieceX, pieceX + kPieceWidth))
      bottom = std::min(bottom, square.screenY + kPieceAnchorDy - kGap);
  }
  return RECT{kLeft, kTop, kRight, std::max(bottom, kTop)};
}

// Both paddings come off the height before dividing; a height smaller than them gives zero lines,
// never a negative count.
int CMoveListPanel::LinesIn(const RECT &place) {
  return std::max(0, (place.bottom - place.top - 2 * kPaddingY) / kLineHeight);
}

// A record starting with Black opens with a lone pair. Black first with 4 moves gives 1 + (4 - 1 +
// 1) / 2 = 3 lines, and White first with 5 moves gives (5 + 1) / 2 = 3.
int CMoveListPanel::PairCount(const CMoveRecord &record) {
  const int moves = static_cast<int>(record.Size());
  if (moves == 0) return 0;
  const int lead = record.StartSide() == Black ? 1 : 0; // "1... e5" stands alone
  return lead + (moves - lead + 1) / 2;
}

// After a Black-first lone pair, pair p starts at move 2p - 1, so pair 1 holds moves 1 and 2. An
// index past the record's end comes back as -1.
void CMoveListPanel::MovesOfPair(const CMoveRecord &record, int pair, int &first, int &second) {
  const int moves = static_cast<int>(record.Size());
  const bool blackFirst = record.StartSide() == Black;
  if (blackFirst && pair == 0) {
    first = 0;
    second = -1;
    return;
  }
  first = blackFirst ? 2 * pair - 1 : 2 * pair;
  second = first + 1 < moves ? first + 1 : -1;
  if (first >= moves) first = -1;
}

// Releasing first means a second Load does not leak the old pane or font. With no device there is
// no font or pane, and Draw and TextWidth work without them.
void CMoveListPanel::Load(CDirectGraphics8 *device) {
  Release();
  graphics = device;
  shown = false;
  toggleKey = CShortcutKey(kToggleLetter);
  if (!graphics) return;
  font = std::make_unique<CFont>(graphics, kFontHeight);
  // No picture: the sprite fills its rectangle with its tint, a dark translucent brown.
  pane = graphics->CreateSprite(0, 0, 1, 1, nullptr, 24, 16, 8, 190);
}

// Clearing spots and drawnPlace leaves MoveAt nothing to hit until the next Draw.
void CMoveListPanel::Release() {
  delete pane;
  pane = nullptr;
  font.reset();
  graphics = nullptr;
  spots.clear();
  drawnPlace = RECT{0, 0, 0, 0};
}

void CMoveListPanel::FollowKey(const CKeyboard *keyboard) {
  if (toggleKey.Pressed(keyboard)) shown = !shown;
}

int CMoveListPanel::TextWidth(const std::string &text) const {
  const int width = font ? font->TextWidth(text.c_str()) : 0;
  // Without a face, a width near the font's: still a place to click.
  return width > 0 ? width : static_cast<int>(text.size()) * kFontHeight / 2;
}

// spots are rebuilt on every call, so a hidden list, or one with no room for a line, offers
// nothing to click.
void CMoveListPanel::Draw(const CChessBoard &board, const CMoveRecord &record, int highlighted) {
  spots.clear();
  drawnPlace = RECT{0, 0, 0, 0};
  if (!shown) return;
  const RECT place = PlaceFor(board);
  drawnPlace = place;
  const int lines = LinesIn(place);
  if (graphics && pane) {
    pane->left = static_cast<float>(place.left);
    pane->top = static_cast<float>(place.top);
    pane->right = static_cast<float>(place.right);
    pane->bottom = static_cast<float>(place.bottom);
    graphics->DrawSprite(pane);
  }
  if (lines <= 0) return;

  const int pairs = PairCount(record);
  // With 30 pairs and 10 lines, pairs 20 to 29 show; a highlighted move in pair 5 makes pair 5 the
  // top line.
  int firstPair = std::max(0, pairs - lines);
  // A reviewed move earlier than the lines in view brings its pair to the top.
  if (highlighted >= 0) {
    for (int pair = 0; pair < pairs; ++pair) {
      int a = -1, b = -1;
      MovesOfPair(record, pair, a, b);
      if ((a == highlighted || b == highlighted) && pair < firstPair) firstPair = pair;
    }
  }
  const int32_t textLeft = place.left + kPaddingX;
  for (int line = 0; line < lines && firstPair + line < pairs; ++line) {
    int first = -1, second = -1;
    MovesOfPair(record, firstPair + line, first, second);
    if (first < 0) break;
    const int32_t top = place.top + kPaddingY + line * kLineHeight;
    const std::string number = std::to_string(record.MoveNumber(static_cast<std::size_t>(first))) +
                               (record.Mover(static_cast<std::size_t>(first)) == White ? ". " : "... ");
    int32_t x = textLeft;
    // Each piece of text moves x on by its measured width. Its clickable spot is cut at the pane's
    // right, so text running past the pane can be hit only where it lies inside.
    auto drawText = [&](const std::string &text, uint32_t colour) {
      RECT where{x, top, place.right - 2, top + kLineHeight};
      if (font) font->DrawTextA(text.c_str(), -1, &where, 0, colour);
      const int32_t width = TextWidth(text);
      const RECT spot{x, top, std::min<int32_t>(x + width, place.right), top + kLineHeight};
      x += width;
      return spot;
    };
    drawText(number, kListYellow);
    // Only moves get spots, so a click on a move number or a space selects nothing.
    for (const int index : {first, second}) {
      if (index < 0) continue;
      const std::string &move = record.Written(static_cast<std::size_t>(index));
      spots.push_back({index, drawText(move, index == highlighted ? kShownWhite : kListYellow)});
      drawText(" ", kListYellow);
    }
  }
}

int CMoveListPanel::MoveAt(int32_t x, int32_t y) const {
  for (const SMoveSpot &spot : spots) {
    if (x >= spot.where.left && x < spot.where.right && y >= spot.where.top && y < spot.where.bottom)
      return spot.index;
  }
  return -1;
}
