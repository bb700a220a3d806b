/*
 * Tests CDirectGraphics8 on a headless device: sprites are created from bitmaps written just
 * before, drawn between BeginFrame and EndFrame, and checked pixel by pixel with GetPixel or
 * ReadFrame on an 800 x 600 frame. The GraphicsTest fixture starts every test with a frame already
 * begun and cleared to black. The skipped-frame tests draw the same scene on two devices, one
 * drawing everything and one skipping unchanged frames, and require identical read-backs together
 * with the expected number of frames drawn or calls carried out. The lifetime tests check that
 * sprites and fonts may outlive the device, and that a device with no display mode refuses every
 * call.
 */
#include "CHeadlessGraphics.h"
#include "CTempFolder.h"
#include "FramePng.h"
#include "TestFiles.h"
#include "platform/CDirectGraphics8.h"
#include "platform/CFont.h"
#include "platform/CSprite.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

namespace {

// These split a 0xRRGGBB pixel, as GetPixel returns it, into its channels: for 0xFF8000, Red gives
// 255 and Green 128.
int Red(uint32_t rgb) { return (rgb >> 16) & 255; }
int Green(uint32_t rgb) { return (rgb >> 8) & 255; }
int Blue(uint32_t rgb) { return rgb & 255; }

class GraphicsTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(headless.Ready());
    // Every test draws into this open frame, and the tests that read pixels rely on the clear
    // having left them black.
    ASSERT_TRUE(graphics->BeginFrame());
    graphics->ClearScreen(0, 0, 0, 255);
  }

  // Wraps CreateSprite so that the sprite is owned; with a null file the sprite has no texture and
  // is filled with its tint, as the edge and corner tests use.
  std::unique_ptr<CSprite> Sprite(float left, float top, float right, float bottom, const char *file,
                                  int red = 255, int green = 255, int blue = 255, int alpha = 255) {
    return std::unique_ptr<CSprite>(
        graphics->CreateSprite(left, top, right, bottom, file, red, green, blue, alpha));
  }
  // GetPixel gives 0xRRGGBB with no alpha, so black reads as 0.
  uint32_t Pixel(int x, int y) { return graphics->GetPixel(x, y); }

  CHeadlessGraphics headless;
  CDirectGraphics8 *graphics = headless.graphics.get();
};

TEST_F(GraphicsTest, PureBlackIsTransparentAndNearBlackIsNot) {
  // black, near-black, red, black
  WriteBmp("key.bmp", 4, 1, {0x000000, 0x010101, 0xFF0000, 0x000000});
  // A blue background, so that transparent texels show as blue rather than as black.
  graphics->ClearScreen(0, 0, 255, 255);
  auto sprite = Sprite(10, 10, 14, 11, "key.bmp");
  ASSERT_TRUE(sprite->HasTexture());
  EXPECT_TRUE(graphics->DrawSprite(sprite.get()));
  // Only exact 0x000000 is keyed out: the first and last texels leave the blue, while 0x010101 is
  // drawn.
  EXPECT_EQ(Pixel(10, 10), 0x0000FFu);
  EXPECT_EQ(Pixel(11, 10), 0x010101u);
  EXPECT_EQ(Pixel(12, 10), 0xFF0000u);
  EXPECT_EQ(Pixel(13, 10), 0x0000FFu);
}

TEST_F(GraphicsTest, TintMultipliesColourAndAlphaFades) {
  WriteSolidBmp("white.bmp", 8, 8, 0xFFFFFF);
  WriteSolidBmp("grey.bmp", 8, 8, 0x808080);
  graphics->ClearScreen(0, 0, 0, 255);
  auto tinted = Sprite(0, 0, 8, 8, "white.bmp", 255, 128, 0, 255);
  auto faded = Sprite(20, 0, 28, 8, "white.bmp", 255, 255, 255, 10);
  // The tint multiplies each channel: grey 0x80 times 255 stays 0x80 and times 0 becomes 0, giving
  // 0x800080, just as white times (255, 128, 0) gives 0xFF8000.
  auto both = Sprite(40, 0, 48, 8, "grey.bmp", 255, 0, 255, 255);
  graphics->DrawSprite(tinted.get());
  graphics->DrawSprite(faded.get());
  graphics->DrawSprite(both.get());
  EXPECT_EQ(Pixel(4, 4), 0xFF8000u);
  // 10 / 255 is about 4 % of white over black.
  EXPECT_NEAR(Red(Pixel(24, 4)), 10, 1);
  EXPECT_NEAR(Green(Pixel(24, 4)), 10, 1);
  EXPECT_EQ(Pixel(44, 4), 0x800080u);

  // The fade also lets what lies beneath show through: 4 % white over blue (the blend rounds down).
  graphics->ClearScreen(0, 0, 200, 255);
  graphics->DrawSprite(faded.get());
  EXPECT_NEAR(Red(Pixel(24, 4)), 10, 1);
  // Blue is 255·a + 200·(1 − a); with a = 10/255 that is 200 + 55·10/255, about 202.
  EXPECT_NEAR(Blue(Pixel(24, 4)), 200 + (255 - 200) * 10 / 255, 2);
  // Half strength over the same blue, where a wrong blend would show plainly.
  faded->SetColour(255, 255, 255, 128);
  graphics->ClearScreen(0, 0, 200, 255);
  graphics->DrawSprite(faded.get());
  EXPECT_NEAR(Red(Pixel(24, 4)), 128, 2);
  // With a = 128/255, red is 255·a = 128 and blue is 200 + 55·128/255, about 228.
  EXPECT_NEAR(Blue(Pixel(24, 4)), 228, 2);

  // Changing the tint later changes the next draw.
  tinted->SetColour(0, 255, 0, 255);
  graphics->DrawSprite(tinted.get());
  EXPECT_EQ(Pixel(4, 4), 0x00FF00u);
}

