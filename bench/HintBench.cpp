// The hint on the benchmark positions: the Champion's search limited to the moves a player at the
// mouse may make, with the player's legality test asked at the top. Each run makes a new hint, so its
// table of results starts empty, as the first hint of a match does: the worst case of a press of the
// hint key. The search summary lists it as "hint" beside the computer's own searches.
//
//   ravelmark_bench --benchmark_filter=hint
#include "TestPositions.h"
#include "players/BenchmarkPositions.h"
#include "players/CMoveHint.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void Hint(benchmark::State &state, const char *fen) {
  Side side;
  auto board = BoardFromFen(fen, &side);
  for (auto _ : state) {
    CMoveHint hinter;
    const SHintMove hint = hinter.Suggest(*board, side);
    benchmark::DoNotOptimize(hint.toCol);
  }
}

const bool registered = [] {
  for (const BenchmarkPosition &position : BenchmarkPositions()) {
    const std::string name = std::string("search/hint/depth6/") + position.name;
    benchmark::RegisterBenchmark(name.c_str(), Hint, position.fen)->Unit(benchmark::kMillisecond);
  }
  return true;
}();

} // namespace
