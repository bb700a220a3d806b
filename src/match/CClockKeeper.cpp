/*
 * Keeps, beside a CMatchClock, each move's mover time left in afterMove, indexed by record
 * position, and converts times to and from the PGN clock text. StartFromRecord fills afterMove
 * from move comments before StateAfter reads it. MoveCompleted adds a time, Restore trims times on
 * take back, and AddTo writes the tags and the per-move comments.
 */
#include "match/CClockKeeper.h"

#include "record/CPgnWriter.h"

#include <cctype>
#include <cstdio>

namespace {

constexpr const char *kClockTag = "[%clk ";

// The mover of the record's move `index` when `startSide` made the first.
int MoverOf(std::size_t index, Side startSide) {
  const int first = startSide == White ? 0 : 1;
  return index % 2 == 0 ? first : 1 - first;
}

// A run of at most `most` digits at `at`, moved past; false for none.
bool ReadNumber(const std::string &text, std::size_t &at, std::size_t most, int64_t &value) {
  const std::size_t start = at;
  value = 0;
  // The `at - start < most` test caps the digits: reading "123" with most 2 yields 12 and leaves
  // `at` on the 3.
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) && at - start < most)
    value = value * 10 + (text[at++] - '0');
  return at > start;
}

} // namespace

void CClockKeeper::Start(const STimeControl &control) {
  clock = CMatchClock();
  clock.Start(control);
  afterMove.clear();
}

void CClockKeeper::StartFromRecord(const std::map<std::string, std::string> &tags,
                                   const std::vector<std::string> &comments, std::size_t moves, Side startSide,
                                   int toMove, uint32_t now) {
  End();
  const auto tag = tags.find("TimeControl");
  STimeControl control;
  // An absent, unparsable or clockless TimeControl leaves the keeper as End left it, with no clock
  // and no kept times.
  if (tag == tags.end() || !STimeControl::FromPgn(tag->second, control) || !control.HasClock()) return;
  clock.Start(control);
  // Each move starts unknown; a comment without a readable clock keeps it so, and comments past
  // `moves` are ignored.
  afterMove.assign(moves, kUnknownMs);
  for (std::size_t i = 0; i < moves && i < comments.size(); ++i) {
    int64_t ms = 0;
    if (ReadClockComment(comments[i], ms)) afterMove[i] = ms;
  }
  if (moves == 0) return; // nothing has run yet: White's first move starts the clocks
  CMatchClock::SState state = StateAfter(moves, startSide);
  // The times at the save, where the record has them.
  const char *const savedTags[2] = {kWhiteClockTag, kBlackClockTag};
  for (int side = 0; side < 2; ++side) {
    const auto saved = tags.find(savedTags[side]);
    int64_t ms = 0;
    std::size_t at = 0;
    // The saved tag overrides the last move's comment only when its whole value parses, since it
    // also counts time used after that move.
    if (saved != tags.end() && ReadClockText(saved->second, at, ms) && at == saved->second.size())
      state.remainingMs[side] = ms;
  }
  clock.StartFrom(control, state.remainingMs[0], state.remainingMs[1]);
  // A side whose time was gone when the match was saved has lost on time, and stays so.
  if (state.remainingMs[0] <= 0 || state.remainingMs[1] <= 0) {
    CMatchClock::SState fallen = clock.Snapshot(now);
    // The side to move is the flagged one if its time is out; otherwise White if White's is out,
    // else Black.
    fallen.flagged = state.remainingMs[toMove] <= 0 ? toMove : (state.remainingMs[0] <= 0 ? 0 : 1);
    fallen.running = CMatchClock::kNoSide;
    clock.Restore(fallen, now);
    return;
  }
  clock.Resume(toMove, now);
}

void CClockKeeper::End() {
  clock = CMatchClock();
  afterMove.clear();
}

void CClockKeeper::MoveCompleted(int side, std::size_t recordIndex, uint32_t now) {
  if (!HasClock()) return;
  clock.MoveCompleted(side, now);
  // Times from recordIndex on are dropped and any gap is padded with kUnknownMs: size 2 and
  // recordIndex 4 leave indices 2 and 3 unknown and put the new time at 4.
  if (afterMove.size() > recordIndex) afterMove.resize(recordIndex);
  afterMove.resize(recordIndex, kUnknownMs);
  afterMove.push_back(clock.RemainingMs(side, now));
}

