// The keyboard's way over a row of screen buttons that the mouse also clicks (the match's Take Back,
// Hint, Save and Leave): Tab moves a focus frame to the next stop, Shift+Tab to the one before
// (both wrap round), skipping stops that are not available just now; Enter or Space presses the
// focused stop exactly as a click would. The first Tab shows the focus on the first available stop.
// A click of the mouse hides the focus, and so does Hide (the match hides it when the board's
// cursor takes the arrows). A focused stop that stops being available hides the focus.
//
// A stop is a button (CButton, pressed as a click presses it), a toggle button (flipped as a click
// flips it), a name box (which takes the typing while it has the focus; Enter moves on) or a
// rectangle with a press of its own (a callback, for buttons that some other part draws and reads).
// Each may have an `available` predicate; without one a stop is always available.
//
// The frame is the panels' focus frame in white, so it is never taken for the board's marks (none
// is a rectangle) nor for the panels' yellow.
#pragma once

#include "widgets/CFocusFrame.h"
#include "widgets/CNavigationKeys.h"

#include <cstdint>
#include <functional>
#include <vector>

class CButton;
class CDirectAudio8;
class CDirectGraphics8;
class CInputBox;
class CKeyboard;
class CMouse;
class CToggleButton;

class CButtonFocus {
public:
  using Available = std::function<bool()>;
  using Press = std::function<void()>;

  // The widgets are owned elsewhere and must outlive the stops (Clear before they go); the frame goes
  // round the rectangle each has when it is added. A null widget adds no stop. Stops are visited in
  // the order added.
  void AddButton(CButton *button, Available available = nullptr);
  void AddToggleButton(CToggleButton *button, Available available = nullptr);
  void AddInputBox(CInputBox *box, Available available = nullptr);
  // A stop drawn and read by someone else: its rectangle on the display and what a press does.
  void AddStop(int32_t left, int32_t top, int32_t right, int32_t bottom, Press press,
               Available available = nullptr);
  void Clear();

  // This frame's keys (see above). Returns the navigation keys (CNavigationKeys bits) that went down
  // in this frame and that the focus used: Tab always, Enter and Space while it showed.
  uint32_t Update(const CKeyboard *keyboard, const CMouse *mouse, CDirectAudio8 *audio);
  // The frame around the focused stop; nothing while hidden.
  void Draw(CDirectGraphics8 *graphics);

  // Hides the focus (a name box it was on lets the typing go).
  void Hide();
  bool Shown() const { return shown; }
  // The focused stop (in the order added), or -1 while none shows.
  int32_t Focused() const { return shown ? current : -1; }
  int32_t StopCount() const { return static_cast<int32_t>(stops.size()); }
  bool FocusedRect(int32_t &left, int32_t &top, int32_t &right, int32_t &bottom) const;

  // The frame's light colour (CFocusFrame's shape: dark, light, light, dark from the outside in).
  static constexpr uint32_t kLight = 0xFFFFFF;

private:
  enum class Kind { kButton, kToggle, kInputBox, kCallback };
  struct SStop {
    Kind kind = Kind::kButton;
    CButton *button = nullptr;
    CToggleButton *toggle = nullptr;
    CInputBox *box = nullptr;
    int32_t left = 0, top = 0, right = 0, bottom = 0; // where the frame goes
    Press press;
    Available available;
  };

  void Add(SStop stop, Kind kind, Available available);
  bool IsAvailable(const SStop &stop) const { return !stop.available || stop.available(); }
  // The next available stop from `from` in steps of `delta` (wrapping), or -1 when none is.
  int32_t NextAvailable(int32_t from, int32_t delta) const;
  void MoveTo(int32_t stop);
  void PressStop(SStop &stop, CDirectAudio8 *audio);

  std::vector<SStop> stops;
  int32_t current = 0;
  bool shown = false;
  CNavigationKeys keys;
  CFocusFrame frame{kLight};
};
