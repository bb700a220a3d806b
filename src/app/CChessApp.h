// The application: opens the window, builds the main frame, and runs the event loop. Each turn of
// the loop first drains the system's events; a close request (the window's close button, Alt+F4,
// SIGINT, SIGTERM) runs the main frame's close handler and ends the loop. Otherwise the turn is one
// idle step: one CEngine::Frame, then one CScreenManager::Update; when the frame returned false (a
// screen ended the program) the close handler runs right after that update.
//
// Run paces its loop to the display (CFramePacer): frames are presented at the screen's retrace
// where the renderer can, and otherwise no faster than the display's refresh rate (a headless
// window has no display, and is not paced). Without the
// frame limit (SetFrameLimit(false), for measuring) frames run back to back, as fast as they come,
// and each is drawn in full, even one that is the same as the frame on the display.
//
// The loop can be driven a turn at a time (Step, or OnIdle alone), which is how the test harness
// runs the real engine and screens on a headless window; a turn never waits.
#pragma once

#include <memory>

class CMainFrame;
class CScreenFactory;
class CSettingsKeeper;

class CChessApp {
public:
  // The window's title, and what --version prints.
  static constexpr const char *kTitle = "Ravelmark 1.1";

  // Remembered: full screen or a window of the remembered size, as the player left the game (full
  // screen the first time). Windowed: a window for this run, whatever is remembered. Headless: no
  // window on any screen, but the remembered mode and size are still handed to it.
  enum class Display { Remembered, Windowed, Headless };

  explicit CChessApp(std::unique_ptr<CScreenFactory> screens);
  ~CChessApp();
  CChessApp(const CChessApp &) = delete;
  CChessApp &operator=(const CChessApp &) = delete;

  // On by default; set before InitInstance.
  void SetFrameLimit(bool on) { frameLimit = on; }

  // Reads the player's settings (the file at SettingsPath()), opens the window titled
  // "Ravelmark 1.1" with the game's icon and builds the main frame with them. False when the game
  // cannot run (no window or no display mode; the player has been told).
  bool InitInstance(Display display);
  // One idle step: a frame, then the screen manager's update. A frame that returns false posts a
  // close. Returns the frame's result.
  bool OnIdle();
  // One turn of the loop (see above). False once the program has closed.
  bool Step();
  // Asks for the close as the window's close button does; Step carries it out.
  void PostClose() { closePosted = true; }
  // Deletes the main frame (closing it first if needed); returns the process's exit status: 0 after
  // a normal close, 1 when the game could not start.
  int ExitInstance();

  // InitInstance, the paced loop until closed, ExitInstance.
  int Run(Display display);

  CMainFrame *MainFrame() const { return mainFrame.get(); }
  CSettingsKeeper *Settings() const { return settings.get(); }

private:
  std::unique_ptr<CScreenFactory> screens;   // handed to the main frame by InitInstance
  std::unique_ptr<CSettingsKeeper> settings; // outlives the main frame
  std::unique_ptr<CMainFrame> mainFrame;
  bool closePosted = false;
  bool started = false;
  bool frameLimit = true;
};
