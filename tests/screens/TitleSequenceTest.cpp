// The title sequence, played by the real main menu on the first load of a run, and its logo file.
#include "CGameHarness.h"
#include "GameStart.h"
#include "TestFiles.h"
#include "app/ArtManifest.h"
#include "app/CEngine.h"
#include "app/CScreenManager.h"
#include "platform/BitmapLoader.h"
#include "platform/CDirectGraphics8.h"
#include "platform/CSprite.h"
#include "screens/CMainMenuScreen.h"
#include "screens/CTitleSequence.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

CMainMenuScreen &Menu(CGameHarness &game) {
  return *static_cast<CMainMenuScreen *>(game.Manager()->MainMenu());
}

// What one frame of the title showed.
struct STitleFrame {
  uint32_t t;        // ms since the first frame
  bool phaseTwo;     // the logo rather than the picture
  int shownAlpha;    // the picture's alpha (phase one)
  int runningAlpha;  // the fade's running value
  int swordFrame;    // 1-10 (phase two)
  int incomingPlays; // plays of "Incoming" so far
  bool cursorVisible;
};

// Runs the title from the first frame until the menu ends it, frames `msPerFrame` apart.
std::vector<STitleFrame> PlayTitle(CGameHarness &game, uint32_t msPerFrame) {
  std::vector<STitleFrame> frames;
  const uint32_t start = game.Now();
  while (Menu(game).title) {
    game.Frame();
    CTitleSequence *title = Menu(game).title.get();
    if (!title) break;
    frames.push_back({game.Now() - start, !CTitleSequence::phaseTwoPending,
                      static_cast<int>(title->xing->Colour() >> 24), CTitleSequence::fadeAlpha,
                      title->frameIndex + 1, game.Audio().PlayCount(art::kSoundIncoming.path),
                      game.Engine()->cursorVisible != 0});
    game.Advance(msPerFrame);
  }
  return frames;
}

uint32_t PixelColour() {
  std::vector<uint32_t> pixels;
  int w = 0, h = 0;
  if (!LoadTexturePixels(art::kPixel.path, 1, 1, pixels, w, h)) return 0xFFFFFFFFu;
  return pixels[0] & 0xFFFFFFu;
}