TEST_F(GraphicsTest, UprightFalseMirrorsTopToBottomAndTrueRestores) {
  // Top row red, bottom row green, left column brighter so a sideways flip would show too.
  WriteBmp("arrow.bmp", 2, 2, {0xFF0000, 0x800000, 0x00FF00, 0x008000});
  auto sprite = Sprite(0, 0, 2, 2, "arrow.bmp");
  graphics->DrawSprite(sprite.get());
  EXPECT_EQ(Pixel(0, 0), 0xFF0000u);
  EXPECT_EQ(Pixel(1, 0), 0x800000u);
  EXPECT_EQ(Pixel(0, 1), 0x00FF00u);

  // SetUpright(false) swaps rows only: the brighter column stays on the left.
  sprite->SetUpright(false);
  graphics->DrawSprite(sprite.get());
  EXPECT_EQ(Pixel(0, 0), 0x00FF00u);
  EXPECT_EQ(Pixel(1, 0), 0x008000u);
  EXPECT_EQ(Pixel(0, 1), 0xFF0000u);

  sprite->SetUpright(true);
  graphics->DrawSprite(sprite.get());
  EXPECT_EQ(Pixel(0, 0), 0xFF0000u);
  EXPECT_EQ(Pixel(0, 1), 0x00FF00u);
}

TEST_F(GraphicsTest, BitmapIsResampledToItsRectangle) {
  // Four quadrants of colour, 2 x 2, stretched over 40 x 40.
  WriteBmp("quads.bmp", 2, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF});
  auto sprite = Sprite(100, 100, 140, 140, "quads.bmp");
  // The texture takes the rectangle's size, not the bitmap's 2 x 2.
  EXPECT_EQ(sprite->TextureWidth(), 40);
  EXPECT_EQ(sprite->TextureHeight(), 40);
  graphics->DrawSprite(sprite.get());
  auto near = [](uint32_t got, uint32_t want) {
    return std::abs(Red(got) - Red(want)) <= 24 && std::abs(Green(got) - Green(want)) <= 24 &&
           std::abs(Blue(got) - Blue(want)) <= 24;
  };
  // Sampled near each corner, away from the middle where the filter blends neighbouring quadrants;
  // 24 levels leave room for that blending.
  EXPECT_PRED2(near, Pixel(102, 102), 0xFF0000u);
  EXPECT_PRED2(near, Pixel(137, 102), 0x00FF00u);
  EXPECT_PRED2(near, Pixel(102, 137), 0x0000FFu);
  EXPECT_PRED2(near, Pixel(137, 137), 0xFFFFFFu);
  // The right and bottom edges are exclusive: 140 lies outside, like 99 on the other side.
  EXPECT_EQ(Pixel(99, 99), 0u);
  EXPECT_EQ(Pixel(140, 140), 0u);
}

TEST_F(GraphicsTest, TextureSizeIsTheRectangleTruncatedAndAbsolute) {
  WriteSolidBmp("pic.bmp", 4, 4, 0x336699);
  struct Case {
    float left, top, right, bottom;
    int width, height;
  } cases[] = {
      {0, 0, 15, 15, 15, 15},
      {0, 0, 799, 599, 799, 599},
      {10.9f, 0, 0, 7.9f, 10, 7},     // right of less than left: still a positive width
      {0.5f, 0.5f, 3.4f, 2.2f, 2, 1}, // 2.9 and 1.7 truncated
  };
  for (const Case &c : cases) {
    // The bitmap is 4 x 4 in every case, so the texture's size comes only from the rectangle.
    auto sprite = Sprite(c.left, c.top, c.right, c.bottom, "pic.bmp");
    EXPECT_EQ(sprite->TextureWidth(), c.width) << c.left << "," << c.right;
    EXPECT_EQ(sprite->TextureHeight(), c.height) << c.top << "," << c.bottom;
  }
}

