#!/usr/bin/env bash
# Builds the libFuzzer harnesses (build/fuzz, clang with the address and undefined-behaviour
# sanitizers) and runs each for a fixed time:
#   tools/fuzz.sh [-s SECONDS] [-p] [HARNESS...]
#     -s SECONDS  time for each harness (default 600)
#     -p          run the harnesses side by side instead of one after the other
#     HARNESS     classes buffs skins tuning store commandline (default: all of them)
# Seeds come from fuzz/corpus/HARNESS; what a run learns is kept in build/fuzz/corpus/HARNESS
# for the next run, each harness's log in build/fuzz/logs/, and an input that crashed, hung or
# leaked in build/fuzz/findings/. Exits 1 when any harness found one.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds=600
parallel=0
while getopts "s:p" opt; do
  case "$opt" in
  s) seconds="$OPTARG" ;;
  p) parallel=1 ;;
  *)
    echo "usage: tools/fuzz.sh [-s SECONDS] [-p] [classes|buffs|skins|store|commandline ...]" >&2
    exit 2
    ;;
  esac
done
shift $((OPTIND - 1))
harnesses=("$@")
[ ${#harnesses[@]} -gt 0 ] || harnesses=(classes buffs skins tuning store commandline)

"$root/tools/build.sh" fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPOLYTANK_FUZZ=ON -DPOLYTANK_TESTS=OFF -DPOLYTANK_BENCH=OFF \
  -DPOLYTANK_WINDOWED=OFF >/dev/null

out="$root/build/fuzz"
mkdir -p "$out/logs" "$out/findings"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# Inputs longer than any seed are worth trying only up to a point: the data files' limits and
# the store's are far larger, and are tested directly.
max_len() {
  case "$1" in
  store) echo 32768 ;;
  commandline) echo 2048 ;;
  *) echo 16384 ;;
  esac
}
dict() {
  case "$1" in
  store) echo "$root/fuzz/dict/store.dict" ;;
  commandline) echo "$root/fuzz/dict/commandline.dict" ;;
  *) echo "$root/fuzz/dict/json.dict" ;;
  esac
}

run() {
  local name="$1" binary="$out/fuzz/fuzz_$1"
  if [ ! -x "$binary" ]; then
    echo "fuzz $name: no harness $binary" >&2
    return 1
  fi
  mkdir -p "$out/corpus/$name"
  # A slow input (10 s) or a large one (2 GiB) counts as a finding, as a crash does.
  if "$binary" "$out/corpus/$name" "$root/fuzz/corpus/$name" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -max_len="$(max_len "$name")" -dict="$(dict "$name")" \
    -artifact_prefix="$out/findings/$name-" -print_final_stats=1 >"$out/logs/$name.log" 2>&1; then
    echo "fuzz $name: $(grep -m1 -o 'stat::number_of_executed_units: [0-9]*' "$out/logs/$name.log" |
      grep -o '[0-9]*$') inputs in ${seconds}s, $(find "$out/corpus/$name" -type f | wc -l) kept, nothing found"
  else
    echo "fuzz $name: FOUND a problem; the input is in $out/findings/, the log in $out/logs/$name.log" >&2
    tail -n 40 "$out/logs/$name.log" >&2
    return 1
  fi
}

status=0
if [ "$parallel" = 1 ]; then
  pids=()
  for h in "${harnesses[@]}"; do
    run "$h" &
    pids+=($!)
  done
  for p in "${pids[@]}"; do wait "$p" || status=1; done
else
  for h in "${harnesses[@]}"; do run "$h" || status=1; done
fi
exit "$status"
