#!/usr/bin/env bash
# 200 demo matches in a row in one process, on one core: every match's figures on the way, then
# the failures, the slowest match and the memory growth. A crash ends the run with the signal's
# status after the line of the last match that finished.
#   bench/match/demo_matches_in_a_row.sh [build dir, default build/release] [core, default 2]
set -uo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/release}
core=${2:-2}
taskset -c "$core" "$build/bench/match/bench_match" --benchmark_filter='BM_DemoMatchesInARow' 2>&1
status=$?
if [ $status -ne 0 ]; then echo "demo_matches_in_a_row: the run ended with status $status (a crash when over 128)" >&2; fi
exit $status