TEST_F(GraphicsTest, SpritesWhollyOffTheDisplayAreSkippedAndEdgeTouchersDrawn) {
  struct Case {
    float left, top;
    bool drawn;
  } cases[] = {
      {800, 100, true}, {801, 100, false}, {-10, 100, true}, {-10.5f, 100, false},
      {100, 600, true}, {100, 601, false}, {100, -10, true}, {100, -10.5f, false},
  };
  // At left 800 the rectangle 800..810 meets the right edge and counts as drawn, while at 801 it
  // does not; at −10 its right edge is exactly 0, and at −10.5 it is −0.5.
  for (const Case &c : cases) {
    auto sprite = Sprite(c.left, c.top, c.left + 10, c.top + 10, nullptr);
    EXPECT_EQ(graphics->DrawSprite(sprite.get()), c.drawn) << c.left << "," << c.top;
  }
  // A sprite hanging over the bottom-right corner covers the last pixel.
  auto corner = Sprite(795, 595, 805, 605, nullptr, 0, 255, 0, 255);
  EXPECT_TRUE(graphics->DrawSprite(corner.get()));
  EXPECT_EQ(Pixel(799, 599), 0x00FF00u);
  // A null sprite is refused.
  EXPECT_FALSE(graphics->DrawSprite(nullptr));
}

TEST_F(GraphicsTest, LaterDrawsCoverEarlierOnesAcrossEveryKindOfSprite) {
  WriteSolidBmp("red.bmp", 20, 20, 0xFF0000);
  WriteSolidBmp("dot.bmp", 1, 1, 0x00FF00);
  auto big = Sprite(0, 0, 20, 20, "red.bmp");
  auto dot = Sprite(5, 5, 6, 6, "dot.bmp");
  auto plain = Sprite(8, 8, 10, 10, nullptr, 0, 0, 255, 255);
  graphics->DrawSprite(dot.get()); // covered by the picture below
  graphics->DrawSprite(big.get());
  graphics->DrawSprite(plain.get()); // on the picture
  dot->MoveTo(9, 9);
  graphics->DrawSprite(dot.get()); // on the plain rectangle
  // The dot drawn first is hidden by the picture; (10, 10) is red because both the plain rectangle
  // and the moved dot end before column 10.
  EXPECT_EQ(Pixel(5, 5), 0xFF0000u);
  EXPECT_EQ(Pixel(8, 8), 0x0000FFu);
  EXPECT_EQ(Pixel(9, 9), 0x00FF00u);
  EXPECT_EQ(Pixel(10, 10), 0xFF0000u);
}

TEST_F(GraphicsTest, MoveToKeepsTheSizeAndOffsetEdgesStretches) {
  WriteSolidBmp("panel.bmp", 255, 127, 0x20C040);
  auto sprite = Sprite(0, 0, 255, 127, "panel.bmp");
  // MoveTo keeps the 255 x 127 size: the edges become (100, 200) to (355, 327).
  sprite->MoveTo(100, 200);
  EXPECT_EQ(sprite->left, 100);
  EXPECT_EQ(sprite->top, 200);
  EXPECT_EQ(sprite->right, 355);
  EXPECT_EQ(sprite->bottom, 327);
  graphics->DrawSprite(sprite.get());
  EXPECT_EQ(Pixel(100, 200), 0x20C040u);
  EXPECT_EQ(Pixel(354, 326), 0x20C040u);
  // Column 355 and row 327 are outside, since right and bottom are exclusive.
  EXPECT_EQ(Pixel(355, 326), 0u);
  EXPECT_EQ(Pixel(354, 327), 0u);
  EXPECT_EQ(Pixel(99, 200), 0u);

  graphics->ClearScreen(0, 0, 0, 255);
  // OffsetEdges adds to each edge: left 0, top 0, right 455, bottom 327, stretching the same
  // texture over 455 columns.
  sprite->OffsetEdges(-100, -200, 100, 0);
  EXPECT_EQ(sprite->TextureWidth(), 255); // the texture keeps its size; the picture stretches
  graphics->DrawSprite(sprite.get());
  EXPECT_EQ(Pixel(0, 0), 0x20C040u);
  EXPECT_EQ(Pixel(454, 326), 0x20C040u);
  EXPECT_EQ(Pixel(455, 326), 0u);
}

