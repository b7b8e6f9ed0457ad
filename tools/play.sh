#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds the game and starts it. Arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/tools/install-deps.sh"
"$root/tools/build.sh" release -DCMAKE_BUILD_TYPE=Release -DPOLYTANK_TESTS=OFF -DPOLYTANK_BENCH=OFF
exec "$root/build/release/app/polytank" "$@"
