// The clocks of one match as the match keeps them (CMatchClock does the counting): the time each
// side had left after each of its moves, so that a take back, a save and a resumed save put both
// clocks back as they stood.
//
// The record carries them: the TimeControl tag ("300+3") and, after each move, the mover's time left
// once its increment was added, as a comment ("{[%clk 0:04:12]}"). A resumed match reads both back;
// a record without a TimeControl tag (or none at all) resumes without a clock.
#pragma once

#include "match/CMatchClock.h"
#include "rules/ChessTypes.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct SPgnTags;

class CClockKeeper {
public:
  static constexpr int64_t kUnknownMs = -1;
  static constexpr const char *kWhiteClockTag = "WhiteClock";
  static constexpr const char *kBlackClockTag = "BlackClock";

  // A new match with `control` (no clock when it has none).
  void Start(const STimeControl &control);
  // A resumed match from its record's tags and move comments: `moves` moves, the first made by
  // `startSide`, `toMove` to move now. Without a usable TimeControl tag the match has no clock.
  void StartFromRecord(const std::map<std::string, std::string> &tags, const std::vector<std::string> &comments,
                       std::size_t moves, Side startSide, int toMove, uint32_t now);
  // No clock, nothing kept.
  void End();

  bool HasClock() const { return clock.HasClock(); }
  const CMatchClock &Clock() const { return clock; }
  CMatchClock &Clock() { return clock; }

  // `side`'s move has finished at `now`: the clock's increment, the other side's clock starts, and
  // the mover's time left is kept as the record's move number `recordIndex`.
  void MoveCompleted(int side, std::size_t recordIndex, uint32_t now);
  // Both clocks as a value a position keeps, and putting one back: the times kept for moves from
  // `recordLength` on are forgotten with the moves.
  CMatchClock::SState Snapshot(uint32_t now) const { return clock.Snapshot(now); }
  void Restore(const CMatchClock::SState &state, std::size_t recordLength, uint32_t now);
  // The clocks as they stood after the record's first `count` moves (the first made by
  // `startSide`), the side to move running: a position of a resumed record that take back reaches.
  CMatchClock::SState StateAfter(std::size_t count, Side startSide) const;

  // Puts the TimeControl tag, both times left at `now` (WhiteClock, BlackClock: "0:04:12.345") and
  // each move's clock comment into the record's tags (nothing without a clock).
  void AddTo(SPgnTags &tags, uint32_t now) const;
  // "[%clk 0:04:12]": hours, minutes and whole seconds, rounded down.
  static std::string ClockComment(int64_t ms);
  // The time of the first "[%clk H:MM:SS]" (seconds may carry a fraction) in a comment; false for
  // none or a broken one.
  static bool ReadClockComment(const std::string &comment, int64_t &ms);
  // "H:MM:SS", with ".mmm" when `exact` and the time is not whole seconds.
  static std::string ClockText(int64_t ms, bool exact);
  // Reads such a time at `at`, moving past it; false for a broken one.
  static bool ReadClockText(const std::string &text, std::size_t &at, int64_t &ms);

private:
  CMatchClock clock;
  std::vector<int64_t> afterMove; // by record index: the mover's time left after it, or kUnknownMs
};
