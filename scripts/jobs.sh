#!/usr/bin/env bash
# Prints how many jobs to run at once: one per core, but no more than the available memory holds
# at MB_PER_JOB megabytes each (an ASan compile takes up to about 1 GB), and at least one.
#   scripts/jobs.sh [MB_PER_JOB]   (default 1024)
set -euo pipefail
per_job=${1:-1024}
cores=$(nproc 2>/dev/null || echo 1)
available_kb=$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null || true)
jobs=$cores
if [ -n "$available_kb" ]; then
  by_memory=$((available_kb / 1024 / per_job))
  [ "$by_memory" -lt "$jobs" ] && jobs=$by_memory
fi
[ "$jobs" -lt 1 ] && jobs=1
echo "$jobs"
