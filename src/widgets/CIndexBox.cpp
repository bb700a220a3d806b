/*
 * Keeps a newest-first deque of entries and two non-owning pointers into it, `firstVisible` and
 * `selected`, which the methods turn into positions through a linear IndexOf search. Click splits
 * a held button into SelectRow and ScrollArrows, and each of them is gated by its own hold-off
 * tick. SelectStep serves the keyboard, and Draw lays the rows out from `firstVisible` down. Both
 * pointers fall back to the head when null: in Click for the top row, and in Draw for both.
 */
#include "widgets/CIndexBox.h"

#include <algorithm>

#include "platform/CDirectGraphics8.h"
#include "platform/CFont.h"
#include "platform/CSound.h"
#include "platform/CSprite.h"
#include "platform/Clock.h"
#include "widgets/WidgetSupport.h"

CIndexBox::CIndexBox(int32_t bl, int32_t bt, int32_t br, int32_t bb, int32_t ll, int32_t lt, int32_t lr,
                     int32_t lb, int32_t height, CSprite *picture, CSprite *arrow, CSprite *arrowPushed,
                     CSound *scroll, CSound *select)
    : boxLeft(bl), boxTop(bt), boxRight(br), boxBottom(bb), listLeft(ll), listTop(lt), listRight(lr),
      listBottom(lb), rowHeight(height), background(picture), arrowSprite(arrow),
      arrowPushedSprite(arrowPushed), scrollSound(scroll), selectSound(select) {}

CIndexBox::~CIndexBox() = default;

int32_t CIndexBox::AddItem(CSprite *normal, CSprite *selectedPicture, const char *name) {
  items.push_front(std::make_unique<CIndexBoxItem>(normal, selectedPicture, name));
  // The item goes to the front, so every older entry's index rises by one, while `selected` and
  // `firstVisible` still name the same entries.
  return ++itemCount;
}

int32_t CIndexBox::VisibleRows() const {
  // A box without a row height shows no rows rather than dividing by zero.
  if (rowHeight <= 0 || listBottom <= listTop) return 0;
  // Only whole rows count: a 100-pixel column with 30-pixel rows gives 3.
  return (listBottom - listTop) / rowHeight;
}

int32_t CIndexBox::IndexOf(const CIndexBoxItem *item) const {
  if (!item) return -1;
  // Search by address, so each lookup walks the list and costs its length.
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].get() == item) return static_cast<int32_t>(i);
  return -1;
}

CIndexBoxItem *CIndexBox::ItemAfter(const CIndexBoxItem *item, int32_t steps) const {
  int32_t index = IndexOf(item);
  if (index < 0 || steps < 0) return nullptr;
  // Both parts are non-negative here, so the sum cannot go below zero; a position past the last
  // entry gives null.
  size_t wanted = static_cast<size_t>(index) + static_cast<size_t>(steps);
  return wanted < items.size() ? items[wanted].get() : nullptr;
}

bool CIndexBox::ContainsBox(int32_t x, int32_t y) const {
  return widgets::StrictlyInside(boxLeft, boxTop, boxRight, boxBottom, x, y);
}

void CIndexBox::Click(CDirectAudio8 *audio, int32_t x, int32_t y) {
  // A click before the first draw still has a top row to count rows from.
  if (!firstVisible) firstVisible = Head();
  uint32_t now = GetTickCount();
  // Each step runs only once its own hold-off tick has passed, so a held button repeats both at
  // the kHoldOffMs pace, independently.
  if (selectHoldOffUntil < now) SelectRow(audio, x, y, now);
  if (arrowHoldOffUntil < now) ScrollArrows(audio, x, y, now);
}

void CIndexBox::SelectRow(CDirectAudio8 *audio, int32_t x, int32_t y, uint32_t now) {
  if (items.empty()) return;
  // The text column includes its left and right edges.
  if (x < listLeft || x > listRight) return;
  // The hold-off starts as soon as the click is in the column, even when it lands on a row
  // boundary or below the last entry.
  selectHoldOffUntil = now + kHoldOffMs;
  int32_t rows = VisibleRows();
  for (int32_t i = 0; i < rows; ++i) {
    int32_t rowTop = listTop + i * rowHeight;
    // Strict on both sides, so a y on a row boundary selects nothing: with listTop 40 and
    // rowHeight 20, y 50 selects row 0 and y 60 selects no row.
    if (rowTop < y && y < rowTop + rowHeight) {
      // Row i shows the entry i places below the top row; rows past the list's end pick nothing.
      if (CIndexBoxItem *item = ItemAfter(firstVisible, i)) {
        selected = item;
        widgets::PlaySound(audio, selectSound.get());
      }
    }
  }
}

