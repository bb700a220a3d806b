// The system side of CDisplayWindow, shared by the platform's classes only.
#pragma once

#include <SDL.h>

struct SDisplayWindowImpl {
  bool headless = false;
  bool fullScreen = false;
  SDL_Window *window = nullptr;   // null when headless
  SDL_Surface *surface = nullptr; // the headless frame, RGB888; null on screen
  Uint32 subsystems = 0;          // what this window initialised, and quits again
  bool retraceWaitAllowed = true; // a renderer made for it may present at the screen's retrace
  // Events that may have spoiled or resized the picture on the window (uncovered, resized, switched
  // to or from full screen): the next frame is drawn in full.
  uint32_t windowChanges = 0;

  // The window's size in the units of the mouse's movement, and the movement not yet passed on
  // (in 1/`pointerDivisor` of a game pixel).
  int sizeWidth = 800, sizeHeight = 600;
  // The window's own size while it is not full screen.
  int windowedWidth = 800, windowedHeight = 600;
  int64_t carryX = 0, carryY = 0;
};
