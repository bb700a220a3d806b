#include "app/CFramePacer.h"

#include "platform/Clock.h"

void CFramePacer::SetRefreshRate(int framesPerSecond) {
  int wanted = framesPerSecond > 0 ? framesPerSecond : kDefaultRate;
  if (wanted == rate) return;
  rate = wanted;
  started = false; // the schedule was counted in the old frame time
}

void CFramePacer::Restart(uint32_t now) {
  anchor = now;
  frames = 0;
}

void CFramePacer::Wait(bool presentWaitedForRetrace) {
  uint32_t now = GetTickCount();
  if (!started) {
    started = true;
    Restart(now);
    lastWake = now;
    return;
  }
  const uint32_t frameMs = 1000u / static_cast<uint32_t>(rate); // whole milliseconds, rounded down
  const uint32_t took = now - lastWake;
  ++frames;
  // The frame's end on the schedule: frame n ends n * 1000 / rate ms after the anchor.
  uint32_t deadline = anchor + static_cast<uint32_t>(static_cast<uint64_t>(frames) * 1000u / rate);
  int32_t early = static_cast<int32_t>(deadline - now);

  if (presentWaitedForRetrace && took + kRetraceSlackMs >= frameMs) {
    // The retrace held this frame back: the display keeps the time.
    Restart(now);
  } else if (early > 0) {
    Sleep(static_cast<uint32_t>(early));
  } else if (-early > static_cast<int32_t>(frameMs)) {
    Restart(now);
  }
  // Whole seconds leave the schedule, so that its numbers stay small on a long run.
  if (frames >= static_cast<uint32_t>(rate)) {
    anchor += 1000;
    frames -= static_cast<uint32_t>(rate);
  }
  lastWake = GetTickCount();
}
