#!/usr/bin/env bash
# Configures and builds one configuration: tools/build.sh NAME [cmake options...]
# NAME is a folder under build/. JOBS sets the parallelism (default 2).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
name="$1"
shift
jobs="${JOBS:-2}"
# Lets worktrees and CI clones share one compiler cache.
export CCACHE_BASEDIR="$root"
cmake -S "$root" -B "$root/build/$name" "$@" >/dev/null
cmake --build "$root/build/$name" -j "$jobs"
