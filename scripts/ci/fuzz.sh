#!/usr/bin/env bash
# CI: builds the fuzz targets and runs each for a short fixed time (FUZZ_SECONDS, default 25:
# ten targets stay under five minutes); fails on any crash, leak or broken promise, and leaves
# the input that found it in build/fuzz/findings.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/fuzz_targets.sh
fuzz_build
failed=0
for target in "${FUZZ_TARGETS[@]}"; do
  fuzz_run "$target" "${FUZZ_SECONDS:-25}" || failed=1
done
exit "$failed"
