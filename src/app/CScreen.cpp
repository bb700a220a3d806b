/*
 * Runs the base screen's per-frame work: it hands the mouse and keyboard input to the four owned
 * widget lists and draws them, offset by the screen's top-left corner. Activate records the mouse
 * state, so a left press that was already held when the screen appeared is not taken as a click.
 */
#include "app/CScreen.h"

#include "platform/CMouse.h"

CScreen::CScreen() = default;

CScreen::~CScreen() { ClearWidgets(); }

bool CScreen::Update() {
  if (!active) return true;
  DispatchWidgetInput();
  // Active is checked again, so a screen that became inactive during dispatch is not drawn this
  // frame.
  if (active) DrawWidgets();
  return true;
}

void CScreen::SetRect(int32_t newLeft, int32_t newTop, int32_t newRight, int32_t newBottom) {
  left = newLeft;
  top = newTop;
  right = newRight;
  bottom = newBottom;
}

bool CScreen::Load() { return true; }

bool CScreen::Release() {
  ClearWidgets();
  return true;
}

void CScreen::Activate() {
  active = 1;
  // Bit 0x80 of the left button's state means held; the press count at activation marks which
  // press is not this screen's.
  ignoresEarlierPress = mouse && (mouse->buttonStates[0] & 0x80) != 0;
  if (mouse) earlierPress = mouse->leftPresses;
}

void CScreen::Deactivate() { active = 0; }

int32_t CScreen::AddButton(CButton *button) { return buttons.Add(button); }

int32_t CScreen::AddToggleButton(CToggleButton *button) { return toggleButtons.Add(button); }

int32_t CScreen::AddIndexBox(CIndexBox *box) { return indexBoxes.Add(box); }

int32_t CScreen::AddInputBox(CInputBox *box) { return inputBoxes.Add(box); }

void CScreen::DispatchWidgetInput() {
  if (!active) return;
  if (mouse) mouse->Update();
  // Widgets are hit-tested relative to the screen: a cursor at x 300 on a screen with left 100
  // tests x 200.
  int32_t x = (mouse ? mouse->x : 0) - left;
  int32_t y = (mouse ? mouse->y : 0) - top;
  bool held = mouse && (mouse->buttonStates[0] & 0x80) != 0;
  // Once the press count changes, a new press has begun, so the latch lifts for good.
  if (ignoresEarlierPress && mouse && mouse->leftPresses != earlierPress) ignoresEarlierPress = false;
  if (held && !ignoresEarlierPress) {
    for (auto &button : buttons)
      if (button->Contains(x, y)) button->Press(audio);
    for (auto &button : toggleButtons)
      if (button->Contains(x, y)) button->Toggle(audio);
    for (auto &box : indexBoxes)
      if (box->ContainsBox(x, y)) box->Click(audio, x, y);
    // Focus follows the click: every box under the cursor gains it, every other box loses it.
    UpdateInputBoxes(x, y, true);
  }
  UpdateInputBoxes(x, y, false);
}

void CScreen::UpdateInputBoxes(int32_t x, int32_t y, bool setFocus) {
  for (auto &box : inputBoxes) {
    if (setFocus) box->focused = box->Contains(x, y) ? 1 : 0;
    if (box->focused) box->HandleKeys(keyboard);
  }
}

void CScreen::DrawWidgets() {
  if (!active) return;
  for (auto &button : buttons)
    button->Draw(graphics, left, top);
  for (auto &button : toggleButtons)
    button->Draw(graphics, left, top);
  for (auto &box : indexBoxes)
    box->Draw(graphics, Font(), left, top);
  for (auto &box : inputBoxes)
    box->Draw(graphics, Font(), left, top);
}

void CScreen::ClearWidgets() {
  buttons.Clear();
  toggleButtons.Clear();
  indexBoxes.Clear();
  inputBoxes.Clear();
}
