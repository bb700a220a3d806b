#include "CTempFolder.h"
#include "platform/CDirectInput8.h"
#include "platform/CDisplayWindow.h"
#include "platform/CKeyboard.h"
#include "platform/CMouse.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class InputTest : public ::testing::Test {
protected:
  void SetUp() override {
    window.reset(CDisplayWindow::OpenHeadless());
    ASSERT_TRUE(window);
    input.reset(new CDirectInput8(window.get(), nullptr));
    mouse.reset(input->CreateMouse(800, 600));
    keyboard.reset(input->CreateKeyboard());
    ASSERT_TRUE(mouse && keyboard);
  }
  // One frame's input as the engine reads it: events pumped, then the mouse and the keyboard read.
  bool Frame() {
    bool close = window->PumpEvents();
    mouse->Update();
    keyboard->Read();
    return close;
  }
  int KeysDown() {
    int count = 0;
    for (int code = 0; code < 256; ++code)
      count += keyboard->IsKeyDown(code);
    return count;
  }

  CTempFolder folder;
  std::unique_ptr<CDisplayWindow> window;
  std::unique_ptr<CDirectInput8> input;
  std::unique_ptr<CMouse> mouse;
  std::unique_ptr<CKeyboard> keyboard;
};

TEST_F(InputTest, EveryKeyTheGameReadsArrivesUnderItsDirectInputCode) {
  struct Key {
    const char *name;
    int code;
  } keys[] = {
      {"Escape", 1},      {"1", 2},
      {"2", 3},           {"3", 4},
      {"4", 5},           {"5", 6},
      {"6", 7},           {"7", 8},
      {"8", 9},           {"9", 10},
      {"0", 11},          {"Backspace", 14},
      {"Left Shift", 42}, {"Right Shift", 54},
      {"F1", 59},         {"A", 0x1E},
      {"B", 0x30},        {"C", 0x2E},
      {"D", 0x20},        {"E", 0x12},
      {"F", 0x21},        {"G", 0x22},
      {"H", 0x23},        {"I", 0x17},
      {"J", 0x24},        {"K", 0x25},
      {"L", 0x26},        {"M", 0x32},
      {"N", 0x31},        {"O", 0x18},
      {"P", 0x19},        {"Q", 0x10},
      {"R", 0x13},        {"S", 0x1F},
      {"T", 0x14},        {"U", 0x16},
      {"V", 0x2F},        {"W", 0x11},
      {"X", 0x2D},        {"Y", 0x15},
      {"Z", 0x2C},
  };
  for (const Key &key : keys) {
    ASSERT_TRUE(CDisplayWindow::PostKeyEvent(key.name, true)) << key.name;
    Frame();
    EXPECT_TRUE(keyboard->IsKeyDown(key.code)) << key.name;
    EXPECT_EQ(KeysDown(), 1) << key.name;
    ASSERT_TRUE(CDisplayWindow::PostKeyEvent(key.name, false));
    Frame(); // let go during this frame: still down in it
    Frame();
    EXPECT_EQ(KeysDown(), 0) << key.name;
  }
  EXPECT_FALSE(keyboard->IsKeyDown(-1));
  EXPECT_FALSE(keyboard->IsKeyDown(256));
}

// A key is down in a frame when it was down at any moment since the frame before: held, pressed
// or let go in between.
TEST_F(InputTest, AKeyIsDownInEveryFrameItWasDownDuringAndAShortTapInExactlyOne) {
  CDisplayWindow::PostKeyEvent("Escape", true);
  for (int frame = 0; frame < 3; ++frame) {
    Frame();
    EXPECT_TRUE(keyboard->IsKeyDown(1)) << frame;
  }
  CDisplayWindow::PostKeyEvent("Escape", false);
  Frame();
  EXPECT_TRUE(keyboard->IsKeyDown(1)); // it was down until it was let go, during this frame
  Frame();
  EXPECT_FALSE(keyboard->IsKeyDown(1));

  // Pressed and released between two frames: seen in the next frame, then gone.
  CDisplayWindow::PostKeyEvent("F1", true);
  CDisplayWindow::PostKeyEvent("F1", false);
  Frame();
  EXPECT_TRUE(keyboard->IsKeyDown(59));
  keyboard->Read(); // a second read in the same frame sees it too
  EXPECT_TRUE(keyboard->IsKeyDown(59));
  Frame();
  EXPECT_FALSE(keyboard->IsKeyDown(59));

  // The same through the input directly, as a test harness feeds it.
  window->Input().KeyDown(2);
  window->Input().KeyUp(2);
  Frame();
  EXPECT_TRUE(keyboard->IsKeyDown(2));
  Frame();
  EXPECT_FALSE(keyboard->IsKeyDown(2));

  // A key let go that was never down (its press went to the window) is not a key of the frame.
  window->Input().KeyUp(3);
  Frame();
  EXPECT_FALSE(keyboard->IsKeyDown(3));
}

