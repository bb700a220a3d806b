#include "platform/Clock.h"

#include <chrono>
#include <thread>

namespace {

// Milliseconds since the program started, from the system's monotonic clock. It needs no library
// beyond the standard one, so the command-line tools that search start without loading SDL.
class CSystemClock : public CClockSource {
public:
  uint32_t Ticks() override {
    const auto elapsed = std::chrono::steady_clock::now() - start;
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
  }
  void Delay(uint32_t milliseconds) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }

private:
  const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

CSystemClock systemClock;
CClockSource *currentSource = &systemClock;

} // namespace

uint32_t GetTickCount() { return currentSource->Ticks(); }

void Sleep(uint32_t milliseconds) { currentSource->Delay(milliseconds); }

void SetClockSource(CClockSource *source) { currentSource = source ? source : &systemClock; }
