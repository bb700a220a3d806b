// The match clocks on a made-up tick count: each row is a match's clock events at given ticks and
// the times left, and the fallen flag, that must come of them.
#include "match/CMatchClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// c: the side's move is chosen (its piece starts to slide); d: its move has finished sliding;
// u: a frame looks at the clocks; s: a snapshot is kept (a position take back may return to);
// r: take back to the kept snapshot (its running clock runs again); l: saved and loaded, the side to
// move resuming; x: the match ends.
struct SEvent {
  // The letter picks the event from the list above; a letter not in that list matches no case of
  // the switch below and is skipped.
  char what;
  int side;
  // Tick of the test's own millisecond count, unsigned 32-bit, so a row can step past 0xFFFFFFFF
  // back to small values.
  uint32_t at;
};

// One row: the clock starts on `control`, replays `events` in order, then is updated and read at
// `readAt`.
struct SClockCase {
  const char *name;
  STimeControl control;
  std::vector<SEvent> events;
  uint32_t readAt;
  int64_t whiteMs;
  int64_t blackMs;
  // Side whose flag has fallen, or None.
  int flagged;
};

// None is the clock's own no-side value, so a row's expectation compares directly with Flagged().
constexpr int W = 0, B = 1, None = CMatchClock::kNoSide;
// Base and increment in milliseconds, 300000 and 3000, which ToPgn writes as "300+3".
constexpr STimeControl kBlitz{300000, 3000};
constexpr STimeControl kNoIncrement{60000, 0};

// Worked row three: Black thinks 0 to 10000, slides 10000 to 11000 unclocked and gains 3000,
// leaving 293000; White runs 11000 to 31000, slides, gains 3000, leaving 283000. In the wrap row
// Black runs from 0xFFFFF000 to 0x1F40, 4096 + 8000 = 12096 ticks, leaving 47904.
const SClockCase kCases[] = {
    {"nothing runs before White's first move", kBlitz, {{'u', W, 50000}}, 90000, 300000, 300000, None},
    {"White's first move starts Black's clock and earns no increment",
     kBlitz,
     {{'c', W, 5000}, {'d', W, 6000}},
     16000,
     300000,
     290000,
     None},
    {"each later move earns its increment once it has finished",
     kBlitz,
     {{'c', W, 0}, {'d', W, 0}, {'c', B, 10000}, {'d', B, 11000}, {'c', W, 31000}, {'d', W, 32000}},
     32000,
     283000,
     293000,
     None},
    {"no clock runs while a piece slides",
     kNoIncrement,
     {{'c', W, 0}, {'d', W, 0}, {'c', B, 1000}, {'u', B, 40000}, {'d', B, 41000}},
     41000,
     60000,
     59000,
     None},
    {"a stalled frame neither gives nor takes time",
     kNoIncrement,
     {{'c', W, 0}, {'d', W, 0}, {'u', B, 1}, {'u', B, 29999}},
     30000,
     60000,
     30000,
     None},
    {"a move completed after its side's flag fell earns no increment and starts no clock",
     kBlitz,
     {{'c', W, 0}, {'d', W, 0}, {'d', B, 400000}},
     410000,
     300000,
     0,
     B},
    {"Black's flag falls", kNoIncrement, {{'c', W, 0}, {'d', W, 0}, {'u', B, 60000}}, 70000, 60000, 0, B},
    {"White's flag falls",
     kNoIncrement,
     {{'c', W, 0}, {'d', W, 0}, {'c', B, 1000}, {'d', B, 1000}, {'u', W, 61000}},
     61000,
     0,
     59000,
     W},
    {"a flag does not fall while the other side's piece slides, only after",
     STimeControl{2000, 0},
     {{'c', W, 0},
      {'d', W, 0},
      {'c', B, 500},
      {'d', B, 500},
      {'c', W, 1500},
      {'u', W, 4000},
      {'d', W, 4000},
      {'u', B, 4500}},
     4500,
     1000,
     1000,
     None},
    {"the flag falls once the slide has ended and the time is gone",
     STimeControl{2000, 0},
     {{'c', W, 0}, {'d', W, 0}, {'c', B, 500}, {'d', B, 3000}, {'u', W, 5000}},
     5000,
     0,
     1500,
     W},
    {"a computer thinking past its flag loses, and its late move changes nothing",
     kNoIncrement,
     {{'c', W, 0}, {'d', W, 0}, {'u', B, 59000}, {'u', B, 61000}, {'c', B, 62000}, {'d', B, 63000}},
     63000,
     60000,
     0,
     B},
    {"take back puts both clocks back as they stood",
     kBlitz,
     {{'c', W, 0},
      {'d', W, 0},
      {'s', W, 0},
      {'c', B, 20000},
      {'d', B, 20000},
      {'c', W, 50000},
      {'d', W, 50000},
      {'r', B, 60000}},
     70000,
     300000,
     290000,
     None},
    {"save and load go on with both times, the side to move running",
     kBlitz,
     {{'c', W, 0}, {'d', W, 0}, {'c', B, 20000}, {'d', B, 20000}, {'l', W, 25000}, {'u', W, 90000}},
     100000,
     220000,
     283000,
     None},
    {"the tick count wraps",
     kNoIncrement,
     {{'c', W, 0xFFFFF000u}, {'d', W, 0xFFFFF000u}, {'u', B, 0x00000FA0u}},
     0x00001F40u,
     60000,
     47904,
     None},
    {"a match that ends stops both clocks",
     kNoIncrement,
     {{'c', W, 0}, {'d', W, 0}, {'x', B, 1000}},
     50000,
     60000,
     59000,
     None},
};

