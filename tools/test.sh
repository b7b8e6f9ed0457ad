#!/usr/bin/env bash
# Sets up a Debian 12 machine, checks the format, builds every configuration CI checks and runs
# the tests:
#   build/ci    optimised with debug info, warnings as errors, all tests and a benchmark smoke run
#   build/asan  debug with AddressSanitizer and UndefinedBehaviorSanitizer and the costly
#               consistency checks (POLY_VALIDATE) on, all headless tests
#   build/fuzz  clang with libFuzzer and both sanitizers: each harness for a short, fixed time
#               (FUZZ_SECONDS each, default 10; tools/fuzz.sh runs them for longer)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# JOBS sets the parallelism of builds and tests (default: every core).
jobs="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
export JOBS="$jobs"
"$root/tools/install-deps.sh"

# Every source file keeps the repo's format (.clang-format); a stray one fails here, first.
if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git -C "$root" ls-files -z '*.cpp' '*.h' | (cd "$root" && xargs -0 clang-format --dry-run -Werror)
fi

"$root/tools/build.sh" ci -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPOLYTANK_WERROR=ON
(cd "$root/build/ci" && ctest --output-on-failure -j "$jobs")
if [ -x "$root/build/ci/bench/polytank_bench" ]; then
  "$root/build/ci/bench/polytank_bench" --benchmark_min_time=0.01 >/dev/null
fi

"$root/tools/build.sh" asan -DCMAKE_BUILD_TYPE=Debug -DPOLYTANK_WERROR=ON -DPOLYTANK_SANITIZE=ON \
  -DPOLYTANK_VALIDATION=ON -DPOLYTANK_BENCH=OFF
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
(cd "$root/build/asan" && ctest --output-on-failure -j "$jobs" -LE windowed)

"$root/tools/fuzz.sh" -s "${FUZZ_SECONDS:-10}"
echo "all tests passed"