TEST(TitleSequenceTest, TheTimelineHoldsAtAnyFrameRate) {
  for (uint32_t msPerFrame : {10u, 100u}) {
    SCOPED_TRACE(msPerFrame);
    CGameHarness game;
    // The drum roll the menu starts in its load is cut at once.
    ASSERT_EQ(game.Audio().Events().size(), 2u);
    EXPECT_EQ(game.Audio().Events()[0].file, art::kSoundDrums.path);
    EXPECT_EQ(game.Audio().Events()[1].kind, CAudioRecorder::EventKind::StoppedAll);
    std::vector<STitleFrame> frames = PlayTitle(game, msPerFrame);
    ASSERT_FALSE(frames.empty());

    // Phase one: full strength up to 1500 ms, then a fade in steps of 10, each more than 25 ms after
    // the one before and at most one a frame, shown at 10 once the running value reaches 0.
    uint32_t lastStep = 0;
    int steps = 0;
    for (size_t i = 0; i < frames.size() && !frames[i].phaseTwo; ++i) {
      const STitleFrame &f = frames[i];
      EXPECT_LT(f.t, 2500u);
      if (f.t <= 1500) {
        EXPECT_EQ(f.shownAlpha, 255) << f.t;
        EXPECT_EQ(f.runningAlpha, 255) << f.t;
        continue;
      }
      EXPECT_EQ(f.shownAlpha, f.runningAlpha > 0 ? f.runningAlpha : 10) << f.t;
      int before = frames[i - 1].runningAlpha;
      ASSERT_TRUE(f.runningAlpha == before || f.runningAlpha == before - 10) << f.t;
      if (f.runningAlpha == before) {
        // With frames 100 ms apart only the first frame of the fade does not step.
        if (msPerFrame == 100) {
          EXPECT_LE(f.t, 1600u);
        }
        continue;
      }
      if (lastStep) {
        EXPECT_GT(f.t - lastStep, 25u) << f.t;
      }
      lastStep = f.t;
      ++steps;
    }
    if (msPerFrame == 10) {
      EXPECT_EQ(steps, 32); // 1540, 1570, ... 2470: down to -65, shown as 10
    } else {
      EXPECT_EQ(steps, 8); // 1700 ... 2400
    }

    // Phase two from 2500 ms: "Incoming" once, sword frame 1 for a second, then one frame at a
    // time at least 100 ms apart up to frame 10, which stays.
    size_t two = 0;
    while (two < frames.size() && !frames[two].phaseTwo)
      ++two;
    ASSERT_LT(two, frames.size());
    EXPECT_EQ(frames[two].t, 2500u);
    EXPECT_EQ(frames[two - 1].incomingPlays, 0);
    uint32_t lastAdvance = 2500;
    uint32_t tenthAt = 0;
    for (size_t i = two; i < frames.size(); ++i) {
      const STitleFrame &f = frames[i];
      EXPECT_TRUE(f.phaseTwo);
      EXPECT_EQ(f.incomingPlays, 1) << f.t;
      EXPECT_FALSE(f.cursorVisible);
      int before = i == two ? 1 : frames[i - 1].swordFrame;
      if (f.t <= 3500) {
        EXPECT_EQ(f.swordFrame, 1) << f.t;
      }
      ASSERT_TRUE(f.swordFrame == before || f.swordFrame == before + 1) << f.t;
      if (f.swordFrame != before) {
        EXPECT_GE(f.t - lastAdvance, 100u) << f.t;
        lastAdvance = f.t;
      }
      if (f.swordFrame == 10 && !tenthAt) tenthAt = f.t;
      if (tenthAt) {
        EXPECT_EQ(f.swordFrame, 10) << f.t;
      }
    }
    if (msPerFrame == 10) {
      // A little over 1.8 s after phase two started.
      EXPECT_GT(tenthAt, 2500u + 1800u);
      EXPECT_LE(tenthAt, 2500u + 1900u);
    }
    // The menu ended it at 6000 ms: the drums play, the cursor is back.
    EXPECT_LT(frames.back().t, 6000u);
    EXPECT_GE(frames.back().t + msPerFrame, 6000u);
    EXPECT_TRUE(game.Engine()->cursorVisible);
    EXPECT_EQ(game.Audio().PlayCount(art::kSoundDrums.path), 2);
    EXPECT_EQ(game.Audio().Events().back().file, art::kSoundDrums.path);
    EXPECT_EQ(game.Audio().Events().back().tick, 1000u + 6000u);
    EXPECT_EQ(game.Audio().StopAllCount(), 1);
  }
}

TEST(TitleSequenceTest, LooksRightAtEachStage) {
  CGameHarness game;
  const uint32_t colour = PixelColour();
  struct Stage {
    uint32_t at;
    const char *file;
  } stages[] = {{500, "title-phase-one.png"}, {2100, "title-mid-fade.png"}, {4600, "title-phase-two.png"}};
  const uint32_t start = game.Now();
  for (const Stage &stage : stages) {
    game.RunFor(stage.at - (game.Now() - start), 20);
    game.Frame();
    EXPECT_TRUE(game.SaveFrame(stage.file));
  }
  // The last one shows the logo: above the sword, every pixel whose first byte is set has the
  // colour of Pixel.bmp, and every other pixel is black.
  CTitleSequence &title = *Menu(game).title;
  int set = 0;
  for (int r = 0; r < 100; ++r) {
    for (int c = 0; c < CTitleSequence::kLogoColumns; ++c) {
      uint32_t shown = game.Pixel(100 + c, 200 + r);
      if (title.LogoByte(r, c)) {
        ++set;
        ASSERT_EQ(shown, colour) << r << "," << c;
      } else {
        ASSERT_EQ(shown, 0u) << r << "," << c;
      }
    }
  }
  EXPECT_GT(set, 1000); // the generated logo has a name in it
  // Nothing of the logo outside its place.
  EXPECT_EQ(game.Pixel(99, 250), 0u);
  EXPECT_EQ(game.Pixel(612, 250), 0u);
  EXPECT_EQ(game.Pixel(400, 199), 0u);
}

