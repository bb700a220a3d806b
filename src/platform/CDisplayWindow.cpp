/*
 * Puts the game's window and input on SDL: it opens either an on-screen window or a headless 800 x
 * 600 surface in memory, keeping the state each window owns in its SDisplayWindowImpl. PumpEvents
 * drains SDL's event queue, turning scan codes and mouse buttons into DirectInput's numbers and
 * scaling relative mouse motion into game pixels before handing them to the window's CInputSource.
 * The Post functions push made-up events into that same queue, so a test drives the path that real
 * input takes; they need SDL's event subsystem started by some window. The destructor gives back
 * the window, the surface and the subsystem this window started, and shuts SDL down when nothing
 * else still uses it.
 */
#include "platform/CDisplayWindow.h"

#include "platform/BitmapLoader.h"
#include "platform/CKeyboard.h"
#include "platform/DisplayWindowImpl.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Shared by every window; only failed opens write it, and a later success does not clear it.
std::string lastError;

// SDL's scan codes (USB usage ids) onto DirectInput's key codes (the PC keyboard's set-1 scan codes).
int DirectInputKeyCode(SDL_Scancode scancode) {
  // SDL's letters run A to Z in a row, so the offset indexes the table: SDL_SCANCODE_C reads
  // kLetterKeys[2].
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
    return CKeyboard::kLetterKeys[scancode - SDL_SCANCODE_A];
  // SDL orders the top row 1-9 then 0, as DirectInput does (2-10, then 11).
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0) return 0x02 + (scancode - SDL_SCANCODE_1);
  // F1 to F10 are in a row on both sides (F3 gives 0x3B + 2 = 0x3D); F11 and F12 are not next to
  // them, so the switch handles them.
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10) return 0x3B + (scancode - SDL_SCANCODE_F1);
  // Codes from 0x9C up are the extended keys, whose set-1 code has 0x80 added (keypad Enter is
  // 0x1C + 0x80). Any key not listed gives 0, which PumpEvents releases on every pump.
  switch (scancode) {
  case SDL_SCANCODE_ESCAPE:
    return 0x01;
  case SDL_SCANCODE_MINUS:
    return 0x0C;
  case SDL_SCANCODE_EQUALS:
    return 0x0D;
  case SDL_SCANCODE_BACKSPACE:
    return 0x0E;
  case SDL_SCANCODE_TAB:
    return 0x0F;
  case SDL_SCANCODE_LEFTBRACKET:
    return 0x1A;
  case SDL_SCANCODE_RIGHTBRACKET:
    return 0x1B;
  case SDL_SCANCODE_RETURN:
    return 0x1C;
  case SDL_SCANCODE_LCTRL:
    return 0x1D;
  case SDL_SCANCODE_SEMICOLON:
    return 0x27;
  case SDL_SCANCODE_APOSTROPHE:
    return 0x28;
  case SDL_SCANCODE_GRAVE:
    return 0x29;
  case SDL_SCANCODE_LSHIFT:
    return 0x2A;
  case SDL_SCANCODE_BACKSLASH:
    return 0x2B;
  // Shares 0x2B with backslash, so either key reads as the same DirectInput key.
  case SDL_SCANCODE_NONUSHASH:
    return 0x2B;
  case SDL_SCANCODE_COMMA:
    return 0x33;
  case SDL_SCANCODE_PERIOD:
    return 0x34;
  case SDL_SCANCODE_SLASH:
    return 0x35;
  case SDL_SCANCODE_RSHIFT:
    return 0x36;
  case SDL_SCANCODE_KP_MULTIPLY:
    return 0x37;
  case SDL_SCANCODE_LALT:
    return 0x38;
  case SDL_SCANCODE_SPACE:
    return 0x39;
  case SDL_SCANCODE_CAPSLOCK:
    return 0x3A;
  case SDL_SCANCODE_NUMLOCKCLEAR:
    return 0x45;
  case SDL_SCANCODE_SCROLLLOCK:
    return 0x46;
  case SDL_SCANCODE_KP_7:
    return 0x47;
  case SDL_SCANCODE_KP_8:
    return 0x48;
  case SDL_SCANCODE_KP_9:
    return 0x49;
  case SDL_SCANCODE_KP_MINUS:
    return 0x4A;
  case SDL_SCANCODE_KP_4:
    return 0x4B;
  case SDL_SCANCODE_KP_5:
    return 0x4C;
  case SDL_SCANCODE_KP_6:
    return 0x4D;
  case SDL_SCANCODE_KP_PLUS:
    return 0x4E;
  case SDL_SCANCODE_KP_1:
    return 0x4F;
  case SDL_SCANCODE_KP_2:
    return 0x50;
  case SDL_SCANCODE_KP_3:
    return 0x51;
  case SDL_SCANCODE_KP_0:
    return 0x52;
  case SDL_SCANCODE_KP_PERIOD:
    return 0x53;
  case SDL_SCANCODE_NONUSBACKSLASH:
    return 0x56;
  case SDL_SCANCODE_F11:
    return 0x57;
  case SDL_SCANCODE_F12:
    return 0x58;
  case SDL_SCANCODE_KP_ENTER:
    return 0x9C;
  case SDL_SCANCODE_RCTRL:
    return 0x9D;
  case SDL_SCANCODE_KP_DIVIDE:
    return 0xB5;
  case SDL_SCANCODE_PRINTSCREEN:
    return 0xB7;
  case SDL_SCANCODE_RALT:
    return 0xB8;
  case SDL_SCANCODE_PAUSE:
    return 0xC5;
  case SDL_SCANCODE_HOME:
    return 0xC7;
  case SDL_SCANCODE_UP:
    return 0xC8;
  case SDL_SCANCODE_PAGEUP:
    return 0xC9;
  case SDL_SCANCODE_LEFT:
    return 0xCB;
  case SDL_SCANCODE_RIGHT:
    return 0xCD;
  case SDL_SCANCODE_END:
    return 0xCF;
  case SDL_SCANCODE_DOWN:
    return 0xD0;
  case SDL_SCANCODE_PAGEDOWN:
    return 0xD1;
  case SDL_SCANCODE_INSERT:
    return 0xD2;
  case SDL_SCANCODE_DELETE:
    return 0xD3;
  case SDL_SCANCODE_LGUI:
    return 0xDB;
  case SDL_SCANCODE_RGUI:
    return 0xDC;
  case SDL_SCANCODE_APPLICATION:
    return 0xDD;
  default:
    return 0;
  }
}

