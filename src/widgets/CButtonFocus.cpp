/*
 * Keeps an ordered list of focus stops, each copying its widget's rectangle when added, plus the
 * current index and the `shown` flag. Update runs once a frame. It polls the keys and hides the
 * focus on a mouse hold or an unavailable stop. Tab then moves through NextAvailable and MoveTo,
 * while Enter or Space go to PressStop, except on a name box. MoveTo and Hide keep a name box's
 * `focused` flag in step with the focus. Draw asks FocusedRect for the frame's place.
 */
#include "widgets/CButtonFocus.h"

#include "platform/CMouse.h"
#include "widgets/CButton.h"
#include "widgets/CInputBox.h"
#include "widgets/CToggleButton.h"

#include <utility>

namespace {

// A widget's rectangle, where the frame goes round it.
template <typename Widget>
void CopyRect(const Widget &widget, int32_t &l, int32_t &t, int32_t &r, int32_t &b) {
  l = widget.left, t = widget.top, r = widget.right, b = widget.bottom;
}

} // namespace

void CButtonFocus::AddButton(CButton *button, Available available) {
  if (!button) return;
  SStop stop;
  stop.button = button;
  // The rectangle is copied now; if the widget later moves, the frame does not follow.
  CopyRect(*button, stop.left, stop.top, stop.right, stop.bottom);
  Add(std::move(stop), Kind::kButton, std::move(available));
}

void CButtonFocus::AddToggleButton(CToggleButton *button, Available available) {
  if (!button) return;
  SStop stop;
  stop.toggle = button;
  CopyRect(*button, stop.left, stop.top, stop.right, stop.bottom);
  Add(std::move(stop), Kind::kToggle, std::move(available));
}

void CButtonFocus::AddInputBox(CInputBox *box, Available available) {
  if (!box) return;
  SStop stop;
  stop.box = box;
  CopyRect(*box, stop.left, stop.top, stop.right, stop.bottom);
  Add(std::move(stop), Kind::kInputBox, std::move(available));
}

void CButtonFocus::AddStop(int32_t left, int32_t top, int32_t right, int32_t bottom, Press press,
                           Available available) {
  // An empty callback adds no stop, so PressStop never calls an empty function.
  if (!press) return;
  SStop stop;
  stop.left = left, stop.top = top, stop.right = right, stop.bottom = bottom;
  stop.press = std::move(press);
  Add(std::move(stop), Kind::kCallback, std::move(available));
}

void CButtonFocus::Add(SStop stop, Kind kind, Available available) {
  stop.kind = kind;
  stop.available = std::move(available);
  stops.push_back(std::move(stop));
}

void CButtonFocus::Clear() {
  stops.clear();
  current = 0;
  shown = false;
  keys = CNavigationKeys();
}

void CButtonFocus::Hide() {
  // The box loses the typing only if the focus actually showed on it.
  if (shown && current < StopCount() && stops[static_cast<size_t>(current)].box)
    stops[static_cast<size_t>(current)].box->focused = 0;
  shown = false;
}

int32_t CButtonFocus::NextAvailable(int32_t from, int32_t delta) const {
  const int32_t count = StopCount();
  for (int32_t step = 1; step <= count; ++step) {
    // The double modulo wraps negative positions. With 4 stops, from 0 backwards gives ((-1 % 4) +
    // 4) % 4 = 3. Step `count` lands back on `from`, so the starting stop is checked last.
    const int32_t at = (((from + delta * step) % count) + count) % count;
    if (IsAvailable(stops[static_cast<size_t>(at)])) return at;
  }
  return -1;
}

void CButtonFocus::MoveTo(int32_t stop) {
  // The old name box lets go before the new one takes the typing, so at most one box is focused.
  Hide();
  current = stop;
  shown = true;
  // A name box with the focus takes the typing.
  if (stops[static_cast<size_t>(current)].box) stops[static_cast<size_t>(current)].box->focused = 1;
}

uint32_t CButtonFocus::Update(const CKeyboard *keyboard, const CMouse *mouse, CDirectAudio8 *audio) {
  const uint32_t pressed = keys.Poll(keyboard);
  // A click goes where the mouse is; the focus waits for the next Tab.
  if (mouse && (mouse->buttonStates[0] & 0x80)) shown = false;
  // A focused stop that has become unavailable hides the focus rather than moving it.
  if (shown && (current >= StopCount() || !IsAvailable(stops[static_cast<size_t>(current)]))) Hide();
  // With no stops, Tab is still reported as used, and nothing else is.
  if (stops.empty()) return pressed & CNavigationKeys::kTab;

  uint32_t used = 0;
  if (pressed & CNavigationKeys::kTab) {
    used |= CNavigationKeys::kTab;
    const bool back = keys.ShiftHeld();
    // Hidden, Tab starts at the first available stop and Shift+Tab at the last.
    const int32_t to =
        shown ? NextAvailable(current, back ? -1 : 1) : NextAvailable(back ? 0 : -1, back ? -1 : 1);
    if (to >= 0) MoveTo(to);
    // A Tab takes the whole frame: an Enter or Space in the same frame is ignored.
    return used;
  }
  if (!shown) return used;
  // Enter and Space together in one frame give a single press.
  const uint32_t presses = pressed & (CNavigationKeys::kEnter | CNavigationKeys::kSpace);
  if (!presses) return used;
  used |= presses;
  SStop &stop = stops[static_cast<size_t>(current)];
  if (stop.kind == Kind::kInputBox) {
    // Space is no letter to type; Enter, as in the panels, moves on from the name.
    if (presses & CNavigationKeys::kEnter) {
      // If no other stop is available, this lands back on the same box, which Hide then MoveTo
      // refocus.
      const int32_t to = NextAvailable(current, 1);
      if (to >= 0) MoveTo(to);
    }
    return used;
  }
  // A latched CButton ignores the press, so holding Enter cannot press it twice.
  PressStop(stop, audio);
  return used;
}

void CButtonFocus::PressStop(SStop &stop, CDirectAudio8 *audio) {
  switch (stop.kind) {
  case Kind::kButton:
    stop.button->Press(audio);
    return;
  case Kind::kToggle:
    stop.toggle->Toggle(audio);
    return;
  case Kind::kCallback:
    stop.press();
    return;
  case Kind::kInputBox:
    return;
  }
}

bool CButtonFocus::FocusedRect(int32_t &l, int32_t &t, int32_t &r, int32_t &b) const {
  // Also guards a negative index, so the stop vector is never read out of range.
  if (!shown || current < 0 || current >= StopCount()) return false;
  const SStop &stop = stops[static_cast<size_t>(current)];
  l = stop.left, t = stop.top, r = stop.right, b = stop.bottom;
  return true;
}

void CButtonFocus::Draw(CDirectGraphics8 *graphics) {
  int32_t l = 0, t = 0, r = 0, b = 0;
  // Nothing is drawn while the focus is hidden or the index is out of range.
  if (FocusedRect(l, t, r, b)) frame.Draw(graphics, l, t, r, b);
}
