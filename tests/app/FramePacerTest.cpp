// The main loop's pacing: no more frames than the display shows, whatever the renderer does, and
// no time lost where the frames are slow or the retrace already paces them. All on the test clock.
#include "CTestClock.h"
#include "app/CFramePacer.h"

#include <gtest/gtest.h>

namespace {

struct SRun {
  uint32_t elapsed; // from the end of the first frame to the end of the last
  uint32_t slept;
};

// `frames` frames of `workMs` each (the time a frame takes before Wait: drawing, and presenting).
SRun RunFrames(CTestClock &clock, CFramePacer &pacer, int frames, uint32_t workMs, bool retrace) {
  uint32_t start = clock.Now(), sleptBefore = clock.Slept();
  for (int i = 0; i < frames; ++i) {
    clock.Advance(workMs);
    pacer.Wait(retrace);
  }
  return SRun{clock.Now() - start, clock.Slept() - sleptBefore};
}

TEST(FramePacerTest, FramesComeAtTheDisplaysRateUnlessTheRetraceOrTheWorkHoldsThemBack) {
  struct Case {
    const char *what;
    int rate;
    uint32_t workMs;
    bool retrace;
    int frames;
    uint32_t elapsed; // expected, within a millisecond
    bool sleeps;
  } cases[] = {
      {"quick frames at 60 Hz", 60, 2, false, 120, 2000, true},
      {"rate unknown: 60 Hz", 0, 2, false, 120, 2000, true},
      {"a 144 Hz display", 144, 1, false, 144, 1000, true},
      {"frames slower than the display", 60, 30, false, 30, 900, false},
      {"a retrace that returns at once (virtual display)", 60, 2, true, 60, 1000, true},
      {"a retrace that holds each frame (16.7 ms)", 60, 17, true, 60, 1020, false},
      {"a retrace on a slightly faster display", 60, 16, true, 60, 960, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    CTestClock clock;
    CFramePacer pacer;
    pacer.SetRefreshRate(c.rate);
    EXPECT_EQ(pacer.RefreshRate(), c.rate > 0 ? c.rate : CFramePacer::kDefaultRate);
    pacer.Wait(c.retrace); // the first frame starts the schedule
    SRun run = RunFrames(clock, pacer, c.frames, c.workMs, c.retrace);
    EXPECT_NEAR(run.elapsed, c.elapsed, 1);
    EXPECT_EQ(run.slept > 0, c.sleeps) << run.slept;
  }
}

TEST(FramePacerTest, ALateFrameIsNotMadeUpForWithABurstOfQuickOnes) {
  CTestClock clock;
  CFramePacer pacer;
  pacer.Wait(false);
  RunFrames(clock, pacer, 10, 2, false);
  // A frame that took a fifth of a second (a computer player thinking, a file loaded).
  RunFrames(clock, pacer, 1, 200, false);
  SRun after = RunFrames(clock, pacer, 30, 2, false);
  EXPECT_NEAR(after.elapsed, 500, 1);
}

TEST(FramePacerTest, AChangeOfRateTakesEffectFromTheNextFrame) {
  CTestClock clock;
  CFramePacer pacer;
  pacer.Wait(false);
  RunFrames(clock, pacer, 30, 1, false);
  pacer.SetRefreshRate(120); // the window went to another screen
  pacer.Wait(false);
  SRun run = RunFrames(clock, pacer, 120, 1, false);
  EXPECT_NEAR(run.elapsed, 1000, 1);
}

} // namespace