// SDL numbers mouse buttons 1 left, 2 middle, 3 right, 4 and 5 the side buttons; DirectInput 0 left,
// 1 right, 2 middle, 3 and 4.
int DirectInputButton(Uint8 sdlButton) {
  // Buttons other than these five give -1.
  switch (sdlButton) {
  case SDL_BUTTON_LEFT:
    return 0;
  case SDL_BUTTON_RIGHT:
    return 1;
  case SDL_BUTTON_MIDDLE:
    return 2;
  case SDL_BUTTON_X1:
    return 3;
  case SDL_BUTTON_X2:
    return 4;
  default:
    return -1;
  }
}

// Turns DirectInput's numbers back into SDL's for PostMouseButton. SDL numbers its buttons from 1,
// so 0 can only mean an unknown button, and the caller refuses to post it.
Uint8 SdlButton(int button) {
  switch (button) {
  case 0:
    return SDL_BUTTON_LEFT;
  case 1:
    return SDL_BUTTON_RIGHT;
  case 2:
    return SDL_BUTTON_MIDDLE;
  case 3:
    return SDL_BUTTON_X1;
  case 4:
    return SDL_BUTTON_X2;
  default:
    return 0;
  }
}

// A program without a window must still be stoppable with Ctrl+C, so SDL is kept from taking over
// SIGINT and SIGTERM while it starts its event queue for one.
bool InitEventsWithoutSignalHandlers() {
  // The old value is copied so it outlives the hint that is set over it.
  const char *old = SDL_GetHint(SDL_HINT_NO_SIGNAL_HANDLERS);
  std::string saved = old ? old : "";
  bool hadHint = old != nullptr;
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  bool ok = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
  // Puts the hint back as it was, so only this start of the event subsystem sees it.
  if (hadHint) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, saved.c_str());
  } else {
    SDL_ResetHint(SDL_HINT_NO_SIGNAL_HANDLERS);
  }
  return ok;
}

