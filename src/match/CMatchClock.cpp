#include "match/CMatchClock.h"

#include <cstdio>

namespace {

constexpr uint32_t kMostBaseMs = 10u * 3600u * 1000u;
constexpr uint32_t kMostIncrementMs = 600u * 1000u;

// Whole seconds from a run of decimal digits; false for none, for anything else, or past `most`.
bool ReadSeconds(const std::string &text, uint32_t mostMs, uint32_t &ms) {
  if (text.empty() || text.size() > 6) return false;
  uint32_t seconds = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    seconds = seconds * 10 + static_cast<uint32_t>(c - '0');
  }
  if (seconds > mostMs / 1000) return false;
  ms = seconds * 1000;
  return true;
}

} // namespace

std::string STimeControl::ToPgn() const {
  if (!HasClock()) return "-";
  std::string text = std::to_string(baseMs / 1000);
  if (incrementMs > 0) text += "+" + std::to_string(incrementMs / 1000);
  return text;
}

bool STimeControl::FromPgn(const std::string &text, STimeControl &control) {
  if (text == "-") {
    control = STimeControl();
    return true;
  }
  const size_t plus = text.find('+');
  STimeControl read;
  if (!ReadSeconds(text.substr(0, plus), kMostBaseMs, read.baseMs) || read.baseMs == 0) return false;
  if (plus != std::string::npos && !ReadSeconds(text.substr(plus + 1), kMostIncrementMs, read.incrementMs))
    return false;
  control = read;
  return true;
}

void CMatchClock::Start(const STimeControl &newControl) {
  StartFrom(newControl, newControl.baseMs, newControl.baseMs);
  state.started = false;
}

void CMatchClock::StartFrom(const STimeControl &newControl, int64_t whiteMs, int64_t blackMs) {
  control = newControl;
  state = SState();
  state.remainingMs[0] = whiteMs > 0 ? whiteMs : 0;
  state.remainingMs[1] = blackMs > 0 ? blackMs : 0;
  // A resumed match had started its clocks: the side to move goes on at Resume.
  state.started = true;
  since = 0;
}

void CMatchClock::Update(uint32_t now) {
  if (!HasClock() || state.running == kNoSide) return;
  // Unsigned difference: right across the tick count's wrap.
  const uint32_t gone = now - since;
  since = now;
  int64_t &left = state.remainingMs[state.running];
  left -= gone;
  if (left <= 0) {
    left = 0;
    state.flagged = state.running;
    state.running = kNoSide;
  }
}

void CMatchClock::MoveChosen(int side, uint32_t now) {
  Update(now);
  if (state.running == side) state.running = kNoSide;
}

void CMatchClock::MoveCompleted(int side, uint32_t now) {
  if (!HasClock() || state.flagged != kNoSide || (side != 0 && side != 1)) return;
  Update(now);
  // A flag that fell on the way (the mover's clock was still running) stays fallen: no increment
  // brings it back, and no clock starts.
  if (state.flagged != kNoSide) return;
  if (state.running == side) state.running = kNoSide;
  // Only a clock that has run earns its increment: White's first move is free and earns none.
  if (state.started) state.remainingMs[side] += control.incrementMs;
  state.started = true;
  state.running = 1 - side;
  since = now;
}

void CMatchClock::Stop(uint32_t now) {
  Update(now);
  state.running = kNoSide;
}

void CMatchClock::Resume(int side, uint32_t now) {
  if (!HasClock() || !state.started || state.flagged != kNoSide || (side != 0 && side != 1)) return;
  Update(now);
  state.running = side;
  since = now;
}

int64_t CMatchClock::RemainingMs(int side, uint32_t now) const {
  if (side != 0 && side != 1) return 0;
  int64_t left = state.remainingMs[side];
  if (side == state.running) left -= static_cast<uint32_t>(now - since);
  return left > 0 ? left : 0;
}

CMatchClock::SState CMatchClock::Snapshot(uint32_t now) const {
  SState saved = state;
  for (int side = 0; side < 2; ++side)
    saved.remainingMs[side] = RemainingMs(side, now);
  return saved;
}

void CMatchClock::Restore(const SState &saved, uint32_t now) {
  state = saved;
  since = now;
}

std::string CMatchClock::Format(int64_t ms) {
  if (ms < 0) ms = 0;
  char text[32];
  if (ms < kTenthsBelowMs) {
    // Rounded down, so a clock never shows time it no longer has.
    std::snprintf(text, sizeof text, "%d.%d", static_cast<int>(ms / 1000), static_cast<int>(ms / 100 % 10));
    return text;
  }
  const int64_t seconds = ms / 1000;
  const int hours = static_cast<int>(seconds / 3600);
  const int minutes = static_cast<int>(seconds / 60 % 60);
  const int secs = static_cast<int>(seconds % 60);
  if (hours > 0)
    std::snprintf(text, sizeof text, "%d:%02d:%02d", hours, minutes, secs);
  else
    std::snprintf(text, sizeof text, "%d:%02d", minutes, secs);
  return text;
}
