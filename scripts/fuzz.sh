#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (the fuzz preset) and runs each for a set time,
# starting from its seed corpus. A crash leaves its input in build/fuzz/findings/<target>/ and
# makes the script fail.
#   scripts/fuzz.sh [seconds per target, default 60] [target ...]
# Needs clang; runs the targets one after another on one core each (-jobs stays 1).
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_PER_TARGET="${1:-60}"
shift || true
ALL=(StoreFile JsonHelpers SavedRecords Migration RemoteConfig PlatformSettings AccountSettings SdkFiles SdkAnswers
     LevelData ShopOffers)
TARGETS=("$@")
[ ${#TARGETS[@]} -eq 0 ] && TARGETS=("${ALL[@]}")

command -v clang++ >/dev/null || { echo "fuzz.sh needs clang++ (Debian: apt-get install clang)"; exit 2; }
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}" CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j4 --target "${TARGETS[@]/#/fuzz_}"

failed=0
for target in "${TARGETS[@]}"; do
  work="build/fuzz/corpus/$target" findings="build/fuzz/findings/$target"
  mkdir -p "$work" "$findings"
  echo "== $target for ${SECONDS_PER_TARGET}s"
  if ! ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      "build/fuzz/fuzz/fuzz_$target" -max_total_time="$SECONDS_PER_TARGET" -rss_limit_mb=2048 -timeout=10 \
      -max_len=131072 -print_final_stats=1 -artifact_prefix="$findings/" "$work" "fuzz/corpus/$target" \
      > "build/fuzz/$target.log" 2>&1; then
    echo "   FOUND a failure; see build/fuzz/$target.log and $findings/"
    failed=1
  else
    grep -E '^stat::number_of_executed_units|^Done' "build/fuzz/$target.log" | tr '\n' ' '; echo
  fi
done
exit $failed
