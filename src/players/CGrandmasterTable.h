// The Grandmaster search's table of positions already searched: for each, the depth searched, the
// value with whether it is exact or a bound, and the best move found. Its size is fixed when it is
// made (at most kMaxMegabytes); positions share buckets of four entries, and a new result replaces
// the shallowest entry or one left by an earlier search.
#pragma once

#include "players/CGrandmasterBoard.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class CGrandmasterTable {
public:
  static constexpr size_t kMaxMegabytes = 64;
  enum Bound : uint8_t { kNone = 0, kUpper = 1, kLower = 2, kExact = 3 };

  struct Entry {
    uint64_t key;
    int16_t value;
    uint16_t move;
    uint8_t depth;
    uint8_t bound; // Bound in the low two bits, the search's generation above
    uint8_t unused[2];
  };

  // A table of `megabytes` (1 to kMaxMegabytes; others are brought into that range).
  explicit CGrandmasterTable(size_t megabytes);

  // The entry for the position, or null.
  const Entry *Probe(uint64_t key) const;
  void Store(uint64_t key, int depth, Bound bound, int32_t value, SGmMove move);
  // A new search: entries from earlier ones are replaced first.
  void NextGeneration() { generation_ = static_cast<uint8_t>((generation_ + 1) & 63); }
  // Forgets every entry.
  void Clear();
  size_t Bytes() const { return (mask_ + 1) * sizeof(Bucket); }

private:
  struct Bucket {
    Entry entries[4];
  };
  std::unique_ptr<Bucket[]> buckets_;
  uint64_t mask_ = 0;
  uint8_t generation_ = 0;
};