void CIndexBox::ScrollArrows(CDirectAudio8 *audio, int32_t x, int32_t y, uint32_t now) {
  if (items.empty()) return;
  // The up arrow: x between listRight and boxRight, y between boxTop and listTop.
  if (widgets::StrictlyInside(listRight, boxTop, boxRight, listTop, x, y)) {
    int32_t index = IndexOf(firstVisible);
    // At index 0 the list is already at its top: the arrow still looks pushed and holds off, but
    // no sound plays.
    if (index > 0) {
      firstVisible = items[static_cast<size_t>(index) - 1].get();
      widgets::PlaySound(audio, scrollSound.get());
    }
    upPressed = 1;
    arrowHoldOffUntil = now + kHoldOffMs;
    return;
  }
  if (widgets::StrictlyInside(listRight, listBottom, boxRight, boxBottom, x, y)) {
    // Scrolling down stops when the top row holds the last entry, not when the last entry reaches
    // the bottom row.
    if (CIndexBoxItem *next = ItemAfter(firstVisible, 1)) {
      firstVisible = next;
      widgets::PlaySound(audio, scrollSound.get());
    }
    downPressed = 1;
    arrowHoldOffUntil = now + kHoldOffMs;
  }
}

void CIndexBox::SelectStep(CDirectAudio8 *audio, int32_t steps) {
  if (items.empty()) return;
  const int32_t last = static_cast<int32_t>(items.size()) - 1;
  // A selection no longer found gives -1, which is treated as 0 below.
  const int32_t from = selected ? IndexOf(selected) : 0;
  // Clamped to the list: from 1 with steps -5 gives 0, and from the last entry with steps 1 stays
  // on it.
  const int32_t to = std::max(0, std::min(last, (from < 0 ? 0 : from) + steps));
  if (items[static_cast<size_t>(to)].get() != selected) {
    selected = items[static_cast<size_t>(to)].get();
    widgets::PlaySound(audio, selectSound.get());
  }
  // Scrolled so that the selection stands on a visible row.
  const int32_t rows = std::max(1, VisibleRows());
  int32_t top = firstVisible ? IndexOf(firstVisible) : 0;
  if (top < 0 || to < top) top = to;
  // Example with 3 rows: top 2 and to 6 gives top 4, so entries 4 to 6 show.
  if (to >= top + rows) top = to - rows + 1;
  firstVisible = items[static_cast<size_t>(top)].get();
}

void CIndexBox::Draw(CDirectGraphics8 *graphics, CFont *font, int32_t originX, int32_t originY) {
  uint32_t now = GetTickCount();
  // The pushed look ends with the arrow hold-off, whether or not the button is still held.
  if (arrowHoldOffUntil < now) upPressed = downPressed = 0;

  widgets::DrawPictureAt(graphics, background.get(), originX + boxLeft, originY + boxTop);

  CSprite *up = upPressed ? arrowPushedSprite.get() : arrowSprite.get();
  widgets::DrawPictureAt(graphics, up, originX + listRight, originY + boxTop);
  // The down arrow is the same picture upside down.
  if (arrowSprite) arrowSprite->SetUpright(false);
  if (arrowPushedSprite) arrowPushedSprite->SetUpright(false);
  CSprite *down = downPressed ? arrowPushedSprite.get() : arrowSprite.get();
  widgets::DrawPictureAt(graphics, down, originX + listRight, originY + listBottom);
  // Set upright again so the next frame's up arrow is drawn as loaded.
  if (arrowSprite) arrowSprite->SetUpright(true);
  if (arrowPushedSprite) arrowPushedSprite->SetUpright(true);

  // On an empty list both pointers stay null, IndexOf gives -1 and no row is drawn.
  if (!firstVisible) firstVisible = Head();
  if (!selected) selected = Head();

  int32_t rows = VisibleRows();
  int32_t first = IndexOf(firstVisible);
  for (int32_t i = 0; first >= 0 && i < rows && static_cast<size_t>(first + i) < items.size(); ++i) {
    CIndexBoxItem *item = items[static_cast<size_t>(first + i)].get();
    int32_t rowY = listTop + i * rowHeight;
    if (item->normalSprite)
      item->normalSprite->MoveTo(static_cast<float>(originX + listLeft), static_cast<float>(originY + rowY));
    if (item->selectedSprite)
      item->selectedSprite->MoveTo(static_cast<float>(originX + listLeft),
                                   static_cast<float>(originY + rowY));
    // Pictures are used only when the entry has both; otherwise the name is written with the font.
    if (item->normalSprite && item->selectedSprite) {
      CSprite *shown = item == selected ? item->selectedSprite.get() : item->normalSprite.get();
      if (graphics) graphics->DrawSprite(shown);
    } else if (font) {
      RECT rect{originX + listLeft, originY + rowY, originX + listRight,
                originY + listBottom + i * rowHeight};
      uint32_t colour =
          item == selected ? D3DCOLOR_ARGB(255, 255, 255, 0) : D3DCOLOR_ARGB(255, 255, 255, 255);
      font->DrawTextA(item->name, -1, &rect, 0, colour);
    }
  }
}