bool PushEvent(SDL_Event &event) {
  // Nothing can be queued before some subsystem has started SDL's events. SDL_PushEvent gives 1
  // when posted, 0 when a filter drops the event and a negative number on error, so only 1 counts.
  if (!SDL_WasInit(SDL_INIT_EVENTS)) return false;
  return SDL_PushEvent(&event) == 1;
}

bool PostWindowEvent(Uint8 windowEvent, int data1 = 0, int data2 = 0) {
  SDL_Event event;
  SDL_zero(event);
  event.type = SDL_WINDOWEVENT;
  event.window.event = windowEvent;
  event.window.data1 = data1;
  event.window.data2 = data2;
  return PushEvent(event);
}

void SetPointerArea(SDisplayWindowImpl &impl, int width, int height) {
  // An unchanged size keeps the carried fractions. A new size clears them because they were
  // remainders of the old denominator.
  if (width == impl.sizeWidth && height == impl.sizeHeight) return;
  impl.sizeWidth = width;
  impl.sizeHeight = height;
  impl.carryX = impl.carryY = 0; // kept in parts of the old scale
}

int ClampToInt(int64_t value) {
  // Keeps a very large scaled movement within int rather than letting it wrap.
  return static_cast<int>(std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, value)));
}

// One axis of the movement in game pixels: `counts` window pixels times `numerator` / `denominator`,
// the remainder carried in `carry`.
int ScaleAxis(int counts, int64_t numerator, int64_t denominator, int64_t &carry) {
  // Example, a 1600 x 1200 window (800 / 1600): 3 counts give a total of 2400, so it returns 1 and
  // carries 800. The next single count makes 1600, which returns 1 and carries 0. Since %
  // truncates toward zero, -3 counts return -1 and carry -800, so moves in both directions are
  // handled alike.
  int64_t total = carry + static_cast<int64_t>(counts) * numerator;
  carry = total % denominator;
  return ClampToInt(total / denominator);
}

// Movement over the window, in pixels of the 800 x 600 picture shown in it. The picture is scaled
// by the smaller of the two ratios (the other side gets the bars), so one window pixel is
// 800 / width or 600 / height of a game pixel.
void ScaledMotion(SDisplayWindowImpl &impl, int dx, int dy, int &gameDx, int &gameDy) {
  int64_t width = impl.sizeWidth, height = impl.sizeHeight;
  // Before a size is known, the motion passes through unscaled.
  if (width <= 0 || height <= 0) {
    gameDx = dx;
    gameDy = dy;
    return;
  }
  // width * 600 <= height * 800 holds when width is the side that limits the picture. For 1000 x
  // 1000 this is 600000 <= 800000, so both axes scale by 800 / 1000 and a 10-pixel move becomes 8.
  bool widthBound = width * CDisplayWindow::kHeight <= height * CDisplayWindow::kWidth;
  int64_t numerator = widthBound ? CDisplayWindow::kWidth : CDisplayWindow::kHeight;
  int64_t denominator = widthBound ? width : height;
  gameDx = ScaleAxis(dx, numerator, denominator, impl.carryX);
  gameDy = ScaleAxis(dy, numerator, denominator, impl.carryY);
}

bool IsEnterKey(SDL_Scancode scancode) {
  return scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER;
}

} // namespace

// Private: windows come only from the Open functions, which fill in impl.
CDisplayWindow::CDisplayWindow() : impl(new SDisplayWindowImpl) {}

