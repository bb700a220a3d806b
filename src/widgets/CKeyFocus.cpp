/*
 * Keeps an ordered vector of stops and the index of the focused one. Update polls the navigation
 * keys each frame and then shows the focus, moves it through Step and MoveTo, or hands the keys to
 * Work for the focused stop's kind. MoveTo is where the name boxes' focus flags are set, and
 * FocusedRect turns the current stop into the rectangle that Draw frames. Stops hold raw pointers
 * only, so Clear must come before the widgets go.
 */
#include "widgets/CKeyFocus.h"

#include "platform/CMouse.h"
#include "widgets/CButton.h"
#include "widgets/CIndexBox.h"
#include "widgets/CInputBox.h"
#include "widgets/CToggleButton.h"

#include <algorithm>
#include <utility>

void CKeyFocus::AddButton(CButton *button) {
  if (!button) return;
  SStop stop;
  stop.kind = Kind::kButton;
  stop.button = button;
  stops.push_back(stop);
}

void CKeyFocus::AddInputBox(CInputBox *box) {
  if (!box) return;
  SStop stop;
  stop.kind = Kind::kInputBox;
  stop.box = box;
  stops.push_back(stop);
}

void CKeyFocus::AddChoiceRow(std::vector<CToggleButton *> row, const int32_t *chosen) {
  // Null buttons are dropped first; a row with none left adds no stop, so FocusedRect's union
  // always has a button.
  row.erase(std::remove(row.begin(), row.end(), nullptr), row.end());
  if (row.empty()) return;
  SStop stop;
  stop.kind = Kind::kChoiceRow;
  stop.row = std::move(row);
  stop.chosen = chosen;
  stops.push_back(stop);
}

void CKeyFocus::AddList(CIndexBox *list, CButton *action) {
  if (!list) return;
  SStop stop;
  stop.kind = Kind::kList;
  stop.button = action;
  // The list's button may be null; Enter on the list then does nothing.
  stop.list = list;
  stops.push_back(stop);
}

void CKeyFocus::Clear() {
  stops.clear();
  current = 0;
  shown = false;
  // Resetting the keys also forgets the Shift state of the last poll.
  keys = CNavigationKeys();
}

void CKeyFocus::Update(const CKeyboard *keyboard, const CMouse *mouse, CDirectAudio8 *audio) {
  // Polled even with no stops, so the Shift state stays current.
  const uint32_t pressed = keys.Poll(keyboard);
  // Bit 0x80 of the first button's state marks it held; it hides the focus, and the next key puts
  // it back on the first stop.
  if (mouse && (mouse->buttonStates[0] & 0x80)) shown = false;
  if (stops.empty()) return;
  // Escape is not among these, so it never shows or moves the focus.
  const uint32_t used = pressed & (CNavigationKeys::kArrows | CNavigationKeys::kTab |
                                   CNavigationKeys::kEnter | CNavigationKeys::kSpace);
  if (!used) return;
  if (!shown) {
    // The first key shows where the focus is; only a list (whose selection shows already) acts.
    MoveTo(0);
    if (stops[0].kind != Kind::kList || (used & CNavigationKeys::kTab)) return;
  } else if (used & CNavigationKeys::kTab) {
    Step(keys.ShiftHeld() ? -1 : 1, true);
    return;
  }
  Work(stops[static_cast<size_t>(current)], used, audio);
}

void CKeyFocus::Work(SStop &stop, uint32_t pressed, CDirectAudio8 *audio) {
  // Up and Left count as back, Down and Right as forward; `back != forward` below means exactly
  // one direction, so Up with Down, or Up with Right, does nothing.
  const bool back = pressed & (CNavigationKeys::kUp | CNavigationKeys::kLeft);
  const bool forward = pressed & (CNavigationKeys::kDown | CNavigationKeys::kRight);
  const bool enter = pressed & CNavigationKeys::kEnter;
  const bool space = pressed & CNavigationKeys::kSpace;
  switch (stop.kind) {
  case Kind::kButton:
    if (enter || space) {
      stop.button->Press(audio);
      return;
    }
    if (back != forward) Step(back ? -1 : 1, false);
    return;
  case Kind::kInputBox:
    // Space does nothing on a name box.
    if (enter)
      Step(1, false);
    else if (back != forward)
      Step(back ? -1 : 1, false);
    return;
  case Kind::kChoiceRow: {
    const bool left = pressed & CNavigationKeys::kLeft, right = pressed & CNavigationKeys::kRight;
    const bool up = pressed & CNavigationKeys::kUp, down = pressed & CNavigationKeys::kDown;
    // Left and Right come first, so Enter pressed together with one of them is ignored.
    if (left != right)
      ChooseNeighbour(stop, left ? -1 : 1, audio);
    else if (enter)
      Step(1, false);
    else if (up != down)
      Step(up ? -1 : 1, false);
    return;
  }
  case Kind::kList: {
    const bool up = pressed & CNavigationKeys::kUp, down = pressed & CNavigationKeys::kDown;
    const bool left = pressed & CNavigationKeys::kLeft, right = pressed & CNavigationKeys::kRight;
    // Up and Down win over Enter; Space does nothing on a list.
    if (up != down)
      stop.list->SelectStep(audio, up ? -1 : 1);
    else if (enter && stop.button)
      stop.button->Press(audio);
    else if (left != right)
      Step(left ? -1 : 1, false);
    return;
  }
  }
}