void CClockKeeper::Restore(const CMatchClock::SState &state, std::size_t recordLength, uint32_t now) {
  if (!HasClock()) return;
  clock.Restore(state, now);
  if (afterMove.size() > recordLength) afterMove.resize(recordLength);
}

CMatchClock::SState CClockKeeper::StateAfter(std::size_t count, Side startSide) const {
  CMatchClock::SState state;
  const int64_t base = clock.Control().baseMs;
  // Each known entry overwrites its mover's value, so each side ends with its latest known time,
  // or the base time when none is known.
  state.remainingMs[0] = state.remainingMs[1] = base;
  for (std::size_t i = 0; i < count && i < afterMove.size(); ++i) {
    if (afterMove[i] != kUnknownMs) state.remainingMs[MoverOf(i, startSide)] = afterMove[i];
  }
  state.started = count > 0;
  // The side opposite the last mover runs; with no moves the clock is neither started nor running.
  state.running = count > 0 ? 1 - MoverOf(count - 1, startSide) : CMatchClock::kNoSide;
  return state;
}

void CClockKeeper::AddTo(SPgnTags &tags, uint32_t now) const {
  if (!HasClock()) return;
  tags.more.emplace_back("TimeControl", clock.Control().ToPgn());
  // The times left at the save itself, to the millisecond: the side to move has used some of its
  // time since its last move's comment.
  tags.more.emplace_back(kWhiteClockTag, ClockText(clock.RemainingMs(0, now), true));
  tags.more.emplace_back(kBlackClockTag, ClockText(clock.RemainingMs(1, now), true));
  tags.moveComments.assign(afterMove.size(), std::string());
  for (std::size_t i = 0; i < afterMove.size(); ++i) {
    // Unknown times get an empty comment, so the comment list stays aligned with the record.
    if (afterMove[i] != kUnknownMs) tags.moveComments[i] = ClockComment(afterMove[i]);
  }
}

std::string CClockKeeper::ClockText(int64_t ms, bool exact) {
  // Negative times print as zero; 252345 ms gives 0:04:12, plus .345 when exact.
  if (ms < 0) ms = 0;
  const int64_t seconds = ms / 1000;
  char text[48];
  std::snprintf(text, sizeof text, "%d:%02d:%02d", static_cast<int>(seconds / 3600),
                static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
  std::string written = text;
  if (exact && ms % 1000 != 0) {
    std::snprintf(text, sizeof text, ".%03d", static_cast<int>(ms % 1000));
    written += text;
  }
  return written;
}

bool CClockKeeper::ReadClockText(const std::string &text, std::size_t &at, int64_t &ms) {
  int64_t hours = 0, minutes = 0, seconds = 0, millis = 0;
  if (!ReadNumber(text, at, 2, hours) || at >= text.size() || text[at++] != ':') return false;
  if (!ReadNumber(text, at, 2, minutes) || minutes > 59 || at >= text.size() || text[at++] != ':') return false;
  if (!ReadNumber(text, at, 2, seconds) || seconds > 59) return false;
  if (at < text.size() && text[at] == '.') {
    ++at;
    const std::size_t start = at;
    if (!ReadNumber(text, at, 3, millis)) return false;
    // A short fraction is scaled to milliseconds: .5 reads 5 from one digit and becomes 500, so
    // 0:04:12.5 gives 252500.
    for (std::size_t digits = at - start; digits < 3; ++digits)
      millis *= 10;
  }
  ms = ((hours * 60 + minutes) * 60 + seconds) * 1000 + millis;
  return true;
}

std::string CClockKeeper::ClockComment(int64_t ms) { return kClockTag + ClockText(ms, false) + "]"; }

bool CClockKeeper::ReadClockComment(const std::string &comment, int64_t &ms) {
  const std::size_t found = comment.find(kClockTag);
  if (found == std::string::npos) return false;
  std::size_t at = found + std::char_traits<char>::length(kClockTag);
  // Spaces after the tag are skipped, and the time must be followed directly by the closing
  // bracket.
  while (at < comment.size() && comment[at] == ' ')
    ++at;
  int64_t read = 0;
  if (!ReadClockText(comment, at, read) || at >= comment.size() || comment[at] != ']') return false;
  ms = read;
  return true;
}
