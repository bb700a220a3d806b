// The game's window: the one place the game's pictures go to and its keyboard and mouse come from.
// It comes in three kinds:
//   - full screen on the desktop, with an 800 x 600 logical display that is scaled to the screen and
//     letterboxed;
//   - a window, 800 x 600 at first, that the player may resize or maximise; the 800 x 600 picture is
//     scaled to fit it with bars at the sides;
//   - headless: no video driver at all, the pictures go into an 800 x 600 RGB888 surface in memory
//     that tests and tools read back. Nothing else in the game knows the difference.
// The graphics device (CDirectGraphics8) draws onto it; CDirectInput8's keyboard and mouse read the
// input it gathers. PumpEvents, once at the start of every frame, drains the system's events into
// that input and says whether the player asked to close the game. Alt+Enter switches between full
// screen and a window there too, at any moment, keeping everything drawn and loaded.
//
// The mouse is read as relative movement and the game draws its own cursor, so for that cursor to
// stay under the player's hand the movement is counted in the game's 800 x 600 pixels: a window
// shown at twice that size halves it (fractions carried to the next movement, never lost). The
// window must outlive the graphics device and the input system made for it.
#pragma once

#include "platform/CInputSource.h"

#include <memory>
#include <string>

struct SDisplayWindowImpl;

class CDisplayWindow {
public:
  static constexpr int kWidth = 800;
  static constexpr int kHeight = 600;

  // Each returns null when the window cannot be had; LastError() then says why. `width` x `height`
  // is the window's size when it is a window (kept within the screen), also for one that opens full
  // screen and is switched to a window later. A headless window keeps the size and the full-screen
  // choice it is given, with nothing to show them on: its frame is always 800 x 600.
  static CDisplayWindow *OpenFullScreen(const char *title, int width = kWidth, int height = kHeight);
  static CDisplayWindow *OpenWindowed(const char *title, int width = kWidth, int height = kHeight);
  static CDisplayWindow *OpenHeadless(int width = kWidth, int height = kHeight);
  static const std::string &LastError();

  ~CDisplayWindow();
  CDisplayWindow(const CDisplayWindow &) = delete;
  CDisplayWindow &operator=(const CDisplayWindow &) = delete;

  bool IsHeadless() const;
  bool IsFullScreen() const;
  // The window's size when it is not full screen: as opened, then as the player last resized it
  // while it was a window (a size reported while full screen is the screen's, not the window's).
  void WindowedSize(int &width, int &height) const;

  // Full screen or a window, keeping everything drawn and loaded. False when the system refused;
  // a headless window only records the choice.
  bool SetFullScreen(bool fullScreen);
  // Full screen to window or back (Alt+Enter does it too). False when it did not happen.
  bool ToggleFullScreen();
  // Whether a renderer made for this window later may wait for the screen's retrace when it
  // presents (allowed by default; turned off to measure how fast frames can be drawn).
  void SetRetraceWaitAllowed(bool allowed);
  // The display's refresh rate in frames a second; 0 when unknown (headless, or the system won't say).
  int RefreshRate() const;
  // Gives the window the picture in this BMP file as its icon (opaque pure black is transparent).
  // False when the file cannot be read or there is no window to give it to.
  bool SetIcon(const char *bmpFile);

  // Drains every waiting system event: key presses and releases, relative mouse movement, buttons
  // and the wheel go into Input(); then starts the input's new frame (CInputSource::Commit).
  // Returns true when the player asked to close the game: the window's close button, Alt+F4, or a
  // quit request from the system (SIGINT, SIGTERM, logging out).
  bool PumpEvents();

  CInputSource &Input() { return input; }

  // Puts events into the system's queue exactly as the keyboard, the mouse and the window manager
  // would, for PumpEvents to find: a way to drive the real event path from a test. `keyName` is the
  // key's name as the system knows it ("Escape", "A", "1", "Left Shift", "F1", "Backspace"...).
  // Each returns false when the event could not be posted (an unknown key name, for one).
  static bool PostKeyEvent(const char *keyName, bool down, bool altHeld = false);
  static bool PostMouseMotion(int dx, int dy);
  static bool PostMouseButton(int button, bool down);   // 0 left, 1 right, 2 middle
  static bool PostCloseRequest();                       // as the window's close button does
  static bool PostFocusLost();                          // as switching to another program does
  static bool PostWindowResized(int width, int height); // as the player resizing the window does

  // For the platform's own classes.
  SDisplayWindowImpl *Impl() { return impl.get(); }

private:
  CDisplayWindow();
  static CDisplayWindow *OpenOnScreen(const char *title, bool fullScreen, int width, int height);

  std::unique_ptr<SDisplayWindowImpl> impl;
  CInputSource input;
};

// The program's one message box, for a failure at start-up when nothing can be drawn: a simple
// modal box with an OK button. The text is also written to standard error, which is all that
// happens where no box can be shown (no display at all).
void ShowMessageBox(const char *text, const char *caption);
