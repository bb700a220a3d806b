// Keeps the main loop from making more frames than the display shows. After each frame, Wait
// sleeps out what is left of the display's frame time (1000 / refresh rate ms; 60 Hz when the rate
// is unknown), on a schedule that keeps the average exact although the clock counts whole
// milliseconds. A frame that ran late is not made up for by a burst of quick ones: once more than
// a frame behind, the schedule starts again from now.
//
// Where presenting already waited for the screen's retrace, the display paces the loop by itself
// and Wait adds nothing. A display that claims to wait but returns at once (a virtual one) is
// recognised by frames coming quicker than its refresh rate, and then paced like any other.
//
// Everything goes through the program's clock (GetTickCount, Sleep), so a test clock drives it.
#pragma once

#include <cstdint>

class CFramePacer {
public:
  static constexpr int kDefaultRate = 60;
  // A frame that takes at least its time less this much was held back by the retrace.
  static constexpr uint32_t kRetraceSlackMs = 2;

  // Frames a second the display shows; 0 or less for unknown.
  void SetRefreshRate(int framesPerSecond);
  int RefreshRate() const { return rate; }

  // Called once after every frame has been presented. `presentWaitedForRetrace` says that the
  // renderer presents at the retrace.
  void Wait(bool presentWaitedForRetrace);

private:
  void Restart(uint32_t now);

  int rate = kDefaultRate;
  bool started = false;
  uint32_t anchor = 0;   // the tick the schedule counts from
  uint32_t frames = 0;   // frames since the anchor
  uint32_t lastWake = 0; // when the previous Wait returned: the start of this frame
};