CDisplayWindow::~CDisplayWindow() {
  // Relative mode is switched off before the window goes, so the system's cursor comes back.
  if (impl->window) {
    SDL_SetRelativeMouseMode(SDL_FALSE);
    SDL_DestroyWindow(impl->window);
  }
  if (impl->surface) SDL_FreeSurface(impl->surface);
  // subsystems holds what this window itself started (video, events or none). SDL counts starts
  // and quits, so this quits only its own share.
  if (impl->subsystems) SDL_QuitSubSystem(impl->subsystems);
  // The last of SDL's users frees what SDL keeps for the whole process (hints, the event queue).
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

const std::string &CDisplayWindow::LastError() { return lastError; }

CDisplayWindow *CDisplayWindow::OpenFullScreen(const char *title, int width, int height) {
  return OpenOnScreen(title, true, width, height);
}

CDisplayWindow *CDisplayWindow::OpenWindowed(const char *title, int width, int height) {
  return OpenOnScreen(title, false, width, height);
}

CDisplayWindow *CDisplayWindow::OpenOnScreen(const char *title, bool fullScreen, int windowWidth,
                                             int windowHeight) {
  // Video must start before any object is made, so a failure leaves nothing to clean up.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    lastError = std::string("no video: ") + SDL_GetError();
    return nullptr;
  }
  CDisplayWindow *display = new CDisplayWindow;
  display->impl->subsystems = SDL_INIT_VIDEO;
  display->impl->fullScreen = fullScreen;
  // The mouse's movement is scaled here, for the game's own cursor (see PumpEvents); the renderer
  // must not scale it a second time.
  SDL_SetHint(SDL_HINT_MOUSE_RELATIVE_SCALING, "0");
  // Resizable in both modes, so the window can still be resized after Alt+Enter leaves full
  // screen.
  Uint32 flags = SDL_WINDOW_RESIZABLE | (fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  // A remembered size from a larger screen is cut to this one's.
  windowWidth = std::max(windowWidth, kWidth / 4);
  // The requested size is raised to at least a quarter of 800 x 600, then cut to the usable
  // screen, never below that quarter. A request of 1920 x 1080 on a usable 1366 x 728 becomes 1366
  // x 728, and 100 x 100 becomes 200 x 150.
  windowHeight = std::max(windowHeight, kHeight / 4);
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    windowWidth = std::min(windowWidth, std::max(usable.w, kWidth / 4));
    windowHeight = std::min(windowHeight, std::max(usable.h, kHeight / 4));
  }
  // Recorded even when the window opens full screen, so a later switch to a window has a size to
  // use.
  display->impl->windowedWidth = windowWidth;
  display->impl->windowedHeight = windowHeight;
  display->impl->window = SDL_CreateWindow(title ? title : "", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                           windowWidth, windowHeight, flags);
  if (!display->impl->window) {
    lastError = std::string("no window: ") + SDL_GetError();
    delete display;
    return nullptr;
  }
  // Made smaller than this, the picture would be too small to play on.
  SDL_SetWindowMinimumSize(display->impl->window, kWidth / 4, kHeight / 4);
  // Reads the real size, which is the desktop's when full screen, and keeps 800 x 600 if SDL
  // reports nothing. Mouse scaling is set from it.
  int width = kWidth, height = kHeight;
  SDL_GetWindowSize(display->impl->window, &width, &height);
  SetPointerArea(*display->impl, width, height);
  // The mouse is read as relative movement and the game draws its own cursor, as a game that owns the
  // mouse while it is in front.
  SDL_SetRelativeMouseMode(SDL_TRUE);
  return display;
}

