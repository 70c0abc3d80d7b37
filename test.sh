#!/usr/bin/env bash
# Installs what is missing, builds everything (sanitizers on) and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
./scripts/check_layers.sh
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
# Paths below the checkout count as relative, so another clone (CI) reuses the cache.
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1
# Jobs by cores and free memory: an ASan compile takes up to ~1 GB, a sanitized test run less.
cmake --preset asan >/dev/null
cmake --build --preset asan -j"$(./scripts/jobs.sh 1024)"
ctest --preset asan -j"$(./scripts/jobs.sh 512)"