TEST_F(GraphicsTest, StretchedPicturesAreFilteredSmoothlyWithoutDarkEdgesFadedOrNot) {
  // Red beside green, stretched ten times: the colours run into each other, plain or faded.
  WriteBmp("pair.bmp", 2, 1, {0xFF0000, 0x00FF00});
  for (int alpha : {255, 150}) {
    SCOPED_TRACE(alpha);
    graphics->ClearScreen(0, 0, 0, 255);
    auto sprite = Sprite(0, 0, 2, 1, "pair.bmp", 255, 255, 255, alpha);
    // The edges become (0, 0) to (20, 10), so each of the two texels covers ten pixels.
    sprite->OffsetEdges(0, 0, 18, 9);
    graphics->DrawSprite(sprite.get());
    // At the outer pixels each colour appears alone, at full strength times alpha.
    EXPECT_NEAR(Red(Pixel(1, 5)), alpha, 1);
    EXPECT_EQ(Green(Pixel(1, 5)), 0);
    EXPECT_NEAR(Green(Pixel(18, 5)), alpha, 1);
    EXPECT_EQ(Red(Pixel(18, 5)), 0);
    uint32_t middle = Pixel(10, 5);
    // Midway, both colours contribute more than a quarter of alpha each.
    EXPECT_GT(Red(middle), alpha / 4);
    EXPECT_GT(Green(middle), alpha / 4);
  }

  // White beside a transparent pixel, over grey: the edge fades from white to the grey beneath, never
  // through the black that stands for transparency.
  WriteBmp("edge.bmp", 2, 1, {0xFFFFFF, 0x000000});
  for (int alpha : {255, 150}) {
    SCOPED_TRACE(alpha);
    graphics->ClearScreen(128, 128, 128, 255);
    auto sprite = Sprite(0, 0, 2, 1, "edge.bmp", 255, 255, 255, alpha);
    sprite->OffsetEdges(0, 0, 18, 9);
    graphics->DrawSprite(sprite.get());
    // No pixel falls below the grey, which a blend through the transparent black would cause.
    for (int x = 0; x < 20; ++x)
      EXPECT_GE(Red(Pixel(x, 5)), 127) << x;
    // For alpha 150 the bound is 128 + 127·150/255 − 3, that is 128 + 74 − 3 = 199.
    EXPECT_GT(Red(Pixel(1, 5)), 128 + (255 - 128) * alpha / 255 - 3);
    // The far end is wholly transparent, so the grey is untouched.
    EXPECT_EQ(Pixel(19, 5), 0x808080u);
  }
}

TEST_F(GraphicsTest, AStretchedPictureReachingOffTheDisplayShowsTheSamePixelsWhereverItIsCut) {
  // A picture of many colours, some transparent, stretched ten times: drawn whole on the display,
  // and moved up and left by whole texels so that much of it lies off the display, the part still
  // showing is the same (but for the filter's rounding), upright or flipped, plain or faded.
  std::vector<uint32_t> pixels;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x)
      pixels.push_back((x * 37 + y * 11) % 7 == 0 ? 0u : uint32_t(x * 6) << 16 | uint32_t(y * 8) << 8 | 0x40);
  }
  WriteBmp("many.bmp", 40, 30, pixels);
  for (bool upright : {true, false}) {
    for (int alpha : {255, 150}) {
      SCOPED_TRACE(::testing::Message() << "upright " << upright << ", alpha " << alpha);
      auto sprite = Sprite(0, 0, 40, 30, "many.bmp", 255, 255, 255, alpha);
      sprite->SetUpright(upright);
      // Stretched to 400 x 300, ten pixels a texel, so the moves below from (300, 200) to (−200,
      // −150) are whole texels: 50 across and 35 down.
      sprite->OffsetEdges(0, 0, 360, 270);
      sprite->MoveTo(300, 200);
      graphics->ClearScreen(0, 0, 90, 255);
      graphics->DrawSprite(sprite.get());
      std::vector<uint32_t> whole;
      ASSERT_TRUE(graphics->ReadFrame(whole));
      sprite->MoveTo(-200, -150);
      graphics->ClearScreen(0, 0, 90, 255);
      graphics->DrawSprite(sprite.get());
      std::vector<uint32_t> cut;
      ASSERT_TRUE(graphics->ReadFrame(cut));
      int differing = 0;
      for (int y = 0; y < 250; ++y) {
        for (int x = 0; x < 200; ++x) {
          // Cut pixel (x, y) is sprite point (x + 200, y + 150), which the whole draw puts at (x +
          // 500, y + 350); rows 150 to 249 lie below the sprite in both, so the background is
          // compared there too.
          uint32_t a = whole[static_cast<size_t>(y + 350) * 800 + x + 500],
                   b = cut[static_cast<size_t>(y) * 800 + x];
          if (std::abs(Red(a) - Red(b)) > 4 || std::abs(Green(a) - Green(b)) > 4 ||
              std::abs(Blue(a) - Blue(b)) > 4)
            ++differing;
        }
      }
      EXPECT_EQ(differing, 0);
      // 0x5A is the clear colour's blue, 90.
      EXPECT_EQ(cut[static_cast<size_t>(260) * 800 + 210], 0x00005Au); // beyond the picture
    }
  }
}

