#!/usr/bin/env bash
# By hand: runs every fuzz target for SECONDS each (default 600), two at a time (PARALLEL), and
# adds up the executions. Work corpora grow under build/fuzz/work and are reused by the next run;
# copy an input worth keeping into tests/fuzz/corpus/<target>.
#   bash scripts/fuzz_long.sh 3600
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/fuzz_targets.sh
seconds=${1:-600}
parallel=${PARALLEL:-2}
fuzz_build
export -f fuzz_run
mkdir -p build/fuzz/logs
printf '%s\n' "${FUZZ_TARGETS[@]}" | xargs -P "$parallel" -I{} bash -c "fuzz_run {} $seconds" | tee build/fuzz/logs/summary.txt