CDisplayWindow *CDisplayWindow::OpenHeadless(int width, int height) {
  // A headless window needs no video. If the event subsystem fails to start, subsystems stays 0:
  // PumpEvents then polls nothing, and posting fails unless something else started SDL's events.
  CDisplayWindow *display = new CDisplayWindow;
  display->impl->headless = true;
  display->impl->windowedWidth = width;
  display->impl->windowedHeight = height;
  if (InitEventsWithoutSignalHandlers()) display->impl->subsystems = SDL_INIT_EVENTS;
  // Always 800 x 600, whatever width and height were given; those are only kept as the windowed
  // size.
  display->impl->surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
  if (!display->impl->surface) {
    lastError = std::string("no frame surface: ") + SDL_GetError();
    delete display;
    return nullptr;
  }
  // Starts black, so reading back before anything is drawn gives 0.
  SDL_FillRect(display->impl->surface, nullptr, 0);
  return display;
}

bool CDisplayWindow::IsHeadless() const { return impl->headless; }

bool CDisplayWindow::IsFullScreen() const { return impl->fullScreen; }

void CDisplayWindow::WindowedSize(int &width, int &height) const {
  width = impl->windowedWidth;
  height = impl->windowedHeight;
}

bool CDisplayWindow::SetFullScreen(bool toFullScreen) {
  // Asking for the current state succeeds and changes nothing.
  if (toFullScreen == impl->fullScreen) return true;
  if (impl->headless) {
    impl->fullScreen = toFullScreen;
    return true;
  }
  // On-screen but without a window, nothing can be switched.
  if (!impl->window) return false;
  // The desktop's own mode: nothing is reset, so every texture stays as it is.
  if (SDL_SetWindowFullscreen(impl->window, toFullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    return false;
  impl->fullScreen = toFullScreen;
  // A switch counts as a window change, and the new size gives the mouse a new scale.
  ++impl->windowChanges;
  int width = kWidth, height = kHeight;
  SDL_GetWindowSize(impl->window, &width, &height);
  SetPointerArea(*impl, width, height);
  return true;
}

bool CDisplayWindow::ToggleFullScreen() { return SetFullScreen(!impl->fullScreen); }

void CDisplayWindow::SetRetraceWaitAllowed(bool allowed) {
  // Turning the wait off also sets the render hint; turning it back on leaves the hint as it is.
  impl->retraceWaitAllowed = allowed;
  // The software renderer's frames reach the window through a renderer of SDL's own, which takes
  // its retrace wait from this hint.
  if (!allowed) SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
}

int CDisplayWindow::RefreshRate() const {
  // Headless windows and failed lookups give 0. SDL reports 0 when the rate is unknown, and max
  // keeps the result from going negative.
  if (!impl->window) return 0;
  int index = SDL_GetWindowDisplayIndex(impl->window);
  SDL_DisplayMode mode;
  if (index < 0 || SDL_GetCurrentDisplayMode(index, &mode) != 0) return 0;
  return std::max(0, mode.refresh_rate);
}

bool CDisplayWindow::SetIcon(const char *bmpFile) {
  if (!impl->window || !bmpFile) return false;
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  // The surface made next uses the pixels in place, so they stay alive until it is freed below.
  if (!LoadTexturePixels(bmpFile, 0, 0, pixels, width, height)) return false;
  SDL_Surface *icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4,
                                                         SDL_PIXELFORMAT_ARGB8888);
  if (!icon) return false;
  SDL_SetWindowIcon(impl->window, icon);
  SDL_FreeSurface(icon);
  return true;
}

bool CDisplayWindow::PumpEvents() {
  bool closeRequested = false;
  // Without a started subsystem there is nothing to poll, but the release of key 0 and the Commit
  // still run, so the input's frame still moves on.
  if (impl->subsystems) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      switch (event.type) {
      case SDL_QUIT:
        closeRequested = true;
        break;
      case SDL_WINDOWEVENT:
        // Every window event counts as a change, not just a resize.
        ++impl->windowChanges;
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested = true;
        // Keys held when focus goes would never see their release, so everything is let go at
        // once.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.ReleaseAll();
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          SetPointerArea(*impl, event.window.data1, event.window.data2);
          // A size reported while full screen is the screen's, so it must not replace the
          // remembered window size.
          if (!impl->fullScreen) {
            impl->windowedWidth = event.window.data1;
            impl->windowedHeight = event.window.data2;
          }
        }
        break;
      case SDL_KEYDOWN:
        // Alt+Enter is the window's, not the game's.
        if (IsEnterKey(event.key.keysym.scancode) && (event.key.keysym.mod & KMOD_ALT)) {
          // Repeats are ignored, so holding Alt+Enter switches only once; the game's input never
          // sees this Enter.
          if (!event.key.repeat) ToggleFullScreen();
          break;
        }
        // Alt+F4 asks to close but still passes F4 on to the input.
        if (event.key.keysym.scancode == SDL_SCANCODE_F4 && (event.key.keysym.mod & KMOD_ALT))
          closeRequested = true;
        // Repeats are dropped so a held key counts as one press; releases always pass through.
        if (!event.key.repeat) input.KeyDown(DirectInputKeyCode(event.key.keysym.scancode));
        break;
      case SDL_KEYUP:
        input.KeyUp(DirectInputKeyCode(event.key.keysym.scancode));
        break;
      case SDL_MOUSEMOTION: {
        int dx = 0, dy = 0;
        ScaledMotion(*impl, event.motion.xrel, event.motion.yrel, dx, dy);
        input.MouseMotion(dx, dy);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
        input.ButtonDown(DirectInputButton(event.button.button));
        break;
      case SDL_MOUSEBUTTONUP:
        input.ButtonUp(DirectInputButton(event.button.button));
        break;
      case SDL_MOUSEWHEEL: {
        // DirectInput counts the wheel in steps of 120.
        int steps = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        input.MouseMotion(0, 0, steps * 120);
        break;
      }
      default:
        break;
      }
    }
  }
  // Key code 0 collects keys that have no DirectInput code; nothing reads it.
  input.KeyUp(0);
  // Comes after every event of this pump, so the new frame sees all of them together.
  input.Commit();
  return closeRequested;
}

