#!/usr/bin/env bash
# By hand: runs fuzz targets for SECONDS each (default 600), PARALLEL targets at a time (default
# 1) with WORKERS processes each (default 1), then prints each target's total over every run
# logged in build/fuzz/logs/runs.tsv. Work corpora grow under build/fuzz/work and are reused by
# the next run; copy an input worth keeping into tests/fuzz/corpus/<target>. Names after SECONDS
# pick targets (default: all).
#   WORKERS=5 bash scripts/fuzz_long.sh 600 fuzz_profile fuzz_settings
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/fuzz_targets.sh
seconds=${1:-600}
shift || true
targets=("$@")
[ "${#targets[@]}" -eq 0 ] && targets=("${FUZZ_TARGETS[@]}")
parallel=${PARALLEL:-1}
workers=${WORKERS:-1}
fuzz_build
export -f fuzz_run
mkdir -p build/fuzz/logs
failed=0
printf '%s\n' "${targets[@]}" | xargs -P "$parallel" -I{} bash -c "fuzz_run {} $seconds $workers" || failed=1
echo "totals over build/fuzz/logs/runs.tsv (target, executions, seconds x workers, runs that crashed):"
awk -F'\t' '{e[$2]+=$3; t[$2]+=$4*$5; if ($6 != 0) c[$2]++} END {for (k in e) printf "  %-22s %12d %8d %d\n", k, e[k], t[k], c[k]}' \
  build/fuzz/logs/runs.tsv | sort
exit "$failed"
