/*
 * Plays the once-per-run intro. The constructor reads the raw logo file into 4-byte entries, and
 * Load creates the sprites and the sound. Draw is called each frame and uses the static timing
 * values to pick a phase. Before `phaseOneEnd` it draws Xing, fading it over the last `kFadeMs`.
 * After that it starts the sound once, advances the sword frame on its own timer and draws one
 * pixel sprite per logo entry whose byte 1 is set. The timing is static, so a new instance carries
 * on from where an earlier one left off.
 */
#include "screens/CTitleSequence.h"

#include "app/ArtSprite.h"
#include "app/ScreenLayout.h"
#include "platform/CDirectAudio8.h"
#include "platform/CDirectGraphics8.h"
#include "platform/CSound.h"
#include "platform/CSprite.h"
#include "platform/Clock.h"

#include <fstream>

namespace {
constexpr float kXingLeft = 272; // centres the 255 x 255 picture on the display
constexpr float kXingTop = 172;
constexpr float kSwordLeft = 125; // x 125-636, y 300-427, over the lower part of the logo
constexpr float kSwordTop = 300;
} // namespace

bool CTitleSequence::started = false;
uint32_t CTitleSequence::phaseOneEnd = 0;
bool CTitleSequence::fadePending = true;
uint32_t CTitleSequence::fadeTick = 0;
int32_t CTitleSequence::fadeAlpha = 255;
bool CTitleSequence::phaseTwoPending = true;

void CTitleSequence::ResetProgramWideTitleForTests() {
  started = false;
  phaseOneEnd = 0;
  fadePending = true;
  fadeTick = 0;
  fadeAlpha = 255;
  phaseTwoPending = true;
}

CTitleSequence::CTitleSequence(const char *logoFile)
    : logoPixels(static_cast<size_t>(kLogoRows) * kLogoColumns * 4, 0) {
  std::ifstream in;
  if (logoFile) in.open(logoFile, std::ios::binary);
  // Byte 0 of every entry is 255 whatever the file holds; only bytes 1-3 come from the file.
  for (size_t entry = 0; entry < logoPixels.size(); entry += 4) {
    logoPixels[entry] = 255;
    for (size_t b = 1; b <= 3; ++b) {
      char byte = 0;
      // A byte that cannot be read stays 0, and so does every one after it.
      if (in && in.get(byte)) logoPixels[entry + b] = static_cast<uint8_t>(byte);
    }
  }
}

CTitleSequence::~CTitleSequence() = default;

void CTitleSequence::Load(CDirectGraphics8 *graphics, CDirectAudio8 *audio) {
  for (int i = 0; i < kSwordFrameCount; ++i)
    swordFrames[i].reset(CreateArtSprite(graphics, art::kSwordFrames[i]));
  pixel.reset(CreateArtSprite(graphics, art::kPixel));
  xing.reset(CreateArtSprite(graphics, art::kXing));
  incoming.reset(CreateAttachedSound(audio, art::kSoundIncoming));
}

void CTitleSequence::Draw(CDirectGraphics8 *graphics, CDirectAudio8 *audio) {
  const uint32_t now = GetTickCount();
  if (!started) {
    started = true;
    // A first Draw at tick 10000 gives a phase-one end of 12500.
    phaseOneEnd = now + kPhaseOneMs;
  }

  if (now < phaseOneEnd) {
    if (xing) xing->MoveTo(kXingLeft, kXingTop);
    // True once fewer than 1000 ms remain: in that example, from tick 11501.
    if (phaseOneEnd < now + kFadeMs) {
      if (fadePending) {
        fadeTick = now + kFadeStepMs;
        fadePending = false;
      }
      if (fadeTick < now) {
        // Each step subtracts 10, so 25 steps leave 5 and the 26th leaves -5; from then on the
        // floor alpha of 10 is used.
        fadeAlpha -= kFadeStep;
        fadeTick = now + kFadeStepMs;
      }
      if (xing) xing->SetColour(255, 255, 255, fadeAlpha > 0 ? fadeAlpha : kFadeFloorAlpha);
    }
    if (graphics && xing) graphics->DrawSprite(xing.get());
    return;
  }

  if (phaseTwoPending) {
    // Frame 1 is held for a full second before the first advance.
    frameTimer = now + kFirstSwordFrameMs;
    frameIndex = 0;
    if (audio && incoming) audio->Play(incoming.get());
    phaseTwoPending = false;
  }
  if (frameTimer < now) {
    // `frameIndex` stops at 9; after that the timer is only re-armed every 5000 ms and the index
    // never changes.
    if (frameIndex < kSwordFrameCount - 1) {
      frameTimer = now + kSwordFrameMs;
      ++frameIndex;
    } else {
      frameTimer = now + kLastSwordFrameMs; // the last frame stays
    }
  }
  // Without graphics the timers and sword index still advance, so timing does not depend on
  // drawing.
  if (!graphics) return;

  if (pixel) {
    const uint8_t *entry = logoPixels.data();
    for (int r = 0; r < kLogoRows; ++r) {
      for (int c = 0; c < kLogoColumns; ++c, entry += 4) {
        // Only byte 1 decides whether a pixel is drawn; bytes 2 and 3 are never read here.
        if (entry[1] == 0) continue;
        pixel->MoveTo(static_cast<float>(kLogoLeft + c), static_cast<float>(kLogoTop + r));
        graphics->DrawSprite(pixel.get());
      }
    }
  }
  if (CSprite *sword = swordFrames[frameIndex].get()) {
    sword->MoveTo(kSwordLeft, kSwordTop);
    graphics->DrawSprite(sword);
  }
}
