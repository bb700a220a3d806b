// The short intro shown once per run, before the main menu first shows itself. It is not a screen:
// the main menu owns it, clears the frame to black and calls Draw once a frame until it ends it.
//
//   0 - 1500 ms     the Xing picture in the middle of the display, at full strength
//   1500 - 2500 ms  it fades: alpha down by 10 per step, steps more than 25 ms apart and at most one
//                   a frame; once the running value is 0 or below it stays at alpha 10
//   from 2500 ms    the studio logo, one 1 x 1 Pixel.bmp per set pixel of the raw logo file, with
//                   "Incoming" playing and the sword animation below it: frame 1 for a second, then
//                   a frame about every 100 ms up to frame 10, which stays
// Times count from the first Draw of the run. Those drawing values are program-wide, as the
// sequence plays once per run; tests put them back with ResetProgramWideTitleForTests.
#pragma once

#include "app/ArtManifest.h"

#include <cstdint>
#include <memory>
#include <vector>

class CDirectAudio8;
class CDirectGraphics8;
class CSound;
class CSprite;

class CTitleSequence {
public:
  static constexpr int kLogoRows = 128;
  static constexpr int kLogoColumns = 512;
  static constexpr int kLogoLeft = 100; // the logo covers x 100-611, y 200-327
  static constexpr int kLogoTop = 200;
  static constexpr int kSwordFrameCount = 10;
  static constexpr uint32_t kPhaseOneMs = 2500;
  static constexpr uint32_t kFadeMs = 1000; // the last second of phase one
  static constexpr uint32_t kFadeStepMs = 25;
  static constexpr int kFadeStep = 10;
  static constexpr int kFadeFloorAlpha = 10;
  static constexpr uint32_t kFirstSwordFrameMs = 1000;
  static constexpr uint32_t kSwordFrameMs = 100;
  static constexpr uint32_t kLastSwordFrameMs = 5000;

  // Reads the logo file: per pixel, byte 0 of its entry is 255 and bytes 1-3 are the file's three
  // bytes. Bytes the file does not have (missing or short) stay 0, and nothing is reported.
  explicit CTitleSequence(const char *logoFile = art::kTitleLogo.path);
  ~CTitleSequence();
  CTitleSequence(const CTitleSequence &) = delete;
  CTitleSequence &operator=(const CTitleSequence &) = delete;

  // Makes the ten sword frames, Pixel.bmp, Xing.bmp and the "Incoming" sound (attached to `audio`).
  void Load(CDirectGraphics8 *graphics, CDirectAudio8 *audio);
  // One frame of the sequence (see above), over a frame the caller has cleared.
  void Draw(CDirectGraphics8 *graphics, CDirectAudio8 *audio);

  // The logo file's first byte of the pixel at (row, column): the pixel is drawn when it is not 0.
  uint8_t LogoByte(int row, int column) const {
    return logoPixels[(static_cast<size_t>(row) * kLogoColumns + column) * 4 + 1];
  }

  // 128 x 512 entries of 4 bytes, row by row from the top.
  std::vector<uint8_t> logoPixels;
  std::unique_ptr<CSprite> swordFrames[kSwordFrameCount];
  std::unique_ptr<CSprite> pixel;
  std::unique_ptr<CSound> incoming;
  uint32_t frameTimer = 0; // when the sword next advances
  int32_t frameIndex = 0;  // 0-9: frame frameIndex + 1 is shown
  std::unique_ptr<CSprite> xing;

  // The drawing's values for the run.
  static bool started;         // the first Draw has happened
  static uint32_t phaseOneEnd; // that Draw's tick + 2500
  static bool fadePending;     // the fade has not begun
  static uint32_t fadeTick;    // the fade steps once the clock is past this
  static int32_t fadeAlpha;    // the running alpha, 255 at start; may go below 0
  static bool phaseTwoPending; // phase two has not begun
  // Puts them back to their state at program start.
  static void ResetProgramWideTitleForTests();
};
