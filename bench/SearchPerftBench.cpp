// Move counting with the search's own generator and legality test (the engine command's
// "perft --search"), one core: positions per second, reported as items_per_second.
//
//   ravelmark_bench --benchmark_filter=SearchPerft
#include "TestPositions.h"
#include "players/CSearchBoard.h"
#include "players/CSearchPosition.h"
#include "players/SearchPerft.h"
#include "rules/Fen.h"
#include "rules/Perft.h"

#include <benchmark/benchmark.h>

namespace {

void SearchPerftBench(benchmark::State &state, const char *fen, int depth) {
  Side side;
  auto board = BoardFromFen(fen, &side);
  CSearchBoard searchBoard;
  searchBoard.FillFrom(*board);
  CSearchPosition position;
  position.Load(searchBoard);
  uint64_t nodes = 0;
  for (auto _ : state) {
    nodes = SearchPerft(position, side, depth);
    benchmark::DoNotOptimize(nodes);
  }
  state.counters["nodes"] = static_cast<double>(nodes);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * nodes));
}

// The rules' own count, for comparison (far slower: every legality test generates the opponent's
// moves).
void RulesPerftBench(benchmark::State &state, const char *fen, int depth) {
  Side side;
  auto board = BoardFromFen(fen, &side);
  uint64_t nodes = 0;
  for (auto _ : state) {
    nodes = Perft(*board, side, depth);
    benchmark::DoNotOptimize(nodes);
  }
  state.counters["nodes"] = static_cast<double>(nodes);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * nodes));
}

const char *const kCrowded = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";
const char *const kEnding = "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1";

} // namespace

BENCHMARK_CAPTURE(SearchPerftBench, start_depth5, kStartFen, 5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SearchPerftBench, crowded_depth4, kCrowded, 4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SearchPerftBench, ending_depth5, kEnding, 5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RulesPerftBench, start_depth4, kStartFen, 4)->Unit(benchmark::kMillisecond);
