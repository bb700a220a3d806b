#include "app/CChessApp.h"

#include "app/ArtManifest.h"
#include "app/CEngine.h"
#include "app/CFramePacer.h"
#include "app/CMainFrame.h"
#include "app/CScreenFactory.h"
#include "app/CScreenManager.h"
#include "app/CSettingsKeeper.h"
#include "app/StartupMessage.h"
#include "platform/CDirectGraphics8.h"
#include "platform/CDisplayWindow.h"
#include "platform/WritableFolder.h"

#include <cstdio>

CChessApp::CChessApp(std::unique_ptr<CScreenFactory> screenSet) : screens(std::move(screenSet)) {}

CChessApp::~CChessApp() { ExitInstance(); }

bool CChessApp::InitInstance(Display display) {
  if (!settings) settings = std::make_unique<CSettingsKeeper>(SettingsPath());
  const CSettings &remembered = settings->Values();
  const int width = remembered.windowWidth, height = remembered.windowHeight;
  CDisplayWindow *window = nullptr;
  switch (display) {
  case Display::Remembered:
    window = remembered.fullScreen ? CDisplayWindow::OpenFullScreen(kTitle, width, height)
                                   : CDisplayWindow::OpenWindowed(kTitle, width, height);
    break;
  case Display::Windowed:
    window = CDisplayWindow::OpenWindowed(kTitle, width, height);
    break;
  case Display::Headless:
    window = CDisplayWindow::OpenHeadless(width, height);
    if (window) window->SetFullScreen(remembered.fullScreen);
    break;
  }
  if (!window) std::fprintf(stderr, "Ravelmark: %s\n", CDisplayWindow::LastError().c_str());
  if (window && !frameLimit) window->SetRetraceWaitAllowed(false);
  if (window && !window->IsHeadless() && !window->SetIcon(art::kIcon.path))
    std::fprintf(stderr, "Ravelmark: no window icon (%s)\n", art::kIcon.path);
  // Without a window the engine finds no display mode and tells the player so.
  mainFrame = std::make_unique<CMainFrame>(std::unique_ptr<CDisplayWindow>(window), std::move(screens),
                                           settings.get());
  started = mainFrame->IsRunning();
  // Measuring draws every frame, even one that is the same as the frame on the display.
  if (started && !frameLimit) mainFrame->Engine()->graphics->SetSkipsUnchangedFrames(false);
  closePosted = false;
  return started;
}

bool CChessApp::OnIdle() {
  if (!mainFrame || !mainFrame->IsRunning()) return false;
  bool running = mainFrame->Engine()->Frame();
  if (!running) PostClose();
  mainFrame->Manager()->Update();
  return running;
}

bool CChessApp::Step() {
  if (!mainFrame || !mainFrame->IsRunning()) return false;
  if (mainFrame->Window()->PumpEvents()) closePosted = true;
  if (!closePosted) OnIdle();
  // A close posted by the frame is carried out before anything else runs.
  if (closePosted) {
    mainFrame->OnClose();
    return false;
  }
  return true;
}

int CChessApp::ExitInstance() {
  int status = started ? 0 : 1;
  mainFrame.reset();
  return status;
}

int CChessApp::Run(Display display) {
  if (InitInstance(display)) {
    CFramePacer pacer;
    // A headless window shows nothing, so there is no display to keep pace with.
    const bool paced = frameLimit && !mainFrame->Window()->IsHeadless();
    while (Step()) {
      if (!paced) continue;
      // Read every turn: the window may have moved to another screen.
      pacer.SetRefreshRate(mainFrame->Window()->RefreshRate());
      pacer.Wait(mainFrame->Engine()->graphics->PresentWaitsForRetrace());
    }
  }
  return ExitInstance();
}
