#!/usr/bin/env bash
# Builds Tobberly and runs every test: unit and scenario tests, scripted sessions, the content
# check, with warnings as errors. Usage: scripts/test.sh [debug|sanitize]   (default debug)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-debug}"
bash scripts/setup.sh
jobs=$(nproc)
cmake --preset "$preset" -DTOBBERLY_WERROR=ON >/dev/null
cmake --build --preset "$preset" -j "$jobs"
exclude=()
if [ "$preset" = "sanitize" ]; then
  # The twenty-seed balance bot plays a few thousand moves: minutes under the sanitizers, and it
  # checks tuning, not memory. The eight-seed balance run still plays the real game there.
  exclude=(-E 'GreedyBotRunTest')
fi
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ctest --preset "$preset" -j "$jobs" "${exclude[@]}"