void CKeyFocus::ChooseNeighbour(SStop &stop, int32_t delta, CDirectAudio8 *audio) {
  const int32_t count = static_cast<int32_t>(stop.row.size());
  int32_t at = -1;
  // The first pushed button is the chosen one; the 1-based `chosen` is consulted only when none is
  // pushed, and 0 or a value out of range counts as no choice.
  for (int32_t i = 0; i < count && at < 0; ++i)
    if (stop.row[static_cast<size_t>(i)]->pressed) at = i;
  if (at < 0 && stop.chosen && *stop.chosen >= 1 && *stop.chosen <= count) at = *stop.chosen - 1;
  // With no choice at all, Right takes the first and Left the last.
  const int32_t to = at < 0 ? (delta > 0 ? 0 : count - 1) : at + delta;
  // No wrap: Right on the last choice or Left on the first does nothing. Example: three buttons,
  // chosen 2, none pushed: at is 1, Right gives 2 and Left gives 0.
  if (to < 0 || to >= count || to == at) return;
  CToggleButton *target = stop.row[static_cast<size_t>(to)];
  // As a click on it: a pushed neighbour would flip off, so only an unpushed one is clicked.
  if (!target->pressed) target->Toggle(audio);
}

void CKeyFocus::MoveTo(int32_t stop) {
  if (shown && current < StopCount() && stops[static_cast<size_t>(current)].box)
    stops[static_cast<size_t>(current)].box->focused = 0;
  // `stop` must index a stop: callers pass 0 with stops present, or a Step result that is already
  // bounded.
  current = stop;
  shown = true;
  // The name box with the focus takes the typing, and no other does.
  for (SStop &each : stops)
    if (each.box) each.box->focused = &each == &stops[static_cast<size_t>(current)] ? 1 : 0;
}

void CKeyFocus::Step(int32_t delta, bool wrap) {
  const int32_t count = StopCount();
  int32_t to = current + delta;
  // Example with 4 stops: from 0, delta -1 gives -1, which wraps to 3. Update reaches here only
  // with stops present, so count is never zero.
  if (wrap) to = ((to % count) + count) % count;
  // Without wrap, stepping past either end leaves the focus where it is.
  if (to < 0 || to >= count) return;
  MoveTo(to);
}

bool CKeyFocus::FocusedRect(int32_t &l, int32_t &t, int32_t &r, int32_t &b) const {
  if (!shown || current < 0 || current >= StopCount()) return false;
  const SStop &stop = stops[static_cast<size_t>(current)];
  switch (stop.kind) {
  case Kind::kButton:
    l = stop.button->left, t = stop.button->top, r = stop.button->right, b = stop.button->bottom;
    return true;
  case Kind::kInputBox:
    l = stop.box->left, t = stop.box->top, r = stop.box->right, b = stop.box->bottom;
    return true;
  case Kind::kList:
    l = stop.list->boxLeft, t = stop.list->boxTop, r = stop.list->boxRight, b = stop.list->boxBottom;
    return true;
  case Kind::kChoiceRow:
    // Starts inside out, so the first button sets all four edges and the result spans the whole
    // row.
    l = t = INT32_MAX;
    r = b = INT32_MIN;
    for (const CToggleButton *button : stop.row) {
      l = std::min(l, button->left), t = std::min(t, button->top);
      r = std::max(r, button->right), b = std::max(b, button->bottom);
    }
    return true;
  }
  return false;
}

void CKeyFocus::Draw(CDirectGraphics8 *graphics, int32_t originX, int32_t originY) {
  int32_t l = 0, t = 0, r = 0, b = 0;
  // FocusedRect is screen-local, so the origin is added before the frame is drawn.
  if (FocusedRect(l, t, r, b)) frame.Draw(graphics, originX + l, originY + t, originX + r, originY + b);
}