// A logo file of our own, read and drawn by a title sequence on the game's graphics device.
class TitleLogoFileTest : public ::testing::Test {
protected:
  TitleLogoFileTest() { SkipTitle(game); }

  // One frame of phase two of `title` alone; the pixels of the logo's first 100 rows.
  void DrawPhaseTwo(CTitleSequence &title) {
    title.Load(game.Graphics(), nullptr);
    CTitleSequence::ResetProgramWideTitleForTests();
    CTitleSequence::started = true;
    CTitleSequence::phaseOneEnd = game.Now();
    CDirectGraphics8 &graphics = *game.Graphics();
    graphics.BeginFrame();
    graphics.ClearScreen(0, 0, 0, 255);
    title.Draw(&graphics, nullptr);
    graphics.EndFrame();
  }

  int DrawnPixels() {
    int drawn = 0;
    for (int y = 200; y < 300; ++y)
      for (int x = 100; x < 612; ++x)
        drawn += game.Pixel(x, y) != 0;
    return drawn;
  }

  CGameHarness game;
};

TEST_F(TitleLogoFileTest, OnlyPixelsWhoseFirstByteIsSetAreDrawn) {
  std::vector<uint8_t> bytes(196608, 0);
  auto set = [&bytes](int row, int column, uint8_t a, uint8_t b, uint8_t c) {
    size_t at = (static_cast<size_t>(row) * 512 + column) * 3;
    bytes[at] = a;
    bytes[at + 1] = b;
    bytes[at + 2] = c;
  };
  set(0, 0, 1, 0, 0);       // the first pixel
  set(10, 20, 200, 7, 7);   // one in the middle
  set(99, 511, 255, 0, 0);  // the last column
  set(50, 50, 0, 255, 255); // first byte 0: not drawn, whatever follows
  set(60, 60, 0, 0, 9);
  WriteBytes("Logo", bytes);
  CTitleSequence title("Logo");
  EXPECT_EQ(title.logoPixels[0], 255);
  EXPECT_EQ(title.logoPixels[(10 * 512 + 20) * 4 + 1], 200);
  EXPECT_EQ(title.logoPixels[(10 * 512 + 20) * 4 + 2], 7);
  DrawPhaseTwo(title);
  EXPECT_TRUE(game.SaveFrame("title-logo-fixture.png"));
  const uint32_t colour = PixelColour();
  EXPECT_EQ(game.Pixel(100, 200), colour);
  EXPECT_EQ(game.Pixel(120, 210), colour);
  EXPECT_EQ(game.Pixel(611, 299), colour);
  EXPECT_EQ(game.Pixel(150, 250), 0u);
  EXPECT_EQ(game.Pixel(160, 260), 0u);
  EXPECT_EQ(DrawnPixels(), 3);
}

TEST_F(TitleLogoFileTest, AMissingOrShortFileLeavesTheRestUndrawn) {
  {
    CTitleSequence title("No such logo");
    for (size_t i = 0; i < title.logoPixels.size(); ++i)
      ASSERT_EQ(title.logoPixels[i], i % 4 == 0 ? 255 : 0) << i;
    DrawPhaseTwo(title);
    EXPECT_EQ(DrawnPixels(), 0);
    // Phase two still shows the sword.
    int sword = 0;
    for (int y = 330; y < 427; ++y)
      for (int x = 125; x < 636; ++x)
        sword += game.Pixel(x, y) != 0;
    EXPECT_GT(sword, 1000);
  }
  {
    // Two whole pixels and the first byte of a third; nothing after.
    WriteBytes("Short logo", {5, 6, 7, 8, 9, 10, 11});
    CTitleSequence title("Short logo");
    const std::vector<uint8_t> expected = {255, 5, 6, 7, 255, 8, 9, 10, 255, 11, 0, 0, 255, 0, 0, 0};
    EXPECT_EQ(std::vector<uint8_t>(title.logoPixels.begin(), title.logoPixels.begin() + 16), expected);
    for (size_t i = 16; i < title.logoPixels.size(); ++i)
      ASSERT_EQ(title.logoPixels[i], i % 4 == 0 ? 255 : 0) << i;
    DrawPhaseTwo(title);
    EXPECT_EQ(DrawnPixels(), 3);
  }
}

} // namespace