TEST(MatchClockTest, EventsGiveTheTimesLeftAndTheFallenFlag) {
  for (const SClockCase &c : kCases) {
    SCOPED_TRACE(c.name);
    CMatchClock clock;
    clock.Start(c.control);
    // Holds a default state until an 's' event fills it; an 'r' event restores whatever it holds.
    CMatchClock::SState kept;
    for (const SEvent &e : c.events) {
      switch (e.what) {
      case 'c':
        clock.MoveChosen(e.side, e.at);
        break;
      case 'd':
        clock.MoveCompleted(e.side, e.at);
        break;
      case 'u':
        clock.Update(e.at);
        break;
      case 's':
        kept = clock.Snapshot(e.at);
        break;
      case 'r':
        clock.Restore(kept, e.at);
        break;
      case 'l': {
        // Both times are read at the load tick, so the running side's use up to then carries over:
        // in the save row White's 5000 from 20000 to 25000 leaves 295000, and 75000 more by the
        // read leaves 220000.
        const int64_t white = clock.RemainingMs(W, e.at), black = clock.RemainingMs(B, e.at);
        CMatchClock loaded;
        loaded.StartFrom(c.control, white, black);
        loaded.Resume(e.side, e.at);
        // The resumed clock replaces the old one, so later events and the final read go to it.
        clock = loaded;
        break;
      }
      case 'x':
        clock.Stop(e.at);
        break;
      }
    }
    // A last Update at readAt lets a flag due by then fall before Flagged() is checked, as a frame
    // would.
    clock.Update(c.readAt);
    EXPECT_EQ(clock.RemainingMs(W, c.readAt), c.whiteMs);
    EXPECT_EQ(clock.RemainingMs(B, c.readAt), c.blackMs);
    EXPECT_EQ(clock.Flagged(), c.flagged);
  }
}

// Rows show m:ss from 10000 ms up, h:mm:ss past an hour and seconds with one decimal below 10000;
// digits are cut, not rounded (252999 gives 4:12, 9999 gives 9.9), and a negative time shows 0.0.
TEST(MatchClockTest, TimeIsShownWithTenthsBelowTenSeconds) {
  const struct {
    int64_t ms;
    const char *shown;
  } rows[] = {{300000, "5:00"}, {252999, "4:12"}, {10000, "0:10"}, {9999, "9.9"},
              {3050, "3.0"},    {0, "0.0"},       {-20, "0.0"},    {3723000, "1:02:03"}};
  for (const auto &row : rows)
    EXPECT_EQ(CMatchClock::Format(row.ms), row.shown) << row.ms;
}

// Tags count seconds and the control milliseconds; "-" reads as a zero control. Refused rows: a
// zero base with an increment, a number missing on either side of '+', a non-digit, a base above
// 36000 or an increment above 600 seconds, overflow and empty text.
TEST(MatchClockTest, TimeControlsReadAndWriteAsPgnTags) {
  const struct {
    const char *text;
    bool read;
    STimeControl control;
    const char *written;
  } rows[] = {{"300+3", true, {300000, 3000}, "300+3"},
              {"900+10", true, {900000, 10000}, "900+10"},
              {"600", true, {600000, 0}, "600"},
              {"-", true, {0, 0}, "-"},
              {"0+3", false, {}, ""},
              {"300+", false, {}, ""},
              {"+3", false, {}, ""},
              {"3a0+3", false, {}, ""},
              {"36001+0", false, {}, ""},
              {"300+601", false, {}, ""},
              {"99999999999999999999", false, {}, ""},
              {"", false, {}, ""}};
  for (const auto &row : rows) {
    // Seeded with a value no row reads, so a failed read that still writes into `control` is
    // caught by the else branch.
    STimeControl control{1, 1};
    EXPECT_EQ(STimeControl::FromPgn(row.text, control), row.read) << row.text;
    if (row.read) {
      EXPECT_TRUE(control == row.control) << row.text;
      EXPECT_EQ(control.ToPgn(), row.written);
    } else {
      EXPECT_TRUE(control == (STimeControl{1, 1})) << row.text << " changed what it could not read";
    }
  }
}

} // namespace
