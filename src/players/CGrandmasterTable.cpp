#include "players/CGrandmasterTable.h"

#include <algorithm>
#include <cstring>

CGrandmasterTable::CGrandmasterTable(size_t megabytes) {
  megabytes = std::clamp<size_t>(megabytes, 1, kMaxMegabytes);
  // The largest power of two of buckets that fits.
  size_t buckets = 1;
  while (buckets * 2 * sizeof(Bucket) <= megabytes * 1024 * 1024)
    buckets *= 2;
  mask_ = buckets - 1;
  buckets_ = std::make_unique<Bucket[]>(buckets); // value-initialised: every entry empty
}

void CGrandmasterTable::Clear() { std::memset(buckets_.get(), 0, Bytes()); }

const CGrandmasterTable::Entry *CGrandmasterTable::Probe(uint64_t key) const {
  const Bucket &bucket = buckets_[key & mask_];
  for (const Entry &entry : bucket.entries)
    if (entry.key == key && (entry.bound & 3) != kNone) return &entry;
  return nullptr;
}

void CGrandmasterTable::Store(uint64_t key, int depth, Bound bound, int32_t value, SGmMove move) {
  Bucket &bucket = buckets_[key & mask_];
  Entry *target = &bucket.entries[0];
  int worst = 1 << 30;
  for (Entry &entry : bucket.entries) {
    if (entry.key == key || (entry.bound & 3) == kNone) {
      target = &entry;
      break;
    }
    // Older searches' entries go first, then the shallowest.
    const int age = ((generation_ - (entry.bound >> 2)) & 63);
    const int worth = entry.depth - 8 * age;
    if (worth < worst) {
      worst = worth;
      target = &entry;
    }
  }
  // Keep a deeper result of this position when the new one is shallow and only a bound.
  if (target->key == key && bound != kExact && depth + 2 < target->depth &&
      (target->bound >> 2) == generation_)
    return;
  if (move.IsNone() && target->key == key) move.bits = target->move;
  target->key = key;
  target->value = static_cast<int16_t>(value);
  target->move = move.bits;
  target->depth = static_cast<uint8_t>(std::clamp(depth, 0, 255));
  target->bound = static_cast<uint8_t>(bound | generation_ << 2);
}
