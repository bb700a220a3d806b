#!/bin/sh
# Runs one fuzz target of a RAVELMARK_FUZZ build for SECONDS (default 600), starting from its seed
# corpus. What the fuzzer learns goes into BUILD/fuzz/work/TARGET (the seeds in the repository are not
# touched) and any crash input into BUILD/fuzz/crashes/TARGET/; copy a crash input into
# fuzz/regressions/TARGET/ once it is fixed, so that the test suite keeps replaying it.
#   usage: scripts/run-fuzz.sh BUILD TARGET [SECONDS]   (TARGET: saved_game saves_list bitmap fen settings pgn)
set -eu
build=$1
target=$2
seconds=${3:-600}
root=$(cd "$(dirname "$0")/.." && pwd)
work="$build/fuzz/work/$target"
crashes="$build/fuzz/crashes/$target"
mkdir -p "$work" "$crashes"
exec "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
  -artifact_prefix="$crashes/" "$work" "$root/fuzz/corpus/$target"