TEST_F(GraphicsTest, MissingOrDamagedBitmapGivesAnUntexturedSpriteFilledWithItsTint) {
  WriteBytes("damaged.bmp", {'B', 'M', 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
  // A header that claims a picture of 2 billion by 2 billion pixels.
  WriteBytes("huge.bmp", {'B', 'M', 0, 0, 0, 0, 0,    0, 0, 0, 54,   0, 0, 0,  40,
                          0,   0,   0, 0, 0, 0, 0x7F, 0, 0, 0, 0x7F, 1, 0, 24, 0});
  // A missing file, a header too short to read and a header claiming an impossible size must all
  // end the same way.
  const char *files[] = {"no such file.bmp", "damaged.bmp", "huge.bmp"};
  for (const char *file : files) {
    graphics->ClearScreen(0, 0, 0, 255);
    auto sprite = Sprite(10, 10, 20, 20, file, 0, 0, 200, 255);
    EXPECT_FALSE(sprite->HasTexture()) << file;
    EXPECT_TRUE(graphics->DrawSprite(sprite.get()));
    // The tint (0, 0, 200) fills the rectangle, 0xC8 being 200, and (20, 20) lies just outside it.
    EXPECT_EQ(Pixel(15, 15), 0x0000C8u) << file;
    EXPECT_EQ(Pixel(20, 20), 0u) << file;
  }
}

TEST_F(GraphicsTest, SinglePixelSpritesDrawTheirPixelTintedAndTransparentOnesNothing) {
  WriteSolidBmp("pixel.bmp", 1, 1, 0xC0C0C0);
  WriteSolidBmp("black.bmp", 1, 1, 0x000000);
  graphics->ClearScreen(0, 0, 100, 255);
  auto pixel = Sprite(0, 0, 1, 1, "pixel.bmp", 255, 128, 0, 255);
  auto hole = Sprite(0, 0, 1, 1, "black.bmp");
  for (int i = 0; i < 100; ++i) {
    pixel->MoveTo(static_cast<float>(100 + i), 50);
    graphics->DrawSprite(pixel.get());
  }
  hole->MoveTo(120, 50);
  // The black texel is transparent, so drawing it at 120 leaves the tinted pixel beneath.
  graphics->DrawSprite(hole.get());
  EXPECT_EQ(Pixel(99, 50), 0x000064u);
  // 0xC0 times the tint (255, 128, 0) gives red 0xC0 and green 0xC0·128/255, about 0x60.
  EXPECT_EQ(Pixel(100, 50), 0xC06000u);
  EXPECT_EQ(Pixel(120, 50), 0xC06000u);
  EXPECT_EQ(Pixel(199, 50), 0xC06000u);
  EXPECT_EQ(Pixel(200, 50), 0x000064u);
  EXPECT_EQ(Pixel(150, 51), 0x000064u);

  // Half transparent: blended like any picture.
  pixel->SetColour(255, 255, 255, 128);
  pixel->MoveTo(300, 300);
  graphics->DrawSprite(pixel.get());
  // Half of 0xC0 is 96; blue is half the texel's 0xC0 plus half the background's 100.
  EXPECT_NEAR(Red(Pixel(300, 300)), 0xC0 / 2, 2);
  EXPECT_NEAR(Blue(Pixel(300, 300)), 0xC0 / 2 + 100 / 2, 2);
}

TEST_F(GraphicsTest, FrameCanBeSavedAsPng) {
  auto sprite = Sprite(100, 100, 300, 200, nullptr, 250, 200, 40, 255);
  graphics->DrawSprite(sprite.get());
  // The frame is ended before saving, and ReadFrame still returns it afterwards.
  graphics->EndFrame();
  ASSERT_TRUE(SaveFramePng(*graphics, "frame.png"));
  std::string png = ReadTextFile("frame.png");
  ASSERT_GT(png.size(), 8u);
  // A PNG file starts with one signature byte followed by the letters PNG.
  EXPECT_EQ(png.substr(1, 3), "PNG");
  std::vector<uint32_t> frame;
  ASSERT_TRUE(graphics->ReadFrame(frame));
  ASSERT_EQ(frame.size(), 800u * 600u);
  // 0xFAC828 is the plain sprite's tint (250, 200, 40).
  EXPECT_EQ(frame[150 * 800 + 150], 0xFAC828u);
}

// Two devices draw the same frames, the second skipping any frame like the one it shows: each frame
// reads back the same on both, and the second draws only the frames that differ from the last.
TEST(GraphicsSkippedFrames, OnlyChangedFramesAreDrawnAndEveryFrameShowsTheSame) {
  CHeadlessGraphics drawsAll, skips;
  ASSERT_TRUE(drawsAll.Ready());
  ASSERT_TRUE(skips.Ready());
  EXPECT_FALSE(skips.graphics->SkipsUnchangedFrames()); // headless frames are read back: off unless asked
  skips.graphics->SetSkipsUnchangedFrames(true);
  std::vector<uint32_t> pixels;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x)
      pixels.push_back(uint32_t(x * 6) << 16 | uint32_t(y * 8) << 8 | 0x40);
  }
  WriteBmp("ground.bmp", 40, 30, pixels);
  WriteSolidBmp("tile.bmp", 8, 8, 0xE0E0E0);

  struct SScene {
    CDirectGraphics8 *graphics;
    std::unique_ptr<CSprite> ground, water, tile, doomed;
    std::unique_ptr<CFont> font;
    std::string text = "White's turn";
  };
  const auto makeScene = [](CDirectGraphics8 *graphics) {
    SScene scene{graphics, {}, {}, {}, {}, {}};
    scene.ground.reset(graphics->CreateSprite(0, 0, 800, 600, "ground.bmp", 255, 255, 255, 255));
    // A layer stretched far beyond the display that drifts, as a scene's water does.
    scene.water.reset(graphics->CreateSprite(0, 0, 40, 30, "ground.bmp", 255, 255, 255, 120));
    // The edges become (−1000, −1000) to (1800, 1600), a 40-texel picture spread over 2800 pixels.
    scene.water->OffsetEdges(-1000, -1000, 1760, 1570);
    scene.tile.reset(graphics->CreateSprite(100, 100, 164, 132, "tile.bmp", 255, 255, 255, 150));
    scene.doomed.reset(graphics->CreateSprite(300, 300, 340, 330, "ground.bmp", 255, 255, 255, 255));
    scene.font = std::make_unique<CFont>(graphics, 24);
    return scene;
  };
  SScene scenes[2] = {makeScene(drawsAll.graphics.get()), makeScene(skips.graphics.get())};
  // Both scenes draw the same sequence: the ground, the water, the tile, any step done in the
  // middle, the doomed picture while it exists, then the text.
  const auto drawFrame = [](SScene &scene, const std::function<void(SScene &)> &between) {
    CDirectGraphics8 *graphics = scene.graphics;
    graphics->BeginFrame();
    graphics->ClearScreen(0, 0, 0, 255);
    graphics->DrawSprite(scene.ground.get());
    graphics->DrawSprite(scene.water.get());
    graphics->DrawSprite(scene.tile.get());
    if (between) between(scene);
    if (scene.doomed) graphics->DrawSprite(scene.doomed.get());
    RECT line{20, 540, 780, 570};
    scene.font->DrawTextA(scene.text.c_str(), -1, &line, 0, 0xFFFFFF00);
    graphics->EndFrame();
  };

  struct Step {
    const char *what;
    bool drawn;
    std::function<void(SScene &)> before;  // changes made before the frame
    std::function<void(SScene &)> between; // done in the middle of the frame
  };
  // The water first moves 0.3 pixels, which the skipping device may skip only because the
  // read-back must still match, then 1.4 pixels from where it started, which must be drawn.
  const Step steps[] = {
      {"the first frame", true, nullptr, nullptr},
      {"the same frame", false, nullptr, nullptr},
      {"the water drifted by less than a pixel", false, [](SScene &s) { s.water->MoveTo(-999.7f, -1000); },
       nullptr},
      {"the water drifted by a pixel", true, [](SScene &s) { s.water->MoveTo(-998.6f, -1000); }, nullptr},
      {"a tile faded", true, [](SScene &s) { s.tile->SetColour(255, 255, 255, 90); }, nullptr},
      {"the frame after (the tile's picture changed during the last one)", true, nullptr, nullptr},
      {"the same frame", false, nullptr, nullptr},
      {"the tile drawn again in another tint in the same frame", true, nullptr,
       [](SScene &s) {
         // The tile is drawn a second time in another place and tint, then both are restored, so
         // the sprite ends the frame as it began it and only the extra draw differs.
         s.tile->SetColour(200, 100, 100, 200);
         s.tile->MoveTo(120, 110);
         s.graphics->DrawSprite(s.tile.get());
         s.tile->SetColour(255, 255, 255, 90);
         s.tile->MoveTo(100, 100);
       }},
      {"a picture deleted after it was drawn in the same frame", true, nullptr,
       [](SScene &s) {
         // The picture is drawn at the same point in the order as before, then deleted; drawFrame
         // finds it null and skips it, and the next frame, lacking it, must be drawn too.
         s.graphics->DrawSprite(s.doomed.get());
         s.doomed.reset();
       }},
      {"the frame after", true, nullptr, nullptr},
      {"the same frame", false, nullptr, nullptr},
      {"other text", true, [](SScene &s) { s.text = "Black's turn"; }, nullptr},
      {"a pixel read in the middle of the frame", true, nullptr,
       [](SScene &s) { EXPECT_NE(s.graphics->GetPixel(120, 110), 0u); }},
      {"the same frame", false, nullptr, nullptr},
  };
  for (const Step &step : steps) {
    SCOPED_TRACE(step.what);
    // FramesDrawn counts only the frames the skipping device actually drew.
    const uint64_t drawnBefore = skips.graphics->FramesDrawn();
    for (SScene &scene : scenes) {
      if (step.before) step.before(scene);
      drawFrame(scene, step.between);
    }
    EXPECT_EQ(skips.graphics->FramesDrawn() - drawnBefore, step.drawn ? 1u : 0u);
    std::vector<uint32_t> expected, shown;
    ASSERT_TRUE(drawsAll.graphics->ReadFrame(expected));
    ASSERT_TRUE(skips.graphics->ReadFrame(shown));
    // Skipped or not, every frame must read back the same as on the device that draws all.
    EXPECT_TRUE(expected == shown);
  }

  // The picture on a window that was resized, uncovered or switched may be gone: drawn again.
  ASSERT_TRUE(CDisplayWindow::PostWindowResized(1024, 768));
  skips.window->PumpEvents();
  const uint64_t drawnBefore = skips.graphics->FramesDrawn();
  drawFrame(scenes[1], nullptr);
  EXPECT_EQ(skips.graphics->FramesDrawn() - drawnBefore, 1u);
  drawFrame(scenes[1], nullptr);
  EXPECT_EQ(skips.graphics->FramesDrawn() - drawnBefore, 1u);
}