// The fast chord: Ctrl held, the letter tapped, and Ctrl let go before the frame that sees the
// letter. Every key of the chord was down during that frame, so the frame sees the whole chord.
TEST_F(InputTest, AChordLetGoQuicklyIsSeenWholeInOneFrame) {
  constexpr int kZ = 0x2C;
  struct Case {
    const char *what;
    bool controlUpWithLetter; // Ctrl's release comes in the letter's pump, else a pump later
  } cases[] = {{"Ctrl let go in the letter's pump", true}, {"Ctrl let go a pump later", false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    CDisplayWindow::PostKeyEvent("Left Ctrl", true);
    Frame();
    EXPECT_TRUE(keyboard->IsControlDown());
    CDisplayWindow::PostKeyEvent("Z", true);
    CDisplayWindow::PostKeyEvent("Z", false);
    if (c.controlUpWithLetter) CDisplayWindow::PostKeyEvent("Left Ctrl", false);
    Frame();
    EXPECT_TRUE(keyboard->IsControlDown());
    EXPECT_TRUE(keyboard->IsKeyDown(kZ));
    if (!c.controlUpWithLetter) CDisplayWindow::PostKeyEvent("Left Ctrl", false);
    Frame();
    EXPECT_FALSE(keyboard->IsKeyDown(kZ));
    EXPECT_EQ(keyboard->IsControlDown(), !c.controlUpWithLetter);
    Frame();
    EXPECT_EQ(KeysDown(), 0);
  }
}

TEST_F(InputTest, CloseRequestsComeFromTheWindowAndAltF4) {
  EXPECT_FALSE(Frame());
  CDisplayWindow::PostKeyEvent("F4", true);
  EXPECT_FALSE(Frame()); // F4 alone is just a key
  CDisplayWindow::PostKeyEvent("F4", false);
  CDisplayWindow::PostKeyEvent("F4", true, true);
  EXPECT_TRUE(Frame());
  EXPECT_FALSE(Frame());
  CDisplayWindow::PostCloseRequest();
  EXPECT_TRUE(Frame());
  EXPECT_FALSE(CDisplayWindow::PostKeyEvent("No Such Key", true));
}

TEST_F(InputTest, MovementIsScaledBySensitivityAndTruncatedAtEveryRead) {
  struct Case {
    float sensitivity;
    int startX;
    int counts;
    int endX;
  } cases[] = {
      {1.5f, 100, 10, 115}, {1.5f, 100, 3, 104}, {1.5f, 100, 1, 101}, {1.5f, 100, -3, 96},
      {1.0f, 100, 1, 101},  {2.0f, 100, 7, 114}, {1.5f, 0, -1, 0},    {2.0f, 790, 50, 800},
  };
  for (const Case &c : cases) {
    mouse->x = c.startX;
    mouse->y = 300;
    mouse->sensitivity = c.sensitivity;
    CDisplayWindow::PostMouseMotion(c.counts, c.counts);
    Frame();
    EXPECT_EQ(mouse->x, c.endX) << c.sensitivity << " x " << c.counts;
    EXPECT_EQ(mouse->y, 300 + static_cast<int>(c.counts * c.sensitivity))
        << c.sensitivity << " x " << c.counts;
  }

  // Fractions are dropped at each read, not carried: three single counts at 1.5 move 3, not 4.
  mouse->x = 100;
  mouse->sensitivity = 1.5f;
  for (int i = 0; i < 3; ++i) {
    window->Input().MouseMotion(1, 0);
    Frame();
  }
  EXPECT_EQ(mouse->x, 103);
}

TEST_F(InputTest, CursorStaysWithinTheDisplayAndReachesItsFarEdges) {
  EXPECT_EQ(mouse->x, 0);
  EXPECT_EQ(mouse->y, 0);
  EXPECT_EQ(mouse->sensitivity, 1.0f);
  window->Input().MouseMotion(-5, -5);
  Frame();
  EXPECT_EQ(mouse->x, 0);
  EXPECT_EQ(mouse->y, 0);
  window->Input().MouseMotion(100000, 100000);
  Frame();
  EXPECT_EQ(mouse->x, 800);
  EXPECT_EQ(mouse->y, 600);
  window->Input().MouseMotion(-1, -1);
  Frame();
  EXPECT_EQ(mouse->x, 799);
  EXPECT_EQ(mouse->y, 599);
  // Absurd movements and sensitivities cannot overflow the position.
  mouse->sensitivity = 1.0e30f;
  window->Input().MouseMotion(2000000000, -2000000000);
  window->Input().MouseMotion(2000000000, -2000000000);
  Frame();
  EXPECT_EQ(mouse->x, 800);
  EXPECT_EQ(mouse->y, 0);
}

TEST_F(InputTest, ButtonsShowAtEveryReadOfAFrameAndMovementOnlyOnce) {
  CDisplayWindow::PostMouseButton(0, true);
  window->Input().MouseMotion(10, 0);
  Frame();
  EXPECT_TRUE(mouse->buttonStates[0] & 0x80);
  EXPECT_EQ(mouse->x, 10);
  mouse->Update(); // the widgets read the mouse again in the same frame
  EXPECT_TRUE(mouse->buttonStates[0] & 0x80);
  EXPECT_EQ(mouse->x, 10);
  EXPECT_EQ(mouse->dx, 0);
  Frame();
  EXPECT_TRUE(mouse->buttonStates[0] & 0x80); // still held
  CDisplayWindow::PostMouseButton(0, false);
  Frame();
  EXPECT_FALSE(mouse->buttonStates[0] & 0x80);

  // A click quicker than a frame still counts, for the whole of one frame.
  CDisplayWindow::PostMouseButton(0, true);
  CDisplayWindow::PostMouseButton(0, false);
  Frame();
  EXPECT_TRUE(mouse->buttonStates[0] & 0x80);
  mouse->Update();
  EXPECT_TRUE(mouse->buttonStates[0] & 0x80);
  Frame();
  EXPECT_FALSE(mouse->buttonStates[0] & 0x80);

  CDisplayWindow::PostMouseButton(1, true);
  Frame();
  EXPECT_TRUE(mouse->buttonStates[1] & 0x80);
  EXPECT_FALSE(mouse->buttonStates[0] & 0x80);
}

TEST_F(InputTest, LosingTheFocusReleasesEverything) {
  window->Input().ButtonDown(0);
  window->Input().KeyDown(1);
  window->Input().MouseMotion(50, 50);
  ASSERT_TRUE(CDisplayWindow::PostFocusLost());
  Frame();
  EXPECT_FALSE(mouse->buttonStates[0] & 0x80);
  EXPECT_FALSE(keyboard->IsKeyDown(1));
  EXPECT_EQ(mouse->x, 0);
}

// The game draws its own cursor from the mouse's movement. For it to stay under the player's hand
// when the 800 x 600 picture is shown larger or smaller, the movement over the window is counted
// in picture pixels: the picture is scaled by the smaller ratio of window to picture, the other
// side getting bars.
TEST_F(InputTest, MovementOverAResizedWindowIsCountedInPicturePixels) {
  struct Case {
    int width, height; // the window
    int counts;        // window pixels moved, on each axis
    int moved;         // picture pixels the cursor moves
  } cases[] = {
      {800, 600, 120, 120},   // the picture's own size
      {1600, 1200, 120, 60},  // twice as large
      {1920, 1080, 180, 100}, // full HD: 1.8 times, bars at the sides
      {1000, 600, 120, 120},  // wider: bars at the sides, the height decides
      {800, 900, 120, 120},   // taller: bars above and below, the width decides
      {400, 300, 60, 120},    // half the size
      {1600, 1200, -120, -60},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    ASSERT_TRUE(CDisplayWindow::PostWindowResized(c.width, c.height));
    mouse->x = 400;
    mouse->y = 300;
    CDisplayWindow::PostMouseMotion(c.counts, c.counts);
    Frame();
    EXPECT_EQ(mouse->x, 400 + c.moved);
    EXPECT_EQ(mouse->y, 300 + c.moved);
  }

  // Slow movement is not lost: at three times the size, every third window pixel moves the cursor.
  ASSERT_TRUE(CDisplayWindow::PostWindowResized(2400, 1800));
  mouse->x = 400;
  for (int i = 0; i < 9; ++i) {
    CDisplayWindow::PostMouseMotion(1, 0);
    Frame();
  }
  EXPECT_EQ(mouse->x, 403);
  // The game's own mouse sensitivity applies on top.
  ASSERT_TRUE(CDisplayWindow::PostWindowResized(1600, 1200));
  mouse->x = 400;
  mouse->sensitivity = 2.0f;
  CDisplayWindow::PostMouseMotion(50, 0);
  Frame();
  EXPECT_EQ(mouse->x, 450);
  EXPECT_FALSE(CDisplayWindow::PostWindowResized(0, 600));
}

// Alt+Enter belongs to the window (full screen or not); the game sees neither Enter nor a change.
TEST_F(InputTest, AltEnterIsTheWindowsAndNotTheGames) {
  constexpr int kReturn = 0x1C;
  ASSERT_TRUE(CDisplayWindow::PostKeyEvent("Return", true, true));
  Frame();
  EXPECT_FALSE(keyboard->IsKeyDown(kReturn));
  CDisplayWindow::PostKeyEvent("Return", false);
  Frame();
  // A headless window has no screen: it keeps the mode Alt+Enter chose, and nothing else changes.
  EXPECT_TRUE(window->IsFullScreen());
  EXPECT_TRUE(window->ToggleFullScreen());
  EXPECT_FALSE(window->IsFullScreen());
  EXPECT_EQ(window->RefreshRate(), 0);
  CDisplayWindow::PostKeyEvent("Return", true);
  Frame();
  EXPECT_TRUE(keyboard->IsKeyDown(kReturn));
}

} // namespace
