// Writes what a headless window shows as a PNG file, for tests and the frames a developer looks at.
// The game itself writes no pictures, so this lives with the tests (and Cairo with it).
#pragma once

#include <string>

class CDirectGraphics8;

// The frame drawn so far (see CDirectGraphics8::ReadFrame) as a PNG at `pngFile`; false when the
// window cannot be read back (not headless) or the file cannot be written.
bool SaveFramePng(CDirectGraphics8 &graphics, const std::string &pngFile);
