#!/usr/bin/env bash
# Installs what is missing, builds the game (release) and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)" --target arcade_idle
exec ./build/release/app/arcade_idle "$@"
