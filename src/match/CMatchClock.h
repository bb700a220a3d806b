// The two clocks of a match played with a time control ("5 minutes + 3 seconds a move").
//
// Time is counted, never frames: every call is given the program's tick count (GetTickCount), and
// the running clock is charged the ticks gone by since it was last looked at, however many frames
// that took, so a frame that stalls neither gives nor takes time (and the 32-bit tick count may wrap).
//
// How a match drives it:
//   no clock runs before White's first move; when a move is chosen (its piece starts to slide) the
//   mover's clock stops; when the move has finished sliding the mover's increment is added (only to a
//   clock that had started) and the other side's clock starts. While a piece slides neither runs.
//   A computer's clock runs while it thinks, like a person's.
//   A clock that reaches zero has fallen: Flagged() names that side from then on, and nothing runs.
// Take back puts both clocks back as they stood in the position taken back to (Snapshot/Restore);
// a saved match keeps both times and resumes with them.
#pragma once

#include <cstdint>
#include <string>

struct STimeControl {
  uint32_t baseMs = 0;      // 0: no clock
  uint32_t incrementMs = 0; // added after each of a side's moves

  bool HasClock() const { return baseMs > 0; }
  bool operator==(const STimeControl &other) const {
    return baseMs == other.baseMs && incrementMs == other.incrementMs;
  }
  // As a PGN TimeControl tag's value: "300+3", or "-" for no clock.
  std::string ToPgn() const;
  // Reads "SECONDS+SECONDS", "SECONDS" or "-"; false for anything else (a clock over ten hours, or
  // an increment over ten minutes, included), leaving `control` untouched.
  static bool FromPgn(const std::string &text, STimeControl &control);
};

class CMatchClock {
public:
  static constexpr int kNoSide = -1;
  // Below this much time left a clock shows tenths of a second.
  static constexpr int64_t kTenthsBelowMs = 10000;

  // Both clocks' times and which one runs, as a value that can be put back.
  struct SState {
    int64_t remainingMs[2] = {0, 0};
    bool started = false;  // White's first move has been chosen
    int running = kNoSide; // the side whose clock runs, or kNoSide
    int flagged = kNoSide;
  };

  // A new match: both sides have the whole base time, nothing runs.
  void Start(const STimeControl &control);
  // A resumed match: both sides have `white` and `black` milliseconds left, and once the side to move
  // is known (Resume) that side's clock runs, as it would have before the save.
  void StartFrom(const STimeControl &control, int64_t whiteMs, int64_t blackMs);

  bool HasClock() const { return control.HasClock(); }
  const STimeControl &Control() const { return control; }

  // Charges the running clock the time gone by; a clock that reaches zero falls.
  void Update(uint32_t now);
  // `side` (0 White, 1 Black) has chosen its move: its clock stops.
  void MoveChosen(int side, uint32_t now);
  // `side`'s move has finished: its increment is added (when its clock had run) and the other
  // side's clock starts. White's first move starts the clocks.
  void MoveCompleted(int side, uint32_t now);
  // Stops both clocks for good (the match has ended).
  void Stop(uint32_t now);
  // Starts `side`'s clock when the clocks have started and none has fallen (a resumed match, or the
  // position that take back went to).
  void Resume(int side, uint32_t now);

  // Time left, charged up to `now`; never below zero.
  int64_t RemainingMs(int side, uint32_t now) const;
  int Running() const { return state.running; }
  // The side whose clock has fallen, or kNoSide.
  int Flagged() const { return state.flagged; }

  SState Snapshot(uint32_t now) const;
  // Puts both clocks back as in `saved`; the running one counts from `now`.
  void Restore(const SState &saved, uint32_t now);

  // "4:12" (minutes and seconds), "1:02:03" past an hour, "9.3" under ten seconds; never negative.
  static std::string Format(int64_t ms);

private:
  STimeControl control;
  SState state;
  uint32_t since = 0; // the tick the running clock was last charged up to
};
