// What each fuzz target does with one input: the game's readers of untrusted bytes, each followed by
// the checks that must hold for anything it accepts. The fuzz targets and the corpus replay test call
// the same functions, so an input that once broke a reader keeps being tried by the ordinary tests.
//
// Every entry returns false when a check fails (the fuzz targets then stop with the input saved);
// memory faults are left to the sanitizers.
#pragma once

#include <cstddef>
#include <cstdint>

// A saved-game file: read it; what is read must write back to the same bytes' meaning, place onto a
// board with every piece, and leave the moves of the side to move countable.
bool FuzzSavedGame(const uint8_t *data, size_t size);
// A saves list: every name read is a valid save name.
bool FuzzSavesList(const uint8_t *data, size_t size);
// A bitmap file: decoded at its own size and, as sprites are, resampled to another; the pixels
// match the sizes reported.
bool FuzzBitmap(const uint8_t *data, size_t size);
// A FEN text: what is read writes back as a FEN that reads to the same position, and the moves of
// the side to move are countable.
bool FuzzFen(const uint8_t *data, size_t size);
// A settings file: what is read writes back as text that reads to the same settings, every one in
// its range, with no problem found.
bool FuzzSettings(const uint8_t *data, size_t size);
// A PGN game record: what is read replays under the game's rules; written back as PGN it reads to
// the same moves, the same tags that the writer writes, and the same final position.
bool FuzzPgn(const uint8_t *data, size_t size);

// Fuzz targets by the name their corpus folder carries.
struct SFuzzTarget {
  const char *name;
  bool (*entry)(const uint8_t *, size_t);
};
extern const SFuzzTarget kFuzzTargets[6];
