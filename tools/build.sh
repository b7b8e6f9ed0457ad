#!/usr/bin/env bash
# Configures and builds one configuration: tools/build.sh NAME [cmake options...]
# NAME is a folder under build/. JOBS sets the parallelism (default: every core).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [ $# -lt 1 ] || [ -z "$1" ] || [[ "$1" == -* ]]; then
  echo "usage: tools/build.sh NAME [cmake options...]   (builds build/NAME; JOBS=N sets the parallelism)" >&2
  exit 2
fi
name="$1"
shift
jobs="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
# Lets worktrees and CI clones share one compiler cache.
export CCACHE_BASEDIR="$root"
cmake -S "$root" -B "$root/build/$name" "$@" >/dev/null
cmake --build "$root/build/$name" -j "$jobs"
