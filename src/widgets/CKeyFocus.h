// The keyboard's way through a panel: a focus that visits the panel's controls ("stops") in the
// order they were added, drawn as a CFocusFrame. Each frame, after the mouse has had its turn,
// Update takes the navigation keys (CNavigationKeys):
//   - Tab moves to the next stop, Shift+Tab to the one before (both wrap round);
//   - on a button or a name box, the arrows move to the stop before (Up, Left) or after (Down,
//     Right); Enter or Space presses the button as a click would; Enter on a name box moves on,
//     and the box takes the typing while it has the focus;
//   - on a row of choices, Left and Right click the neighbour of the chosen one; Up and Down move
//     to the stop before or after; Enter moves on;
//   - on a list, Up and Down select the entry above or below; Left and Right move to the stop
//     before or after; Enter presses the list's button.
// No stop has the focus until the first navigation key, which puts it on the first stop (and, on a
// list, also does its work there: the list's selection shows already). A click of the mouse hides
// the focus again until the next key.
#pragma once

#include <cstdint>
#include <vector>

#include "widgets/CFocusFrame.h"
#include "widgets/CNavigationKeys.h"

class CButton;
class CDirectAudio8;
class CDirectGraphics8;
class CIndexBox;
class CInputBox;
class CKeyboard;
class CMouse;
class CToggleButton;

class CKeyFocus {
public:
  // The widgets are owned by the screen's lists; they must outlive the stops (Clear on Release).
  void AddButton(CButton *button);
  void AddInputBox(CInputBox *box);
  // A row of toggle buttons, one of which is the chosen one (shows pushed). Where none shows
  // pushed, `chosen` (1 for the first, 0 for none; may be null) says which one is.
  void AddChoiceRow(std::vector<CToggleButton *> row, const int32_t *chosen = nullptr);
  void AddList(CIndexBox *list, CButton *action);
  void Clear();

  // This frame's keys (see above). The mouse's button, when held, hides the focus.
  void Update(const CKeyboard *keyboard, const CMouse *mouse, CDirectAudio8 *audio);
  // The frame around the focused stop, relative to the screen's corner; nothing while hidden.
  void Draw(CDirectGraphics8 *graphics, int32_t originX, int32_t originY);

  // The stop that has the focus (in the order added), or -1 while none shows.
  int32_t Focused() const { return shown ? current : -1; }
  int32_t StopCount() const { return static_cast<int32_t>(stops.size()); }
  // The focused stop's rectangle, screen-local; false while none shows.
  bool FocusedRect(int32_t &left, int32_t &top, int32_t &right, int32_t &bottom) const;

private:
  enum class Kind { kButton, kInputBox, kChoiceRow, kList };
  struct SStop {
    Kind kind = Kind::kButton;
    CButton *button = nullptr; // the button, or the list's button
    CInputBox *box = nullptr;
    CIndexBox *list = nullptr;
    std::vector<CToggleButton *> row;
    const int32_t *chosen = nullptr;
  };

  void MoveTo(int32_t stop);
  void Step(int32_t delta, bool wrap);
  void Work(SStop &stop, uint32_t keys, CDirectAudio8 *audio);
  void ChooseNeighbour(SStop &stop, int32_t delta, CDirectAudio8 *audio);

  std::vector<SStop> stops;
  int32_t current = 0;
  bool shown = false;
  CNavigationKeys keys;
  CFocusFrame frame;
};