// A frame that differs from the last only from some draw on (the cursor moving over a still scene)
// starts from a copy of the frame as it stood before that draw, and looks as if drawn whole.
TEST(GraphicsSkippedFrames, AFrameThatChangesOnlyOnTopStartsFromACopyOfTheStillPartBeneath) {
  CHeadlessGraphics drawsAll, skips;
  ASSERT_TRUE(drawsAll.Ready());
  ASSERT_TRUE(skips.Ready());
  skips.graphics->SetSkipsUnchangedFrames(true);
  std::vector<uint32_t> pixels;
  for (int i = 0; i < 32 * 24; ++i)
    pixels.push_back(uint32_t(i * 2654435761u) & 0xFFFFFF);
  WriteBmp("ground.bmp", 32, 24, pixels);
  WriteSolidBmp("tile.bmp", 8, 8, 0xD0E0F0);
  WriteSolidBmp("cursor.bmp", 4, 4, 0xFFFF00);

  constexpr int kTiles = 20;
  constexpr uint64_t kCalls = 1 + 1 + kTiles + 1; // the clear, the ground, the tiles, the cursor
  struct SScene {
    CDirectGraphics8 *graphics;
    std::unique_ptr<CSprite> ground, cursor;
    std::vector<std::unique_ptr<CSprite>> tiles;
  };
  SScene scenes[2];
  for (int i = 0; i < 2; ++i) {
    CDirectGraphics8 *graphics = (i == 0 ? drawsAll : skips).graphics.get();
    scenes[i].graphics = graphics;
    scenes[i].ground.reset(graphics->CreateSprite(0, 0, 800, 600, "ground.bmp", 255, 255, 255, 255));
    // Tile t covers (30t, 20t) to (30t + 64, 20t + 32), so each tile overlaps the one before it
    // down a diagonal.
    for (int t = 0; t < kTiles; ++t)
      scenes[i].tiles.emplace_back(graphics->CreateSprite(30.0f * t, 20.0f * t, 30.0f * t + 64,
                                                          20.0f * t + 32, "tile.bmp", 255, 255, 255, 120));
    scenes[i].cursor.reset(graphics->CreateSprite(400, 300, 416, 316, "cursor.bmp", 255, 255, 255, 255));
  }

  struct Step {
    const char *what;
    std::function<void(SScene &)> change;
    uint64_t calls; // carried out by the skipping device
  };
  // kCalls is 23. Once a tile beneath moves, the frame is drawn whole; the next cursor move starts
  // from the copy made before tile 15 and carries only 23 − 2 − 15 = 6 calls, tiles 15 to 19 and
  // the cursor.
  const Step steps[] = {
      {"the first frame", nullptr, kCalls},
      {"the cursor moved: drawn whole, the scene beneath kept", [](SScene &s) { s.cursor->MoveTo(410, 305); },
       kCalls},
      {"the cursor moved again", [](SScene &s) { s.cursor->MoveTo(420, 310); }, 1},
      {"and again, partly off the display", [](SScene &s) { s.cursor->MoveTo(795, 590); }, 1},
      {"a tile beneath moved: drawn whole", [](SScene &s) { s.tiles[15]->MoveTo(460, 290); }, kCalls},
      {"the cursor moved: from the copy made before that tile", [](SScene &s) { s.cursor->MoveTo(450, 300); },
       kCalls - 2 - 15},
      {"the cursor moved again", [](SScene &s) { s.cursor->MoveTo(452, 301); }, 1},
      {"nothing moved", nullptr, 0},
  };
  for (const Step &step : steps) {
    SCOPED_TRACE(step.what);
    const uint64_t callsBefore = skips.graphics->CallsCarried();
    for (SScene &scene : scenes) {
      if (step.change) step.change(scene);
      scene.graphics->BeginFrame();
      scene.graphics->ClearScreen(0, 0, 0, 255);
      scene.graphics->DrawSprite(scene.ground.get());
      for (auto &tile : scene.tiles)
        scene.graphics->DrawSprite(tile.get());
      scene.graphics->DrawSprite(scene.cursor.get());
      scene.graphics->EndFrame();
    }
    // CallsCarried counts the draw calls the skipping device actually carried out.
    EXPECT_EQ(skips.graphics->CallsCarried() - callsBefore, step.calls);
    std::vector<uint32_t> expected, shown;
    ASSERT_TRUE(drawsAll.graphics->ReadFrame(expected));
    ASSERT_TRUE(skips.graphics->ReadFrame(shown));
    EXPECT_TRUE(expected == shown);
  }
}

