#!/usr/bin/env bash
# Installs what is missing, builds the game (release) and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
# Paths below the checkout count as relative, so another clone (CI) reuses the cache.
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1
cmake --preset release >/dev/null
# Jobs by cores and free memory, so a small machine's kernel kills no compiler.
cmake --build --preset release -j"$(./scripts/jobs.sh 768)" --target arcade_idle
exec ./build/release/app/arcade_idle "$@"