bool CDisplayWindow::PostKeyEvent(const char *keyName, bool down, bool altHeld) {
  if (!keyName) return false;
  SDL_Scancode scancode = SDL_GetScancodeFromName(keyName);
  if (scancode == SDL_SCANCODE_UNKNOWN) return false;
  SDL_Event event;
  SDL_zero(event);
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = scancode;
  event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
  // Left Alt satisfies PumpEvents' KMOD_ALT test. SDL_zero leaves repeat at 0, so a posted press
  // is never taken for a repeat.
  event.key.keysym.mod = altHeld ? KMOD_LALT : KMOD_NONE;
  return PushEvent(event);
}

bool CDisplayWindow::PostMouseMotion(int dx, int dy) {
  SDL_Event event;
  SDL_zero(event);
  event.type = SDL_MOUSEMOTION;
  // Given in window pixels, it is scaled by PumpEvents like real motion.
  event.motion.xrel = dx;
  event.motion.yrel = dy;
  return PushEvent(event);
}

bool CDisplayWindow::PostMouseButton(int button, bool down) {
  Uint8 sdlButton = SdlButton(button);
  if (!sdlButton) return false;
  SDL_Event event;
  SDL_zero(event);
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.button = sdlButton;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = 1;
  return PushEvent(event);
}

bool CDisplayWindow::PostCloseRequest() { return PostWindowEvent(SDL_WINDOWEVENT_CLOSE); }

bool CDisplayWindow::PostFocusLost() { return PostWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST); }

bool CDisplayWindow::PostWindowResized(int width, int height) {
  // Sizes below 1 x 1 are refused before anything is posted.
  if (width < 1 || height < 1) return false;
  return PostWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, width, height);
}

// Standard error comes first, so the text is kept even where no box can be shown; a null text or
// caption becomes empty.
void ShowMessageBox(const char *text, const char *caption) {
  std::fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption ? caption : "", text ? text : "", nullptr);
}