TEST(GraphicsLifetime, SpritesAndFontsMayOutliveTheDevice) {
  CHeadlessGraphics headless;
  ASSERT_TRUE(headless.Ready());
  WriteSolidBmp("pic.bmp", 4, 4, 0x123456);
  std::unique_ptr<CSprite> sprite(headless.graphics->CreateSprite(0, 0, 4, 4, "pic.bmp", 255, 255, 255, 255));
  ASSERT_TRUE(sprite->HasTexture());
  std::unique_ptr<CFont> font(new CFont(headless.graphics.get(), 24));
  RECT rect{0, 0, 200, 50};
  ASSERT_GT(font->DrawTextA("Kept", -1, &rect, 0, 0xFFFFFFFF), 0);
  ASSERT_EQ(font->CachedStrings(), 1);

  // The device is destroyed while the sprite and the font are still alive.
  headless.graphics.reset();
  EXPECT_FALSE(sprite->HasTexture());
  // Moving a sprite whose device is gone is still allowed.
  sprite->MoveTo(5, 5);
  // The font lets go of its rendered strings with the device and draws nothing from then on; both
  // are deleted after the device without touching it.
  EXPECT_EQ(font->CachedStrings(), 0);
  EXPECT_EQ(font->DrawTextA("Kept", -1, &rect, 0, 0xFFFFFFFF), 0);
}

TEST(GraphicsLifetime, WithoutADisplayModeEveryCallIsHarmless) {
  CTempFolder folder;
  WriteSolidBmp("pic.bmp", 4, 4, 0x123456);
  // No display mode is ever set up, and the full-screen request below is expected to fail.
  CDirectGraphics8 graphics(nullptr);
  EXPECT_FALSE(graphics.CreateFullScreenDisplayMode(false, 800, 600, D3DFMT_A8R8G8B8));
  EXPECT_FALSE(graphics.BeginFrame());
  graphics.ClearScreen(0, 0, 0, 255);
  std::unique_ptr<CSprite> sprite(graphics.CreateSprite(0, 0, 4, 4, "pic.bmp", 255, 255, 255, 255));
  // CreateSprite still returns a sprite, only without a texture.
  ASSERT_NE(sprite, nullptr);
  EXPECT_FALSE(sprite->HasTexture());
  EXPECT_FALSE(graphics.DrawSprite(sprite.get()));
  EXPECT_FALSE(graphics.EndFrame());
  // With no frame, GetPixel gives 0.
  EXPECT_EQ(graphics.GetPixel(0, 0), 0u);
  EXPECT_FALSE(SaveFramePng(graphics, "frame.png"));
}

} // namespace
