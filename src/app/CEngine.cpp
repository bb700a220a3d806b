/*
 * Builds the platform objects in the constructor, lends them to screens through Register, and
 * drives them each frame through Frame and DrawFps. Screens are held in a fixed array whose null
 * entries are free slots, and Frame rescans it by layer on every pass. The settings keeper is
 * attached and detached only through UseSettings, so the destructor detaches it before any device
 * is deleted.
 */
#include "app/CEngine.h"

#include "app/ArtManifest.h"
#include "app/ArtSprite.h"
#include "app/CScreen.h"
#include "app/CSettingsKeeper.h"
#include "app/StartupMessage.h"
#include "platform/CDirectAudio8.h"
#include "platform/CDirectGraphics8.h"
#include "platform/CDirectInput8.h"
#include "platform/CFont.h"
#include "platform/CKeyboard.h"
#include "platform/CMouse.h"
#include "platform/CSprite.h"
#include "platform/Clock.h"

#include <cstdio>

namespace {
constexpr int kAudioChannels = 64;
constexpr int kFontHeight = 24;
} // namespace

CEngine::CEngine(CDisplayWindow *displayWindow, void *moduleInstance, int width, int height, int format) {
  graphics = new CDirectGraphics8(displayWindow);
  bool obtained = false;
  // Presented at the screen's retrace where the renderer can: no frame is drawn that the screen
  // would not show.
  for (int tried : {D3DFMT_A8R8G8B8, format, D3DFMT_X1R5G5B5}) {
    // Each format is tried in turn and the first one the device accepts wins; a `format` equal to
    // one of the two fixed ones is simply tried twice.
    if (graphics->CreateFullScreenDisplayMode(true, static_cast<unsigned>(width),
                                              static_cast<unsigned>(height), tried)) {
      obtained = true;
      break;
    }
  }
  // The rest is still built without a display mode; HasDisplay then reports false.
  if (!obtained) ShowStartupMessage("Your video card is not compadible", "ERROR");

  audio = new CDirectAudio8(displayWindow, kAudioChannels);
  input = new CDirectInput8(displayWindow, moduleInstance);
  mouse = input->CreateMouse(width, height);
  keyboard = input->CreateKeyboard();
  font = new CFont(graphics, kFontHeight);
  instance = moduleInstance;
  window = displayWindow;
  cursorVisible = 1;
  cursor = CreateArtSprite(graphics, art::kCursor);
  showFps = 0;
}

CEngine::~CEngine() {
  UseSettings(nullptr);
  delete font;
  font = nullptr;
  delete cursor;
  cursor = nullptr;
  delete graphics;
  graphics = nullptr;
  delete audio;
  audio = nullptr;
  delete keyboard;
  keyboard = nullptr;
  delete mouse;
  mouse = nullptr;
  delete input;
  input = nullptr;
}

void CEngine::UseSettings(CSettingsKeeper *keeper) {
  // Switching keepers detaches the old one first, so only one keeper is attached at a time;
  // passing the attached keeper again detaches and reattaches it.
  if (settings) settings->Detach();
  settings = keeper;
  if (settings) settings->Attach(this);
}

bool CEngine::HasDisplay() const { return graphics && graphics->HasDevice(); }

bool CEngine::Frame() {
  graphics->BeginFrame();
  graphics->ClearScreen(0, 0, 0, 255);
  if (mouse) mouse->Update();
  if (keyboard) keyboard->Read();
  if (settings) settings->Poll();

  for (int layer = kTopLayer; layer >= 0; --layer) {
    for (int slot = 0; slot < kMaxScreens; ++slot) {
      // Read afresh each time: a screen's Update may register or unregister others.
      CScreen *screen = screens[slot];
      if (!screen || screen->layer != layer || !screen->active) continue;
      if (!screen->Update()) {
        Sleep(kQuitWaitMs);
        graphics->EndFrame();
        return false;
      }
    }
  }

  DrawFps();
  if (cursorVisible && cursor) {
    cursor->MoveTo(static_cast<float>(mouse ? mouse->x : 0), static_cast<float>(mouse ? mouse->y : 0));
    graphics->DrawSprite(cursor);
  }
  graphics->EndFrame();
  return true;
}

void CEngine::DrawFps() {
  uint32_t now = GetTickCount();
  if (!fpsStarted) {
    fpsStarted = true;
    // Example: a first frame at tick 5000 starts the clock at 3999, so seconds is already 1; 120
    // frames by tick 6000 give (6000 - 3999) / 1000 = 2 seconds and a rate of 60.
    fpsStartTick = now - 1001;
  }
  if (keyboard && keyboard->IsKeyDown(CKeyboard::kF1)) showFps = showFps ? 0 : 1;
  // Counted whether or not the text shows, so the rate stays an average since the first frame.
  ++frameCount;
  if (!showFps) return;

  uint32_t seconds = (now - fpsStartTick) / 1000;
  // The head start keeps this at 1 or more, until the 32-bit clock wraps.
  uint32_t rate = seconds ? frameCount / seconds : frameCount;
  char text[32];
  std::snprintf(text, sizeof(text), "FPS: %d", static_cast<int>(rate));
  fpsText = text;
  if (!font) return;
  RECT rect{0, 0, 200, 50};
  font->DrawTextA(text, -1, &rect, 0, D3DCOLOR_ARGB(255, 255, 255, 255));
}

bool CEngine::Register(CScreen *screen) {
  if (!screen) return false;
  // A pointer to the engine's own font field: a screen sees whichever font the engine holds when
  // it draws.
  screen->graphics = graphics;
  screen->audio = audio;
  screen->keyboard = keyboard;
  screen->mouse = mouse;
  screen->font = &font;
  // Checked before taking a slot, so a repeated call neither takes a second slot nor counts the
  // screen twice.
  for (CScreen *held : screens)
    if (held == screen) return true;
  for (CScreen *&slot : screens) {
    if (!slot) {
      slot = screen;
      ++screenCount;
      return true;
    }
  }
  return false;
}

bool CEngine::Unregister(CScreen *screen) {
  if (!screen) return false;
  for (CScreen *&slot : screens) {
    if (slot == screen) {
      slot = nullptr;
      --screenCount;
      return true;
    }
  }
  return false;
}
